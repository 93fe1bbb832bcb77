/*
 * Checks that base::LookupEnv gives nullopt for an unset variable, an empty string for one set to
 * empty, and a value containing '=' unchanged.
 */
#include "base/env.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace base {
namespace {

TEST(LookupEnv, TellsAnUnsetVariableFromAnEmptyOne) {
  const char* name = "DORV_BASE_ENV_TEST";
  ::unsetenv(name);
  EXPECT_EQ(LookupEnv(name), std::nullopt);
  ::setenv(name, "", 1);
  EXPECT_EQ(LookupEnv(name), std::optional<std::string>(""));
  ::setenv(name, "a=b", 1);
  EXPECT_EQ(LookupEnv(name), std::optional<std::string>("a=b"));
  ::unsetenv(name);
}

}  // namespace
}  // namespace base
