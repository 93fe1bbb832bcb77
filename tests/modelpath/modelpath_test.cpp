#include "modelpath/modelpath.h"

#include <gtest/gtest.h>

namespace {

using Segments = std::vector<std::string>;

TEST(ParsePath, SplitsIntoSegmentsKeptAsWritten) {
  struct Case {
    std::string path;
    Segments segments;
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
    auto result = modelpath::ParsePath(c.path);
    ASSERT_TRUE(result.ok()) << c.path << ": " << result.error().Message();
    EXPECT_EQ(*result, c.segments) << c.path;
  }
}

TEST(ParsePath, RejectsLeadingSlashAndEmptySegments) {
  struct Case {
    std::string path;
    std::string error;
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
    auto result = modelpath::ParsePath(c.path);
    ASSERT_FALSE(result.ok()) << c.path;
    EXPECT_EQ(result.error().Message(), c.error);
  }
}

}  // namespace
