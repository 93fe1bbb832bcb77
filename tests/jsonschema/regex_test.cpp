// Expressions matched from many threads at once, and by one thread across more
// expressions than it keeps copies of, answer as the expression itself does.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "jsonschema/regex.h"

namespace {

using jsonschema::Regex;

TEST(RegexTest, ThreadsMatchingAtOnceAgree) {
  const Regex name("^[a-z][a-z0-9-]*$");
  const std::vector<std::pair<std::string, bool>> cases = {{"order", true},  {"order-line", true}, {"step-2", true},
                                                           {"Order", false}, {"2nd", false},       {"", false}};
  std::vector<int> wrong(8, 0);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < wrong.size(); ++t)
    threads.emplace_back([&, t] {
      for (int round = 0; round < 200; ++round)
        for (const auto& [text, matches] : cases)
          if (name.PartialMatch(text) != matches) ++wrong[t];
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<int>(wrong.size(), 0));
}

TEST(RegexTest, EachExpressionKeepsItsOwnAnswers) {
  // Each expression matches its own number alone. Some are replaced after the
  // thread has matched them all (a new one may sit where an old one was), then
  // hundreds more are matched, beyond the copies a thread keeps, and the first
  // are asked again.
  auto expressionOf = [](const std::string& text) { return std::make_unique<Regex>("^" + text + "$"); };
  std::vector<std::unique_ptr<Regex>> expressions;
  for (int i = 0; i < 40; ++i) expressions.push_back(expressionOf(std::to_string(i)));
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(expressions[i]->PartialMatch(std::to_string(i))) << i;
  for (int i = 10; i < 20; ++i) expressions[i] = expressionOf("x" + std::to_string(i));
  auto expectOwnAnswers = [&] {
    for (int i = 0; i < 40; ++i) {
      bool replaced = i >= 10 && i < 20;
      EXPECT_EQ(expressions[i]->PartialMatch(std::to_string(i)), !replaced) << i;
      EXPECT_EQ(expressions[i]->PartialMatch("x" + std::to_string(i)), replaced) << i;
    }
  };
  expectOwnAnswers();
  for (int i = 40; i < 300; ++i) {
    expressions.push_back(expressionOf(std::to_string(i)));
    ASSERT_TRUE(expressions.back()->PartialMatch(std::to_string(i))) << i;
  }
  expectOwnAnswers();
}

TEST(RegexTest, AnInvalidExpressionSaysWhy) {
  const Regex broken("(unclosed");
  EXPECT_FALSE(broken.ok());
  EXPECT_FALSE(broken.error().empty());
}

}  // namespace
