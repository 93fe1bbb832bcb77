/*
 * The tests check modelpath::ParsePath. It splits a path on '/' and keeps each segment exactly as
 * written, with case and spaces unchanged. One trailing slash is dropped before the split. A
 * leading slash or an empty segment is refused, and the error message quotes the path with its
 * control characters escaped.
 */
#include "modelpath/modelpath.h"

#include <gtest/gtest.h>

namespace {

using Segments = std::vector<std::string>;

// The empty path parses to no segments rather than failing. "a/" gives the same result as "a"
// because its one trailing slash is removed.
TEST(ParsePath, SplitsIntoSegmentsKeptAsWritten) {
  struct Case {
    std::string Path;
    ::Segments Segments;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a/", {"a"}},
      {"a/b/", {"a", "b"}},
      {"sales/orders/order", {"sales", "orders", "order"}},
      {" a", {" a"}},
      {"Sales/ORDERS", {"Sales", "ORDERS"}},
  };
  for (const auto& c : cases) {
    auto result = modelpath::ParsePath(c.Path);
    // The streamed message runs only when the assertion fails, so error() is read only on a result
    // that is not ok.
    ASSERT_TRUE(result.ok()) << c.Path << ": " << result.error().Message();
    EXPECT_EQ(*result, c.Segments) << c.Path;
  }
}

// Either rule may fail; the message names which one and quotes the path.
TEST(ParsePath, RejectsLeadingSlashAndEmptySegments) {
  struct Case {
    std::string Path;
    std::string Error;
  };
  const Case cases[] = {
      {"/", "invalid path \"/\": leading slash"},
      {"/a", "invalid path \"/a\": leading slash"},
      {"//", "invalid path \"//\": leading slash"},
      {"a//b", "invalid path \"a//b\": empty segment"},
      // One trailing slash is dropped before the split, and the message quotes what remains.
      {"a//", "invalid path \"a/\": empty segment"},
      {"a/b//", "invalid path \"a/b/\": empty segment"},
      {"a\t//b", "invalid path \"a\\t//b\": empty segment"},
  };
  for (const auto& c : cases) {
    auto result = modelpath::ParsePath(c.Path);
    ASSERT_FALSE(result.ok()) << c.Path;
    EXPECT_EQ(result.error().Message(), c.Error);
  }
}

}  // namespace
