include(GoogleTest)

# dorv_library(name SOURCES ... DEPS ...): one static library per package, include root src/.
# A package of headers only (no SOURCES) is an INTERFACE library: its users get its
# include root and dependencies, and there is nothing to compile.
function(dorv_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} ${scope} ${ARG_DEPS})
endfunction()

# What every test compilation has. -pthread is among it, for all alike (RE2's
# flags bring it to most tests anyway): a precompiled header serves only
# compilations with the flags it was built with. An optimized build compiles
# the tests' own code unoptimized: the libraries under test keep their -O3; at
# -O3 a test's cases took longer to optimize than to parse, and at -O1 and -Og
# g++ 12 gives false alarms (-Warray-bounds, -Wmaybe-uninitialized) in the
# standard library's headers.
add_library(dorv_test_settings INTERFACE)
target_include_directories(dorv_test_settings INTERFACE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
target_compile_options(dorv_test_settings INTERFACE -pthread $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-O0>)
target_link_libraries(dorv_test_settings INTERFACE GTest::gtest GTest::gmock GTest::gtest_main)

# GoogleTest's headers are most of what a small test parses: they are
# precompiled once, by this target, and every dorv_test target reuses them.
add_library(dorv_test_headers OBJECT ${CMAKE_CURRENT_LIST_DIR}/test_headers.cpp)
target_link_libraries(dorv_test_headers PRIVATE dorv_test_settings)
target_precompile_headers(dorv_test_headers PRIVATE <gtest/gtest.h> <memory> <optional> <string> <string_view> <vector>)

# dorv_test(name SOURCES ... DEPS ...): one GoogleTest binary, its cases discovered when ctest runs.
# A parameterised case is named by its suite's name generator alone (NO_PRETTY_VALUES):
# otherwise gtest's print of the parameter, "# GetParam() = ...", becomes part of the name.
function(dorv_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} dorv_test_settings)
  target_precompile_headers(${name} REUSE_FROM dorv_test_headers)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES PROPERTIES ${DORV_TEST_ENVIRONMENT})
endfunction()

# The environment of every test, one variable per property: gtest_discover_tests
# flattens its PROPERTIES list, so "A=1;B=2" would reach ctest as ENVIRONMENT "A=1"
# and a stray "B=2". No DORV_TESTDATA_DIR when the cache leaves it empty: the
# environment ctest runs in then decides.
set(DORV_TEST_ENVIRONMENT ENVIRONMENT "DORV_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
if(DORV_TESTDATA_DIR)
  list(APPEND DORV_TEST_ENVIRONMENT ENVIRONMENT_MODIFICATION "DORV_TESTDATA_DIR=set:${DORV_TESTDATA_DIR}")
endif()
