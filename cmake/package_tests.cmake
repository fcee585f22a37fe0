# The Debian package's tests: it is built once into the build tree's package/ folder, then its
# files, its control fields, the game it unpacks, lintian and the service unit are checked.
set(package_test ${CMAKE_SOURCE_DIR}/tests/package/package_test.sh)
set(package_scratch ${CMAKE_BINARY_DIR}/package)
foreach(check build files control plays lintian unit scripts)
  add_test(NAME package_${check}
           COMMAND bash ${package_test} ${check} ${CMAKE_BINARY_DIR} ${package_scratch}
                   ${PROJECT_VERSION} ${CMAKE_SOURCE_DIR}/tests/fixtures/scripted)
  set_tests_properties(package_${check} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
  if(check STREQUAL build)
    set_tests_properties(package_${check} PROPERTIES FIXTURES_SETUP package)
  else()
    set_tests_properties(package_${check} PROPERTIES FIXTURES_REQUIRED package)
  endif()
endforeach()
