/*
 * Tests two text types and the containers built on them. SharedText keeps one stored copy per
 * distinct text, so equal texts report the same data pointer wherever they are made, even by
 * several threads at once. OwnText holds its own copy of every byte, embedded NULs included. Both
 * must compare, test for empty and hand out c_str exactly as std::string would for the same bytes.
 * RelatedList must read and copy like the vector of Related it holds, and AppendAll must append in
 * order.
 */
#include "diag/texts.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "diag/diagnostic.h"

namespace diag {
namespace {

TEST(SharedText, OneCopyPerTextWhoeverMakesIt) {
  std::string source = "model/catalogue/book.dorv.yaml";
  SharedText made = source;
  source.assign("changed");  // the shared copy no longer reads its source
  EXPECT_EQ(made, "model/catalogue/book.dorv.yaml");
  // Equal pointers show that a text made later from a view of the same bytes reuses the stored
  // copy rather than making another.
  EXPECT_EQ(SharedText(std::string_view("model/catalogue/book.dorv.yaml")).data(), made.data());

  // Threads making the same texts at once get the same copies.
  std::vector<std::vector<const char*>> seen(4);
  std::vector<std::thread> threads;
  for (auto& mine : seen) {
    threads.emplace_back([&mine] {
      // Every thread makes the same 500 texts in the same order, so the pointer lists can be
      // compared position by position; a private copy in any thread would show up as a differing
      // pointer.
      for (int i = 0; i < 500; ++i) mine.push_back(SharedText("file-" + std::to_string(i) + ".dorv.yaml").data());
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const auto& mine : seen) EXPECT_EQ(mine, seen[0]);
}

TEST(Texts, CompareByteByByteLikeTheirCharacters) {
  struct Case {
    std::string Left, Right;
  };
  const Case cases[] = {
      {"", ""}, {"", "a"}, {"B", "a"}, {"a", "ab"}, {"a/b", "a.b"}, {"same", "same"}, {"\xc3\xa9", "z"},
  };
  for (const Case& c : cases) {
    SharedText left = c.Left, right = c.Right;
    EXPECT_EQ(left == right, c.Left == c.Right) << c.Left << " " << c.Right;
    EXPECT_EQ(left < right, c.Left < c.Right) << c.Left << " " << c.Right;
    // Both directions are checked so that < cannot pass by merely testing for inequality.
    EXPECT_EQ(right < left, c.Right < c.Left) << c.Left << " " << c.Right;
    EXPECT_EQ(left == std::string_view(c.Right), c.Left == c.Right);
    OwnText ownLeft = c.Left, ownRight = c.Right;
    EXPECT_EQ(ownLeft == ownRight, c.Left == c.Right) << c.Left << " " << c.Right;
    EXPECT_EQ(ownLeft < ownRight, c.Left < c.Right) << c.Left << " " << c.Right;
    EXPECT_EQ(ownLeft == c.Right, c.Left == c.Right);
  }
}

TEST(Texts, EmptyHoweverMade) {
  for (const SharedText& empty : {SharedText(), SharedText(""), SharedText(std::string())}) {
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty, "");
    // Even a default-made text must hand out a terminated empty string from c_str, not a null
    // pointer.
    EXPECT_STREQ(empty.c_str(), "");
  }
  for (const OwnText& empty : {OwnText(), OwnText(""), OwnText(std::string())}) {
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty, "");
    EXPECT_STREQ(empty.c_str(), "");
  }
  EXPECT_TRUE((Location{SharedText(""), 0, 0}).IsZero());
}

TEST(OwnText, CopiesAreTheirOwnAndKeepEveryByte) {
  // The explicit length keeps the NUL at index 15; building from the literal alone would stop
  // there.
  const std::string text("a message with \0 inside", 23);
  OwnText original = text;
  OwnText copy = original;
  // Unlike SharedText, a copy gets a buffer of its own.
  EXPECT_NE(copy.data(), original.data());
  EXPECT_EQ(copy.size(), text.size());
  EXPECT_EQ(std::string(copy), text);
  EXPECT_EQ(copy.c_str()[copy.size()], '\0');
  OwnText moved = std::move(original);
  EXPECT_EQ(moved, copy);
  copy = OwnText("other");
  EXPECT_EQ(copy + "!", "other!");
  EXPECT_EQ("<" + copy, "<other");
  EXPECT_EQ(copy.find("her"), 2u);
}

TEST(RelatedList, ReadsLikeTheListItHolds) {
  RelatedList none;
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.begin(), none.end());
  EXPECT_EQ(none, std::vector<Related>{});

  RelatedList notes = {{"first", {"a.dorv.yaml", 1, 2}}};
  notes.push_back({"second", {}});
  RelatedList copy = notes;
  copy.emplace_back(Related{"third", {}});
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes.at(1).Message, "second");
  EXPECT_EQ(copy.size(), 3u);
  EXPECT_NE(copy, notes);
  copy = notes;
  EXPECT_EQ(copy, notes);
  // at checks its index like std::vector::at, so index 0 of an empty list throws.
  EXPECT_THROW((void)none.at(0), std::out_of_range);
}

TEST(AppendAll, KeepsTheOrderOfBothLists) {
  auto list = [](std::initializer_list<const char*> messages) {
    std::vector<Diagnostic> out;
    for (const char* message : messages) out.push_back(Diagnostic{.Message = message});
    return out;
  };
  auto messages = [](const std::vector<Diagnostic>& diagnostics) {
    std::vector<std::string> out;
    for (const Diagnostic& d : diagnostics) out.push_back(d.Message);
    return out;
  };
  std::vector<Diagnostic> to;
  AppendAll(to, list({"a", "b"}));
  // Appending an empty list leaves the target as it was.
  AppendAll(to, list({}));
  AppendAll(to, list({"c"}));
  EXPECT_EQ(messages(to), (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace diag
