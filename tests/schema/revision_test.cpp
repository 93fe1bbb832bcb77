/*
 * Checks schema::Revision and schema::CompareRevisions. Revision pulls the x-dorv-schema-revision
 * value out of the first YAML document of a schema text and accepts only plain MAJOR.MINOR.PATCH.
 * CompareRevisions orders two such texts by number. Each test is table-driven: a loop feeds every
 * case to the function and compares either the returned value or the exact error message, so any
 * change to a message's wording must be mirrored here. YAML parse failures are expected to come
 * back as the reader's own error, and the left text's error is expected before the right's.
 */
#include <gtest/gtest.h>

#include "schema/schema.h"
#include "yaml/reader.h"

namespace {

TEST(Revision, ReadsTheTopLevelKeyAsText) {
  struct Case {
    std::string Yaml;
    std::string Revision;
  };
  const Case cases[] = {
      {"x-dorv-schema-revision: 1.0.0\n", "1.0.0"},
      {"$id: x\nx-dorv-schema-revision: \"12.034.5\"\n", "12.034.5"},
      {"'x-dorv-schema-revision': '1.2.3'\n", "1.2.3"},
      {"base: &r 2.0.1\nx-dorv-schema-revision: *r\n", "2.0.1"},
      // Only the first document counts, as for any schema file.
      {"x-dorv-schema-revision: 1.0.0\n---\nx-dorv-schema-revision: 9.9.9\n", "1.0.0"},
  };
  for (const auto& c : cases) {
    auto revision = schema::Revision(c.Yaml);
    // ASSERT rather than EXPECT, because dereferencing revision on the next line only has a value
    // when the result is ok.
    ASSERT_TRUE(revision.ok()) << c.Yaml << revision.error().Message();
    EXPECT_EQ(*revision, c.Revision) << c.Yaml;
  }
}

// An absent key, an empty or null value, and a key nested under a list or another mapping all give
// the same missing message, because only the top-level mapping of the first document counts. A
// value that is present but not three dot-separated ASCII digit runs is quoted back in the error.
// A non-scalar value and a duplicate key fail in the YAML layer with a line number.
TEST(Revision, FailsForAMissingOrMalformedValue) {
  const std::string missing = "schema YAML is missing x-dorv-schema-revision";
  struct Case {
    std::string Yaml;
    std::string Error;
  };
  const Case cases[] = {
      {"", missing},
      {"$id: x\n", missing},
      {"x-dorv-schema-revision:\n", missing},
      {"x-dorv-schema-revision: ~\n", missing},
      {"x-dorv-schema-revision: \"\"\n", missing},
      {"- x-dorv-schema-revision: 1.0.0\n", missing},
      {"nested:\n  x-dorv-schema-revision: 1.0.0\n", missing},
      // Any scalar is read as the text written, so numbers show as written.
      {"x-dorv-schema-revision: 1.0\n", "schema revision \"1.0\" is not a SemVer (MAJOR.MINOR.PATCH)"},
      {"x-dorv-schema-revision: 1\n", "schema revision \"1\" is not a SemVer (MAJOR.MINOR.PATCH)"},
      {"x-dorv-schema-revision: v1.0.0\n", "schema revision \"v1.0.0\" is not a SemVer (MAJOR.MINOR.PATCH)"},
      {"x-dorv-schema-revision: 1.0.0-rc.1\n", "schema revision \"1.0.0-rc.1\" is not a SemVer (MAJOR.MINOR.PATCH)"},
      {"x-dorv-schema-revision: 1..0\n", "schema revision \"1..0\" is not a SemVer (MAJOR.MINOR.PATCH)"},
      {"x-dorv-schema-revision: \"1.0.0\\n\"\n", "schema revision \"1.0.0\\n\" is not a SemVer (MAJOR.MINOR.PATCH)"},
      // Digits are ASCII digits only (here a full-width one).
      {"x-dorv-schema-revision: 1.0.\xef\xbc\x91\n",
       "schema revision \"1.0.\xef\xbc\x91\" is not a SemVer (MAJOR.MINOR.PATCH)"},
      {"x-dorv-schema-revision: [1, 0, 0]\n", "yaml: line 1: x-dorv-schema-revision is not a scalar"},
      {"x-dorv-schema-revision: 1.0.0\nx-dorv-schema-revision: 2.0.0\n",
       "yaml: line 2: mapping key \"x-dorv-schema-revision\" already defined at line 1"},
  };
  for (const auto& c : cases) {
    auto revision = schema::Revision(c.Yaml);
    // On an unexpected success the parsed value is printed, to show what was accepted.
    ASSERT_FALSE(revision.ok()) << c.Yaml << " gave " << *revision;
    EXPECT_EQ(revision.error().Message(), c.Error) << c.Yaml;
  }
}

TEST(Revision, ReturnsTheYamlErrorUnchanged) {
  const std::string broken = "x-dorv-schema-revision: 1.0.0\nkey: [unclosed\n";
  auto expected = yaml::ReadAll(broken);
  ASSERT_FALSE(expected.ok());

  auto revision = schema::Revision(broken);
  ASSERT_FALSE(revision.ok());
  EXPECT_EQ(revision.error().Message(), expected.error().Message());
  // rfind from position 0 only tests whether the message starts with the yaml line prefix.
  EXPECT_EQ(revision.error().Message().rfind("yaml: line ", 0), 0u) << revision.error().Message();
}

// Parts compare as numbers, not strings: 1.10.0 is above 1.9.0, 2.0.0 beats 1.99.99 because MAJOR
// decides first, and 01.0.0 equals 1.0.0 because leading zeros do not count. The last case shows
// that a component this large is still accepted and compared correctly with its neighbour.
TEST(CompareRevisions, ComparesNumbersPartByPart) {
  struct Case {
    std::string Lhs, Rhs;
    int Order;
  };
  const Case cases[] = {
      {"1.0.0", "1.0.0", 0},  {"1.0.1", "1.0.0", 1},   {"1.0.0", "1.0.1", -1},
      {"1.10.0", "1.9.0", 1}, {"1.9.0", "1.10.0", -1}, {"2.0.0", "1.99.99", 1},
      {"01.0.0", "1.0.0", 0}, {"0.0.0", "0.0.1", -1},  {"9223372036854775807.0.0", "9223372036854775806.0.0", 1},
  };
  for (const auto& c : cases) {
    auto order = schema::CompareRevisions(c.Lhs, c.Rhs);
    ASSERT_TRUE(order.ok()) << c.Lhs << " vs " << c.Rhs << ": " << order.error().Message();
    EXPECT_EQ(*order, c.Order) << c.Lhs << " vs " << c.Rhs;
  }
}

// Two error shapes appear. A text without exactly three dot-separated parts gets the not-a-SemVer
// message. Three parts where one is empty, signed, spaced, non-digit or one past the largest
// accepted number get the non-numeric component message, which quotes that part.
TEST(CompareRevisions, RejectsTextsThatAreNoSemVerLeftFirst) {
  struct Case {
    std::string Lhs, Rhs;
    std::string Error;
  };
  const Case cases[] = {
      {"1.0", "1.0.0", "revision \"1.0\" is not a SemVer (MAJOR.MINOR.PATCH)"},
      {"1.0.0.0", "1.0.0", "revision \"1.0.0.0\" is not a SemVer (MAJOR.MINOR.PATCH)"},
      {"", "1.0.0", "revision \"\" is not a SemVer (MAJOR.MINOR.PATCH)"},
      {"1.0.0", "1.0", "revision \"1.0\" is not a SemVer (MAJOR.MINOR.PATCH)"},
      {"1.x.0", "1.0.0", "revision \"1.x.0\" has non-numeric component \"x\""},
      {"1.0.-1", "1.0.0", "revision \"1.0.-1\" has non-numeric component \"-1\""},
      {"1.0.+1", "1.0.0", "revision \"1.0.+1\" has non-numeric component \"+1\""},
      {"1..0", "1.0.0", "revision \"1..0\" has non-numeric component \"\""},
      {"1.0.0", "1.0. 1", "revision \"1.0. 1\" has non-numeric component \" 1\""},
      {"9223372036854775808.0.0", "1.0.0",
       "revision \"9223372036854775808.0.0\" has non-numeric component \"9223372036854775808\""},
      // The left text is checked completely before the right one.
      {"1.0.x", "1.0", "revision \"1.0.x\" has non-numeric component \"x\""},
  };
  for (const auto& c : cases) {
    auto order = schema::CompareRevisions(c.Lhs, c.Rhs);
    ASSERT_FALSE(order.ok()) << c.Lhs << " vs " << c.Rhs;
    EXPECT_EQ(order.error().Message(), c.Error);
  }
}

}  // namespace
