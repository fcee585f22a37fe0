# What make install and the Debian package put in place: the game and its server in games/
# (Debian keeps games out of bin/), the server's page files in share/torvanex/web, the
# manual pages of section 6 compressed, the README, copyright notice and changelog, the
# service unit.
# Only the package holds its lintian overrides (cmake/packaging.cmake).
set(games_dir games)
set(doc_dir share/doc/torvanex)
set(manual_dir share/man/man6)
set(unit_dir lib/systemd/system)
set(compressed_dir ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${compressed_dir})

# Installed files and folders are world-readable, whatever the umask of the one who builds.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# `source` compressed the way Debian wants it (gzip -9, no name or time stamp inside) into
# ${compressed_dir}/NAME.gz, built with everything.
function(torvanex_compressed source name)
  set(output ${compressed_dir}/${name}.gz)
  add_custom_command(
    OUTPUT ${output}
    COMMAND gzip -9n -c ${source} > ${output}
    DEPENDS ${source}
    COMMENT "Compressing ${name}"
    VERBATIM)
  add_custom_target(compressed_${name} ALL DEPENDS ${output})
endfunction()

set(manual_pages torvanex.6)
if(TARGET torvanex-web)
  list(APPEND manual_pages torvanex-web.6)
endif()
foreach(page ${manual_pages})
  torvanex_compressed(${CMAKE_SOURCE_DIR}/man/${page} ${page})
  install(FILES ${compressed_dir}/${page}.gz DESTINATION ${manual_dir})
endforeach()

torvanex_compressed(${CMAKE_SOURCE_DIR}/packaging/changelog changelog)
install(FILES ${compressed_dir}/changelog.gz DESTINATION ${doc_dir})

# The copyright notice names xterm.js with its licence once the page is built, so it is written
# again at every build (it changes only when its text does).
set(copyright_file ${compressed_dir}/copyright)
set(xterm_license "")
if(TARGET torvanex-web)
  set(xterm_license ${CMAKE_SOURCE_DIR}/web/node_modules/@xterm/xterm/LICENSE)
endif()
add_custom_target(
  package_copyright ALL
  COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${CMAKE_SOURCE_DIR}/packaging/copyright
          -DXTERM_LICENSE=${xterm_license} -DOUTPUT=${copyright_file} -P
          ${CMAKE_SOURCE_DIR}/cmake/write_copyright.cmake
  BYPRODUCTS ${copyright_file}
  COMMENT "Writing the copyright notice")
install(FILES ${copyright_file} ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${doc_dir})

install(TARGETS torvanex RUNTIME DESTINATION ${games_dir})

if(TARGET torvanex-web)
  add_dependencies(package_copyright torvanex-web)
  install(TARGETS torvanex-web RUNTIME DESTINATION ${games_dir})
  install(DIRECTORY ${CMAKE_BINARY_DIR}/web/ DESTINATION share/torvanex/web)
  # The unit starts the server where this install puts it, so it is written at install time,
  # for the prefix of that install, straight into its place.
  set(unit_template ${CMAKE_SOURCE_DIR}/packaging/torvanex-web.service)
  install(
    CODE "set(TORVANEX_GAMES_PATH \"\${CMAKE_INSTALL_PREFIX}/${games_dir}\")
          set(unit \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${unit_dir}/torvanex-web.service\")
          message(STATUS \"Installing: \${unit}\")
          configure_file(\"${unit_template}\" \"\${unit}\" @ONLY)
          file(CHMOD \"\${unit}\" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)")
endif()

# Everything the rules above take from the build tree, so that make install builds only that.
add_custom_target(install_files)
add_dependencies(install_files torvanex package_copyright compressed_changelog)
foreach(page ${manual_pages})
  add_dependencies(install_files compressed_${page})
endforeach()
if(TARGET torvanex-web)
  add_dependencies(install_files torvanex-web)
endif()
