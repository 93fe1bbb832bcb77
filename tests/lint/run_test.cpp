/*
 * Checks how the lint command turns its --format and --color values into a formatter, and how it
 * turns findings into an exit code. Each formatter is told apart by the first bytes it writes for
 * one warning, so the tests never look at its type. The writer passed to SelectFormatter is the
 * output whose terminal status matters, and the lookup function answers for the environment.
 */
#include "cmd/lint/run.h"

#include <gtest/gtest.h>

namespace lint {
namespace {

// An environment in which every variable is unset.
std::optional<std::string> NoEnv(std::string_view) { return std::nullopt; }
// NO_COLOR is present with an empty value, and every other name is unset.
std::optional<std::string> NoColorSet(std::string_view name) {
  if (name == "NO_COLOR") return std::string();
  return std::nullopt;
}

// Initialised, not assigned: g++ 12 gives a false -Wrestrict on assigning a one-letter literal.
diag::Diagnostic Finding(int severity) {
  return {.RuleID = "dorv/modeling/x",
          .Severity = static_cast<diag::Severity>(severity),
          .Message = "m",
          .Location = {"a.dorv.yaml", 1, 1}};
}

// What the chosen formatter writes for one warning tells which one it is.
std::string Written(const reporter::Formatter& formatter) {
  base::StringWriter out;
  // Severity 1 is the one the human formatter prints as a warning.
  EXPECT_TRUE(formatter.Format(out, {Finding(1)}).ok());
  return out.Text();
}

TEST(SelectFormatterTest, Choices) {
  // A string writer is no terminal, so "auto" must resolve to plain output.
  base::StringWriter notTerminal;
  struct Case {
    std::string Format, Color;
    std::string FirstBytes;  // of the output for one warning; empty when an error is expected
    std::string Error;
  };
  const Case cases[] = {
      {"json", "auto", "[\n", ""},
      {"json", "blue", "[\n", ""},  // the colour is not looked at
      {"human", "never", "warning: ", ""},
      {"human", "always", "\x1b[33m", ""},
      {"human", "auto", "warning: ", ""},  // not a terminal
      {"human", "blue", "", "unknown --color value \"blue\" (expected \"auto\", \"always\", or \"never\")"},
      {"JSON", "auto", "", "unknown --format value \"JSON\" (expected \"human\" or \"json\")"},
      {"", "auto", "", "unknown --format value \"\" (expected \"human\" or \"json\")"},
  };
  for (const Case& c : cases) {
    // With NoEnv, only the two flags and the writer decide the choice.
    auto formatter = SelectFormatter(c.Format, c.Color, notTerminal, NoEnv);
    if (!c.Error.empty()) {
      ASSERT_FALSE(formatter.ok()) << c.Format << " " << c.Color;
      EXPECT_EQ(formatter.error().Message(), c.Error);
      continue;
    }
    ASSERT_TRUE(formatter.ok()) << c.Format << " " << c.Color;
    // Only the prefix is compared: "[\n" opens the JSON output, and the escape byte starts
    // coloured human output.
    EXPECT_EQ(Written(**formatter).substr(0, c.FirstBytes.size()), c.FirstBytes) << c.Format << " " << c.Color;
  }
}

TEST(SelectFormatterTest, AlwaysWinsOverNoColor) {
  base::StringWriter out;
  auto formatter = SelectFormatter("human", "always", out, NoColorSet);
  ASSERT_TRUE(formatter.ok());
  // Even with NO_COLOR present, "always" starts the output with an escape byte.
  EXPECT_EQ(Written(**formatter).substr(0, 1), "\x1b");
  auto automatic = SelectFormatter("human", "auto", out, NoColorSet);
  ASSERT_TRUE(automatic.ok());
  EXPECT_EQ(Written(**automatic).substr(0, 1), "w");
}

TEST(ExitCodeTest, ErrorsAndWarningsUnderTheSwitch) {
  struct Case {
    std::vector<int> Severities;
    bool WarningsAsErrors;
    int Code;
  };
  const Case cases[] = {
      {{}, false, 0},  {{}, true, 0},     {{1, 1}, false, 0}, {{1}, true, 1},
      {{0}, false, 1}, {{2, 3}, true, 0}, {{2, 0}, false, 1}, {{7}, true, 0},
  };
  for (const Case& c : cases) {
    std::vector<diag::Diagnostic> list;
    for (int s : c.Severities) list.push_back(Finding(s));
    // Severity 0 always gives 1, and severity 1 gives 1 only under the switch. Severities 2, 3 and
    // 7 never change the code, with or without the switch.
    EXPECT_EQ(ExitCodeFor(list, c.WarningsAsErrors), c.Code) << c.Severities.size() << " " << c.WarningsAsErrors;
  }
}

}  // namespace
}  // namespace lint
