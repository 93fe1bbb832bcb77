# Build options beyond the build type; the presets in CMakePresets.json set them.

option(DORV_WERROR "treat compiler warnings as errors (CI builds)" OFF)
if(DORV_WERROR)
  add_compile_options(-Werror)
endif()

# The rules library compiles its sources a batch at a time (src/rules/CMakeLists.txt),
# where a rule that leaves out a header it needs still compiles through the
# sources before it in its batch. Off, every rule is compiled alone, as CI does once.
option(DORV_UNITY_RULES "compile the rules library a batch of sources at a time" ON)

# Sanitizers for every target, as -fsanitize takes them: "address,undefined" or "thread".
set(DORV_SANITIZE "" CACHE STRING "sanitizers for every target, e.g. address,undefined or thread")
if(DORV_SANITIZE)
  add_compile_options(-fsanitize=${DORV_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${DORV_SANITIZE})
endif()

# The fuzz target needs clang's libFuzzer. Every library is compiled with the
# fuzzer's coverage hooks too, so one sanitizer build serves the tests and the fuzzer.
option(DORV_FUZZ "build the fuzz target under fuzz/ (clang only)" OFF)
if(DORV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(WARNING "DORV_FUZZ needs clang (libFuzzer); the fuzz target is left out with ${CMAKE_CXX_COMPILER_ID}")
    set(DORV_FUZZ OFF)
  else()
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endif()
