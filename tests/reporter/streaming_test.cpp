// The formatters write long lists in pieces: the bytes are those of formatting
// each finding on its own, joined as the format joins them, wherever the
// pieces are cut; a write failure part way stops the output at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reporter/chunked_output.h"
#include "reporter/formatter.h"

namespace reporter {
namespace {

// Every piece handed over, and an error from the write numbered `failAt` (0 for never).
class PieceWriter final : public base::Writer {
 public:
  explicit PieceWriter(size_t failAt = 0) : failAt_(failAt) {}
  base::Status Write(std::string_view text) override {
    if (++calls_ == failAt_) return base::Error("write /dev/stdout: broken pipe");
    Pieces.emplace_back(text);
    return base::Status::Ok();
  }
  std::string Joined() const {
    std::string all;
    for (const std::string& piece : Pieces) all += piece;
    return all;
  }
  size_t Calls() const { return calls_; }

  std::vector<std::string> Pieces;

 private:
  size_t failAt_;
  size_t calls_ = 0;
};

// Enough findings for many pieces, each different, some with notes and some without a link.
std::vector<diag::Diagnostic> Many(size_t count) {
  std::vector<diag::Diagnostic> list;
  for (size_t i = 0; i < count; ++i) {
    diag::Diagnostic d;
    d.RuleID = "dorv/structure/unknown-field";
    d.Severity = static_cast<diag::Severity>(i % 5);
    d.Message = "unknown field \"key-" + std::to_string(i) + "\" <&>";
    d.Location = {"model/flood.dorv.yaml", static_cast<int>(i + 4), 3};
    if (i % 7 == 0) d.Related = {{"did you mean \"name\"?", {"model/flood.dorv.yaml", 3, 1}}};
    if (i % 3 != 0) d.DocumentationURL = "https://dorv.dev/reference/linter-rules/#structure-unknown-field";
    list.push_back(std::move(d));
  }
  return list;
}

std::string FormatOne(const Formatter& formatter, const diag::Diagnostic& d) {
  base::StringWriter out;
  EXPECT_TRUE(formatter.Format(out, {d}).ok());
  return out.Text();
}

// The human format joins blocks with an empty line.
std::string HumanJoined(bool colors, const std::vector<diag::Diagnostic>& list) {
  std::string all;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) all += '\n';
    all += FormatOne(HumanFormatter(colors), list[i]);
  }
  return all;
}

// The JSON format: each object as a one-element array shows it, joined by ",\n".
std::string JsonJoined(const std::vector<diag::Diagnostic>& list) {
  std::string all = "[\n";
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) all += ",\n";
    std::string one = FormatOne(JSONFormatter(), list[i]);
    all += one.substr(2, one.size() - 2 - 3);  // without "[\n" and "\n]\n"
  }
  return all + "\n]\n";
}

struct Format {
  const char* Name;
  const Formatter& Printer;
  std::string (*Expected)(const std::vector<diag::Diagnostic>&);
};

const HumanFormatter kPlain(false);
const HumanFormatter kColoured(true);
const JSONFormatter kJson;
const Format kFormats[] = {
    {"human", kPlain, [](const std::vector<diag::Diagnostic>& l) { return HumanJoined(false, l); }},
    {"human with colours", kColoured, [](const std::vector<diag::Diagnostic>& l) { return HumanJoined(true, l); }},
    {"json", kJson, JsonJoined},
};

TEST(StreamingTest, PiecesJoinToTheWholeOutputAndStayModest) {
  std::vector<diag::Diagnostic> list = Many(3000);
  for (const Format& format : kFormats) {
    PieceWriter out;
    ASSERT_TRUE(format.Printer.Format(out, list).ok()) << format.Name;
    std::string expected = format.Expected(list);
    EXPECT_EQ(out.Joined(), expected) << format.Name;
    // Written as it goes, not whole at the end: several pieces, none much above the piece size.
    EXPECT_GT(out.Pieces.size(), expected.size() / ChunkedOutput::kPieceSize / 2) << format.Name;
    for (const std::string& piece : out.Pieces)
      EXPECT_LT(piece.size(), ChunkedOutput::kPieceSize + 1024) << format.Name;
  }
}

TEST(StreamingTest, AFailedWriteEndsTheOutputThereAndIsReturnedUnchanged) {
  std::vector<diag::Diagnostic> list = Many(3000);
  for (const Format& format : kFormats) {
    std::string whole = format.Expected(list);
    PieceWriter out(3);
    base::Status status = format.Printer.Format(out, list);
    ASSERT_FALSE(status.ok()) << format.Name;
    EXPECT_EQ(status.error().Message(), "write /dev/stdout: broken pipe") << format.Name;
    EXPECT_EQ(out.Calls(), 3u) << format.Name << ": nothing is written after the failure";
    ASSERT_EQ(out.Pieces.size(), 2u) << format.Name;
    EXPECT_EQ(whole.substr(0, out.Joined().size()), out.Joined()) << format.Name << ": what was written stays";
  }
}

TEST(StreamingTest, ShortListsAreOneWriteAndAnEmptyHumanListNone) {
  for (const Format& format : kFormats) {
    PieceWriter out;
    ASSERT_TRUE(format.Printer.Format(out, Many(2)).ok());
    EXPECT_EQ(out.Calls(), 1u) << format.Name;
  }
  PieceWriter human;
  ASSERT_TRUE(kPlain.Format(human, {}).ok());
  EXPECT_EQ(human.Calls(), 0u);
  PieceWriter json;
  ASSERT_TRUE(kJson.Format(json, {}).ok());
  EXPECT_EQ(json.Joined(), "[]\n");
}

}  // namespace
}  // namespace reporter
