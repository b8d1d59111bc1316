# GoogleTest from Debian's googletest sources, built with the cross compiler.
set(RYX_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest sources")
if(NOT EXISTS "${RYX_GTEST_SOURCE}/CMakeLists.txt")
  message(FATAL_ERROR "GoogleTest sources not found in ${RYX_GTEST_SOURCE}; run scripts/setup.sh")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory("${RYX_GTEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)

# Every test that runs under Wine runs in a sandbox of its own (a Wine
# prefix and server, an X display, a time limit that reports what the test
# was waiting for): see tests/support/wine_sandbox.sh.
#   ryx_add_wine_test(NAME <name> TIMEOUT <seconds> COMMAND <command...>)
# The sandbox's limit counts the test itself; CTest's own limit stands two
# minutes behind it (the sandbox's set-up and clean-up on a loaded
# machine), so a test that hangs is stopped and explained by the sandbox. Until CTest has timings of
# its own (a first run on a fresh build), the limit stands for the cost, so
# the long tests start first.
function(ryx_add_wine_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "COMMAND;ENVIRONMENT" ${ARGN})
  add_test(NAME ${T_NAME}
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/support/wine_sandbox.sh
      --dir ${CMAKE_BINARY_DIR}/test-sandbox/${T_NAME} --timeout ${T_TIMEOUT} -- ${T_COMMAND})
  math(EXPR ctest_limit "${T_TIMEOUT} + 120")
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "WINEPREFIX=${RYX_WINEPREFIX};WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=;WINEARCH=win64;RYX_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data;RYX_WINE_KEEPALIVE=${CMAKE_BINARY_DIR}/tests/wine_keepalive.exe;${T_ENVIRONMENT}"
    TIMEOUT ${ctest_limit}
    COST ${T_TIMEOUT})
endfunction()

# One CTest entry per unit-test binary:
#   ryx_add_test_binary(<name> [<seconds>])
# Most finish in seconds: three minutes is a hang.
function(ryx_add_test_binary name)
  set(limit 180)
  if(ARGC GREATER 1)
    set(limit ${ARGV1})
  endif()
  ryx_add_wine_test(NAME ${name} TIMEOUT ${limit}
    COMMAND wine $<TARGET_FILE:${name}> --gtest_color=no)
endfunction()
