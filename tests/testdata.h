#pragma once
// The conformance suites (the JSON Schema Test Suite, the YAML test suite) are
// not part of the repository. DORV_TESTDATA_DIR names the folder that holds
// them, in the environment or, failing that, in the build's cache; without it
// their tests are skipped.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testdata {

// The folder of one suite (a subfolder of the test data folder); empty when no
// test data folder is set.
inline std::filesystem::path SuiteDir(const std::string& suite) {
  const char* dir = std::getenv("DORV_TESTDATA_DIR");
  std::string base = dir && *dir ? dir : DORV_TESTDATA_DIR_DEFAULT;
  if (base.empty()) return {};
  return std::filesystem::path(base) / suite;
}

inline std::string HowToRun(const std::string& suite) {
  return "no test data folder: set DORV_TESTDATA_DIR to a folder holding " + suite + "/ to run this suite";
}

}  // namespace testdata

// Skips the running test when no test data folder is set; a folder that is set
// but lacks the suite is left to fail the test.
#define DORV_SKIP_WITHOUT_SUITE(suite) \
  if (testdata::SuiteDir(suite).empty()) GTEST_SKIP() << testdata::HowToRun(suite)
