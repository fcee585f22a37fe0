# The web server torvanex-web (built when Boost's Asio and Beast are there), its page copied
# flat into <build>/web/, and its tests.
find_package(Boost 1.74 QUIET)
if(NOT Boost_FOUND)
  message(STATUS "No Boost here: torvanex-web is not built (install libboost-dev)")
  return()
endif()
# The page needs xterm.js and its WebGL renderer from web/node_modules (npm ci in web/, which the install script runs).
set(xterm_folder ${CMAKE_SOURCE_DIR}/web/node_modules/@xterm/xterm)
set(webgl_folder ${CMAKE_SOURCE_DIR}/web/node_modules/@xterm/addon-webgl)
if(NOT EXISTS ${xterm_folder}/lib/xterm.js OR NOT EXISTS ${webgl_folder}/lib/addon-webgl.js)
  message(STATUS "No xterm.js in web/node_modules: torvanex-web is not built (npm ci in web/)")
  return()
endif()
find_package(Threads REQUIRED)

file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/web/*.cpp)
list(REMOVE_ITEM web_sources ${CMAKE_SOURCE_DIR}/src/web/main.cpp)
add_library(torvanex_web_core STATIC ${web_sources})
target_include_directories(torvanex_web_core PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(torvanex_web_core PUBLIC BOOST_ASIO_NO_DEPRECATED)
# The game's library gives the version, the hall of fame's file, exit statuses and control texts.
target_link_libraries(torvanex_web_core PUBLIC torvanex_core Boost::boost Threads::Threads util)

add_executable(torvanex-web ${CMAKE_SOURCE_DIR}/src/web/main.cpp)
target_link_libraries(torvanex-web PRIVATE torvanex_web_core)
if(link_statically)
  target_link_options(torvanex-web PRIVATE -static)  # like the game: the package needs nothing
endif()

# The page: its own files, xterm.js and its WebGL renderer, flat in one folder.
set(page_sources ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/app.js
                 ${CMAKE_SOURCE_DIR}/web/style.css ${xterm_folder}/lib/xterm.js
                 ${xterm_folder}/css/xterm.css ${webgl_folder}/lib/addon-webgl.js)
set(page_copies)
foreach(source ${page_sources})
  get_filename_component(name ${source} NAME)
  list(APPEND page_copies ${CMAKE_BINARY_DIR}/web/${name})
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/web/${name}
                     COMMAND ${CMAKE_COMMAND} -E copy ${source} ${CMAKE_BINARY_DIR}/web/${name}
                     DEPENDS ${source} COMMENT "Copying web/${name}")
endforeach()
add_custom_target(torvanex-web-page ALL DEPENDS ${page_copies})
add_dependencies(torvanex-web torvanex-web-page)

# The server's tests against the real server on 127.0.0.1 (tests/web/*.cpp), and of its parts.
file(GLOB web_test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/web/*.cpp)
if(web_test_sources AND TORVANEX_TESTS AND GTest_FOUND)
  add_executable(torvanex_web_tests ${web_test_sources})
  target_include_directories(torvanex_web_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(torvanex_web_tests PRIVATE torvanex_web_core GTest::gtest GTest::gtest_main)
  target_compile_definitions(torvanex_web_tests PRIVATE
    TORVANEX_WEB_BINARY="$<TARGET_FILE:torvanex-web>" TORVANEX_BINARY="$<TARGET_FILE:torvanex>"
    TORVANEX_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures" TORVANEX_SOURCE="${CMAKE_SOURCE_DIR}")
  # A program in the game's place that tries to reach what is not its player's.
  add_executable(torvanex_web_intruder ${CMAKE_SOURCE_DIR}/tests/web/intruder/intruder.cpp)
  target_link_libraries(torvanex_web_intruder PRIVATE torvanex_core)
  target_compile_definitions(torvanex_web_tests PRIVATE
    TORVANEX_INTRUDER="$<TARGET_FILE:torvanex_web_intruder>")
  add_dependencies(torvanex_web_tests torvanex-web torvanex torvanex_web_intruder)
  gtest_discover_tests(torvanex_web_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS web)
endif()

# The page in real browsers: Debian's chromium, and firefox-esr when it is installed, each driven by
# puppeteer-core from web/node_modules.
find_program(node_program node)
find_program(chromium_program chromium)
find_program(firefox_program firefox-esr)
# Adds the ctest `name` running tests/web/page.test.mjs in `browser` (chrome or firefox) at `binary`.
function(add_page_test name browser binary)
  add_test(NAME ${name} COMMAND ${node_program} --test ${CMAKE_SOURCE_DIR}/tests/web/page.test.mjs)
  set_tests_properties(${name} PROPERTIES LABELS web TIMEOUT 300
    ENVIRONMENT "TORVANEX_WEB_BINARY=$<TARGET_FILE:torvanex-web>;TORVANEX_BINARY=$<TARGET_FILE:torvanex>;TORVANEX_SCREENSHOTS=${CMAKE_BINARY_DIR};TORVANEX_BROWSER=${browser};BROWSER_BINARY=${binary}")
endfunction()
if(node_program AND EXISTS ${CMAKE_SOURCE_DIR}/web/node_modules/puppeteer-core)
  if(chromium_program)
    add_page_test(web_page_in_a_browser chrome ${chromium_program})
  else()
    message(STATUS "No chromium: the browser test in chromium is left out")
  endif()
  if(firefox_program)
    add_page_test(web_page_in_firefox firefox ${firefox_program})
  else()
    message(STATUS "No firefox-esr: the browser test in Firefox is left out")
  endif()
else()
  message(STATUS "No node or web/node_modules: the browser tests are left out")
endif()

# The light client of bench/web_load.sh.
add_executable(torvanex-web-load EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/web_load_client.cpp)
target_link_libraries(torvanex-web-load PRIVATE Boost::boost Threads::Threads)

# The client of bench/web_restart.sh.
add_executable(torvanex-web-restart EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/web_restart_client.cpp)
target_link_libraries(torvanex-web-restart PRIVATE Boost::boost Threads::Threads)
