/*
 * Checks FlagSet parsing against two tables: argument lists with the values and positional words
 * they should leave, and argument lists with the exact error message they should produce. Single
 * tests cover the message for a switch without a short form, required flags and what registration
 * does to a target. Each test builds its own Flags, so values never carry over between cases, and
 * case_name::FromNameMember names each instantiated test after the case's Name.
 */
#include "cli/flag.h"

#include <gtest/gtest.h>

#include "case_name.h"

namespace cli {
namespace {

// A flag set like lint's: text flags with and without a short form, and switches.
struct Flags {
  // Parse writes into these through the pointers handed to Text and Bool in the constructor.
  std::string Format, Directory, Output;
  bool Warnings = false, Help = false;
  FlagSet Set;
  Flags() {
    Set.Text(&Format, "format", 0, "human", "output format");
    Set.Text(&Directory, "directory", 'd', ".", "model folder");
    // Output defaults to empty, so the required-flag test can tell "given as empty" apart from
    // "never given".
    Set.Text(&Output, "output", 'o', "", "output folder");
    Set.Bool(&Warnings, "warnings-as-errors", 'w', false, "strict");
    Set.Bool(&Help, "help", 'h', false, "help");
  }
};

// Positional lists, in order, the words that are neither flags nor flag values.
struct ParseCase {
  const char* Name;
  std::vector<std::string> Args;
  std::string Format, Directory, Output;
  bool Warnings;
  std::vector<std::string> Positional;
};
// gtest prints a parameter through PrintTo in test output, so only the case name appears instead
// of the raw struct bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.Name; }

class FlagParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(FlagParseTest, SetsValuesAndKeepsPositionalArguments) {
  const ParseCase& c = GetParam();
  Flags flags;
  base::Status status = flags.Set.Parse(c.Args);
  // ASSERT stops the case on a failed parse, so the value checks below never compare leftovers.
  ASSERT_TRUE(status.ok()) << status.error().Message();
  EXPECT_EQ(flags.Format, c.Format);
  EXPECT_EQ(flags.Directory, c.Directory);
  EXPECT_EQ(flags.Output, c.Output);
  EXPECT_EQ(flags.Warnings, c.Warnings);
  EXPECT_EQ(flags.Set.Positional(), c.Positional);
}

// Worked examples: "-wdx" sets the switch w, then d takes the rest, "x"; "-dw" gives d the value
// "w" and leaves the switch off; a switch takes a value only after '=', so in
// "--warnings-as-errors false" the word "false" is positional; "--" itself is dropped and every
// later word is positional.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlagParseTest,
    testing::Values(
        ParseCase{"defaults", {}, "human", ".", "", false, {}},
        ParseCase{"long_value_after_flag", {"--format", "json"}, "json", ".", "", false, {}},
        ParseCase{"long_value_after_equals", {"--format=json"}, "json", ".", "", false, {}},
        ParseCase{"empty_value_after_equals", {"--format="}, "", ".", "", false, {}},
        ParseCase{"value_holding_equals", {"--format=a=b"}, "a=b", ".", "", false, {}},
        ParseCase{"value_looking_like_a_flag", {"--format", "--json"}, "--json", ".", "", false, {}},
        ParseCase{"short_value_after_flag", {"-d", "model"}, "human", "model", "", false, {}},
        ParseCase{"short_value_attached", {"-dmodel"}, "human", "model", "", false, {}},
        ParseCase{"short_value_after_equals", {"-d=model"}, "human", "model", "", false, {}},
        ParseCase{"short_empty_value_after_equals", {"-d="}, "human", "", "", false, {}},
        ParseCase{"group_ending_in_value_flag", {"-wd", "model"}, "human", "model", "", true, {}},
        ParseCase{"group_with_attached_value", {"-wdx"}, "human", "x", "", true, {}},
        ParseCase{"value_flag_swallows_rest_of_group", {"-dw"}, "human", "w", "", false, {}},
        ParseCase{"switch_alone", {"--warnings-as-errors"}, "human", ".", "", true, {}},
        ParseCase{"switch_with_false", {"--warnings-as-errors=false"}, "human", ".", "", false, {}},
        ParseCase{"switch_with_capital_true", {"-w=True"}, "human", ".", "", true, {}},
        ParseCase{
            "switch_does_not_take_next_word", {"--warnings-as-errors", "false"}, "human", ".", "", true, {"false"}},
        ParseCase{"last_value_wins", {"-d", "a", "--directory=b"}, "human", "b", "", false, {}},
        ParseCase{"flags_between_arguments", {"a", "-d", "m", "b"}, "human", "m", "", false, {"a", "b"}},
        ParseCase{
            "double_dash_ends_flags", {"-d", "m", "--", "--format", "-x"}, "human", "m", "", false, {"--format", "-x"}},
        ParseCase{"lone_dash_and_empty_are_arguments", {"-", ""}, "human", ".", "", false, {"-", ""}}),
    case_name::FromNameMember());

struct ErrorCase {
  const char* Name;
  std::vector<std::string> Args;
  std::string Message;
};
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.Name; }

