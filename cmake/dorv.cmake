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

# dorv_test(name SOURCES ... DEPS ...): one GoogleTest binary, its cases discovered when ctest runs.
# A parameterised case is named by its suite's name generator alone (NO_PRETTY_VALUES):
# otherwise gtest's print of the parameter, "# GetParam() = ...", becomes part of the name.
function(dorv_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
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
