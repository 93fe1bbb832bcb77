/*
 * Checks ResolveColor, which turns a --color value, the NO_COLOR variable and whether the writer
 * is a terminal into a colour decision or an error. Each case opens a pseudo-terminal so the
 * terminal-like writer reports a real terminal descriptor, and the case is skipped where openpty
 * fails. The environment lookup answers only NO_COLOR and reports every other name as unset.
 */
#include "cmd/cmdutils/color.h"

#include <gtest/gtest.h>

#include <pty.h>
#include <unistd.h>

#include "case_name.h"

namespace cmdutils {
namespace {

struct ColorCase {
  const char* Name;
  const char* Value;
  std::optional<std::string> NoColor;  // NO_COLOR, nullopt: not set
  bool Terminal;
  bool Color;         // expected, when no error
  // Color is not checked when Error is set.
  const char* Error;  // expected error, or nullptr
};
void PrintTo(const ColorCase& c, std::ostream* os) { *os << c.Name; }

// A writer that claims to be a terminal, so "auto" can be tested without one.
class TerminalLikeWriter final : public base::Writer {
 public:
  explicit TerminalLikeWriter(int fd) : fd_(fd) {}
  base::Status Write(std::string_view) override { return base::Status::Ok(); }
  // Returns the pseudo-terminal's slave end, so a terminal check on the descriptor succeeds while
  // every write is dropped.
  int FileDescriptor() const override { return fd_; }

 private:
  int fd_;
};

class ResolveColorTest : public testing::TestWithParam<ColorCase> {};

TEST_P(ResolveColorTest, DecidesFromValueEnvironmentAndTerminal) {
  const ColorCase& c = GetParam();
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) GTEST_SKIP() << "no pseudo-terminal available";
  base::StringWriter memory;
  TerminalLikeWriter terminal(slave);
  // The cast gives both branches of ?: the same base::Writer type.
  const base::Writer& writer = c.Terminal ? static_cast<const base::Writer&>(terminal) : memory;
  base::EnvLookup env = [&](std::string_view name) -> std::optional<std::string> {
    if (name == "NO_COLOR") return c.NoColor;
    return std::nullopt;
  };
  base::Result<bool> result = ResolveColor(c.Value, writer, env);
  // Both ends are closed only after ResolveColor has used the descriptor.
  close(master);
  close(slave);
  if (c.Error != nullptr) {
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().Message(), c.Error);
  } else {
    ASSERT_TRUE(result.ok()) << result.error().Message();
    EXPECT_EQ(*result, c.Color);
  }
}

// Value matching is case-sensitive: "Always" and "AUTO" are rejected with this form of message.
constexpr const char* kUnknownAlways = "unknown --color value \"Always\" (expected \"auto\", \"always\", or \"never\")";

// "always" and "never" ignore both NO_COLOR and the terminal; "auto" gives colour only on a
// terminal with NO_COLOR unset, and an empty NO_COLOR still counts as set.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveColorTest,
    testing::Values(ColorCase{"never_on_a_terminal", "never", std::nullopt, true, false, nullptr},
                    ColorCase{"always_off_a_terminal", "always", std::nullopt, false, true, nullptr},
                    ColorCase{"always_despite_NO_COLOR", "always", std::string(""), false, true, nullptr},
                    ColorCase{"auto_on_a_terminal", "auto", std::nullopt, true, true, nullptr},
                    ColorCase{"auto_off_a_terminal", "auto", std::nullopt, false, false, nullptr},
                    // an empty NO_COLOR counts as set
                    ColorCase{"auto_with_empty_NO_COLOR", "auto", std::string(""), true, false, nullptr},
                    ColorCase{"auto_with_NO_COLOR", "auto", std::string("1"), true, false, nullptr},
                    ColorCase{"capitalised_value", "Always", std::nullopt, true, false, kUnknownAlways},
                    ColorCase{"value_in_capitals", "AUTO", std::nullopt, true, false,
                              "unknown --color value \"AUTO\" (expected \"auto\", \"always\", or \"never\")"},
                    ColorCase{"empty_value", "", std::nullopt, true, false,
                              "unknown --color value \"\" (expected \"auto\", \"always\", or \"never\")"}),
    case_name::FromNameMember());

}  // namespace
}  // namespace cmdutils
