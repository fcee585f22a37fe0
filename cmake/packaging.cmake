# make deb: the Debian package torvanex_VERSION_ARCH.deb, made by CPack from the install rules.
set(TORVANEX_MAINTAINER "TORVANEX maintainers <maintainers@torvanex.example>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME torvanex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The install rules see the package's own prefix, /usr, so the service unit names /usr/games.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT ${TORVANEX_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TORVANEX_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends comes from the libraries the programs load: none for the statically linked game.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "run the United Kingdom as Prime Minister and Chancellor")
set(CPACK_PACKAGE_DESCRIPTION
    "TORVANEX is a turn-based economic and political simulation of the United
Kingdom, played in a text terminal. Each year you read the news and the state
of the country, set six taxes and three benefits on Budget Day and spend money
on reforms; an economic model turns your policy into unemployment, inflation,
prices and your popularity. After five years comes an election: win it and you
govern for another term.")
if(TARGET torvanex-web)
  string(APPEND CPACK_PACKAGE_DESCRIPTION "
The package also holds torvanex-web, a small web server that plays the game in
a browser, and a systemd unit that runs it in a sandbox.")
endif()
# The maintainer scripts tell systemd of the unit: reloaded on install, the server restarted on
# upgrade and stopped on removal.
if(TARGET torvanex-web)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
      "${CMAKE_SOURCE_DIR}/packaging/postinst;${CMAKE_SOURCE_DIR}/packaging/prerm;${CMAKE_SOURCE_DIR}/packaging/postrm")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
endif()
# The package alone holds lintian's overrides: the reasons the checks may take for faults.
set(overrides_root ${CMAKE_BINARY_DIR}/packaging/package-only)
set(overrides ${overrides_root}/share/lintian/overrides/torvanex)
file(READ ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides overrides_text)
if(TARGET torvanex-web)
  string(APPEND overrides_text "torvanex: statically-linked-binary [usr/games/torvanex-web]\n")
endif()
file(WRITE ${overrides} "${overrides_text}")
set(CPACK_INSTALLED_DIRECTORIES "${overrides_root};/usr")
include(CPack)
