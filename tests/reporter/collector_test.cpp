/*
 * Tests the collector that gathers diagnostics, possibly from many threads, and returns them
 * sorted by file, line, column and rule, with equal keys kept in report order. Report and
 * ReportAll add entries, and HasErrors looks only at severities. TakeAll returns the sorted list
 * and leaves the collector empty. SortDiagnostics is checked against a stable sort on the same
 * four keys.
 */
#include "reporter/collector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <thread>

namespace reporter {
namespace {

// Builds a warning at the given location. The message defaults to empty and serves only as a tag
// for reading back the order.
diag::Diagnostic At(std::string file, int line, int column, std::string rule, std::string message = "") {
  diag::Diagnostic d;
  d.RuleID = std::move(rule);
  d.Severity = diag::Severity::kWarning;
  d.Message = std::move(message);
  d.Location = {std::move(file), line, column};
  return d;
}

std::vector<std::string> Messages(const std::vector<diag::Diagnostic>& list) {
  std::vector<std::string> out;
  for (const auto& d : list) out.push_back(d.Message);
  return out;
}

TEST(CollectorTest, TakeAllSortsByFileLineColumnRuleAndKeepsReportOrderOfEquals) {
  Collector c;
  c.Report(At("b.dorv.yaml", 1, 1, "dorv/a/x", "b"));
  c.Report(At("a.dorv.yaml", 2, 1, "dorv/a/x", "a-line2"));
  c.Report(At("a.dorv.yaml", 1, 5, "dorv/a/x", "a-col5"));
  c.Report(At("a.dorv.yaml", 1, 3, "dorv/z/z", "a-col3-z"));
  c.Report(At("a.dorv.yaml", 1, 3, "dorv/a/a", "a-col3-a-first"));
  c.Report(At("a.dorv.yaml", 1, 3, "dorv/a/a", "a-col3-a-second"));
  c.Report(At("", 0, 0, "dorv/system/rule-panic", "internal"));
  // Byte order: an upper-case file name sorts before lower case, and 10 before 9 only by number.
  c.Report(At("B.dorv.yaml", 10, 1, "dorv/a/x", "B10"));
  c.Report(At("B.dorv.yaml", 9, 1, "dorv/a/x", "B9"));

  // The empty-file internal entry sorts first because the empty name precedes every other. File
  // names compare by bytes, so B names precede a names, while lines compare as numbers, so B9
  // precedes B10. The two equal dorv/a/a entries at a 1:3 stay in report order.
  EXPECT_EQ(Messages(c.TakeAll()), (std::vector<std::string>{"internal", "B9", "B10", "a-col3-a-first",
                                                             "a-col3-a-second", "a-col3-z", "a-col5", "a-line2", "b"}));
}

TEST(CollectorTest, HasErrorsOnlyForSeverityError) {
  Collector c;
  // A fresh collector holds nothing, so it has no errors.
  EXPECT_FALSE(c.HasErrors());
  c.Report(At("a", 1, 1, "dorv/a/w"));
  diag::Diagnostic info = At("a", 1, 1, "dorv/a/i");
  info.Severity = diag::Severity::kInfo;
  c.Report(info);
  // Warnings and info alone do not count as errors.
  EXPECT_FALSE(c.HasErrors());
  diag::Diagnostic error = At("a", 1, 1, "dorv/a/e");
  error.Severity = diag::Severity::kError;
  c.Report(error);
  EXPECT_TRUE(c.HasErrors());
}

TEST(CollectorTest, ConcurrentReportsAreAllKept) {
  Collector c;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&c, t] {
      for (int i = 0; i < 500; ++i) c.Report(At("f", t, i, "dorv/a/x"));
    });
  }
  for (auto& thread : threads) thread.join();
  auto all = c.TakeAll();
  ASSERT_EQ(all.size(), 4000u);
  EXPECT_EQ(all.front().Location.Line, 0);
  EXPECT_EQ(all.back().Location.Line, 7);
  EXPECT_EQ(all.back().Location.Column, 499);
}

TEST(CollectorTest, TakeAllIsAllTakenOut) {
  Collector c;
  c.Report(At("b", 1, 1, "dorv/a/x", "b"));
  c.ReportAll({At("a", 2, 1, "dorv/a/x", "a2"), At("a", 1, 1, "dorv/a/x", "a1")});
  EXPECT_EQ(Messages(c.TakeAll()), (std::vector<std::string>{"a1", "a2", "b"}));
  // A second TakeAll returns nothing, which shows the first one emptied the collector.
  EXPECT_TRUE(c.TakeAll().empty());
  EXPECT_FALSE(c.HasErrors());
}

TEST(CollectorTest, ReportAllKeepsTheReportOrderOfEquals) {
  Collector c;
  c.ReportAll({At("a", 1, 1, "dorv/a/x", "first"), At("a", 1, 1, "dorv/a/x", "second")});
  c.Report(At("a", 1, 1, "dorv/a/x", "third"));
  c.ReportAll({});
  c.ReportAll({At("a", 1, 1, "dorv/a/x", "fourth"), At("a", 0, 9, "dorv/a/x", "before")});
  EXPECT_EQ(Messages(c.TakeAll()), (std::vector<std::string>{"before", "first", "second", "third", "fourth"}));
}

// The sort moves each record once along the cycles of its permutation: on many
// ties and long cycles it must give what a stable sort of the records gives.
TEST(CollectorTest, SortIsTheStableSortOfTheRecords) {
  // A fixed seed makes the random lists the same on every run.
  std::mt19937 random(22);
  for (size_t size : {0, 1, 2, 3, 17, 1000, 20000}) {
    std::vector<diag::Diagnostic> list;
    for (size_t i = 0; i < size; ++i) {
      // Three files, four lines, three columns and two rules give at most 72 distinct keys, so the
      // larger sizes have many ties. Each message is its index, so any reordering among equals
      // shows up.
      list.push_back(At(std::string(1, static_cast<char>('a' + random() % 3)), static_cast<int>(random() % 4),
                        static_cast<int>(random() % 3), random() % 2 ? "dorv/a/x" : "dorv/a/y", std::to_string(i)));
    }
    std::vector<diag::Diagnostic> expected = list;
    // The expected order compares the four keys as a tuple: file decides first, then line, column
    // and rule.
    std::stable_sort(expected.begin(), expected.end(), [](const diag::Diagnostic& a, const diag::Diagnostic& b) {
      return std::tie(a.Location.File.str(), a.Location.Line, a.Location.Column, a.RuleID.str()) <
             std::tie(b.Location.File.str(), b.Location.Line, b.Location.Column, b.RuleID.str());
    });
    SortDiagnostics(list);
    EXPECT_EQ(Messages(list), Messages(expected)) << size;
  }
}

}  // namespace
}  // namespace reporter