class FlagErrorTest : public testing::TestWithParam<ErrorCase> {};

// Only the message text is compared, so any change in the wording of the framework messages breaks
// these cases.
TEST_P(FlagErrorTest, RefusesWithTheFrameworkMessage) {
  const ErrorCase& c = GetParam();
  Flags flags;
  base::Status status = flags.Set.Parse(c.Args);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().Message(), c.Message);
}

// Short-form errors quote the letter and the whole word, as in 'x' in -wx, and switch errors name
// both forms. An empty value is an error for a switch ("-h=") but a valid value for a text flag.
// Parsing stops at the first bad word, so the "-x" after "--bogus" is never reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlagErrorTest,
    testing::Values(
        ErrorCase{"unknown_long", {"--version"}, "unknown flag: --version"},
        ErrorCase{"unknown_long_with_value", {"--colour=always"}, "unknown flag: --colour"},
        ErrorCase{"unknown_short", {"-x"}, "unknown shorthand flag: 'x' in -x"},
        ErrorCase{"unknown_short_in_group", {"-wx"}, "unknown shorthand flag: 'x' in -wx"},
        ErrorCase{"long_needs_value", {"--format"}, "flag needs an argument: --format"},
        ErrorCase{"short_needs_value", {"-d"}, "flag needs an argument: 'd' in -d"},
        ErrorCase{"short_in_group_needs_value", {"-wd"}, "flag needs an argument: 'd' in -wd"},
        ErrorCase{"switch_given_a_word",
                  {"--warnings-as-errors=yes"},
                  "invalid argument \"yes\" for \"-w, --warnings-as-errors\" flag: parsing \"yes\": invalid syntax"},
        ErrorCase{"switch_given_empty",
                  {"-h="},
                  "invalid argument \"\" for \"-h, --help\" flag: parsing \"\": invalid syntax"},
        ErrorCase{"triple_dash", {"---format"}, "bad flag syntax: ---format"},
        ErrorCase{"dash_dash_equals", {"--=x"}, "bad flag syntax: --=x"},
        ErrorCase{"first_error_wins", {"--bogus", "-x"}, "unknown flag: --bogus"}),
    case_name::FromNameMember());

// With no short form, the flag is quoted as "--force" alone.
TEST(FlagSet, SwitchWithoutShortFormIsNamedByLongNameOnly) {
  bool force = false;
  FlagSet set;
  set.Bool(&force, "force", 0, false, "clear");
  base::Status status = set.Parse({"--force=maybe"});
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().Message(),
            "invalid argument \"maybe\" for \"--force\" flag: parsing \"maybe\": invalid syntax");
}

// Before parsing, MissingRequired reports the required flag by its long name; "--output=" clears
// it even though the value is empty, so being given counts, not the content.
TEST(FlagSet, RequiredFlagCountsAsSetEvenWhenEmpty) {
  Flags flags;
  flags.Set.Lookup("output")->Required();
  EXPECT_EQ(flags.Set.MissingRequired(), std::vector<std::string>{"output"});
  ASSERT_TRUE(flags.Set.Parse({"--output="}).ok());
  EXPECT_TRUE(flags.Set.MissingRequired().empty());
}

// Text writes the default into the target at registration time, before any Parse.
TEST(FlagSet, RegisteringResetsTheTargetToItsDefault) {
  std::string value = "left over";
  FlagSet set;
  set.Text(&value, "format", 0, "human", "");
  EXPECT_EQ(value, "human");
}

}  // namespace
}  // namespace cli
