// The YAML reader against the YAML test suite (the data release: one folder per
// case, with in.yaml, test.event, an "error" file for invalid input and in.json
// for the expected data).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "testdata.h"
#include "yaml/core_schema.h"
#include "yaml/decode.h"
#include "yaml/reader.h"
#include "yaml/show.h"

namespace {

namespace fs = std::filesystem;

// Cases where libyaml 0.2.5 itself deviates from the suite (its event stream is
// the same whether it is fed a line at a time or all at once); the reader builds
// on libyaml as it is. Each entry is checked to still deviate.
constexpr const char* kEmptyKey = "rejects an empty implicit key (\": value\")";
constexpr const char* kFlowColon = "rejects a flow mapping ':' on a later line than its key or right before its value";
constexpr const char* kMultilineFlowKey = "rejects a flow mapping key that spans lines";
constexpr const char* kDirective = "rejects a reserved directive or %YAML 1.3, which are to be ignored with a warning";
constexpr const char* kAnchorName = "ends an anchor name at ':' or refuses other characters allowed in it";
constexpr const char* kTab = "rejects a tab used as separation space or inside block scalar content";
constexpr const char* kAfterDocumentEnd = "rejects a bare document or comment after a '...' marker";
constexpr const char* kZeroIndented = "rejects block scalar content at indentation zero after '--- >' or '--- |'";
constexpr const char* kFlowIndicator = "reads '?' or ':' at the start of a flow scalar as an indicator";
constexpr const char* kTrailingSpaces = "drops the last line break of a block scalar followed by a line of spaces";
// kAcceptsInvalid covers cases whose folder holds an "error" file but whose stream the reader
// still reads; Deviation reports each of them as "read without error an invalid stream".
constexpr const char* kAcceptsInvalid = "accepts this invalid stream";
// Keys are matched exactly against Case::Id, so a case with sub-cases is listed once per
// sub-folder as "ID/NN"; SkippedCasesStillDeviate asserts that every key names a case that was
// found.
const std::map<std::string, std::string> kLibyamlDeviations = {
    {"2JQS", kEmptyKey},
    {"6M2F", kEmptyKey},
    {"CFD4", kEmptyKey},
    {"FRK4", kEmptyKey},
    {"M2N8/00", kEmptyKey},
    {"NHX8", kEmptyKey},
    {"NKF9", kEmptyKey},
    {"S3PD", kEmptyKey},
    {"SM9W/01", kEmptyKey},
    {"UKK6/00", kEmptyKey},
    {"4ABK", kFlowColon},
    {"4MUZ/00", kFlowColon},
    {"4MUZ/01", kFlowColon},
    {"4MUZ/02", kFlowColon},
    {"58MP", kFlowColon},
    {"5MUD", kFlowColon},
    {"5T43", kFlowColon},
    {"K3WX", kFlowColon},
    {"UT92", kFlowColon},
    {"VJP3/01", kFlowColon},
    {"9SA2", kMultilineFlowKey},
    {"NJ66", kMultilineFlowKey},
    {"2LFX", kDirective},
    {"6LVF", kDirective},
    {"BEC7", kDirective},
    {"MUS6/05", kDirective},
    {"MUS6/06", kDirective},
    {"2SXE", kAnchorName},
    {"8XYN", kAnchorName},
    {"W5VH", kAnchorName},
    {"Y2GN", kAnchorName},
    {"6BCT", kTab},
    {"6CA3", kTab},
    {"96NN/00", kTab},
    {"96NN/01", kTab},
    {"A2M4", kTab},
    {"DK95/00", kTab},
    {"DK95/03", kTab},
    {"DK95/04", kTab},
    {"Q5MG", kTab},
    {"R4YG", kTab},
    {"Y79Y/001", kTab},
    {"Y79Y/010", kTab},
    {"7Z25", kAfterDocumentEnd},
    {"HWV9", kAfterDocumentEnd},
    {"M7A3", kAfterDocumentEnd},
    {"QT73", kAfterDocumentEnd},
    {"DK3J", kZeroIndented},
    {"FP8R", kZeroIndented},
    {"W4TN", kZeroIndented},
    {"652Z", kFlowIndicator},
    {"DBG4", kFlowIndicator},
    {"HM87/00", kFlowIndicator},
    {"HM87/01", kFlowIndicator},
    {"JEF9/02", kTrailingSpaces},
    {"L24T/01", kTrailingSpaces},
    {"9C9N", kAcceptsInvalid},
    {"9HCY", kAcceptsInvalid},
    {"9JBA", kAcceptsInvalid},
    {"CVW2", kAcceptsInvalid},
    {"DK95/01", kAcceptsInvalid},
    {"EB22", kAcceptsInvalid},
    {"G5U8", kAcceptsInvalid},
    {"MUS6/00", kAcceptsInvalid},
    {"MUS6/01", kAcceptsInvalid},
    {"QB6E", kAcceptsInvalid},
    {"RHX7", kAcceptsInvalid},
    {"S98Z", kAcceptsInvalid},
    {"SU5Z", kAcceptsInvalid},
    {"X4QW", kAcceptsInvalid},
    {"Y79Y/003", kAcceptsInvalid},
    {"YJV2", kAcceptsInvalid},
};

constexpr const char* kSuite = "yaml-test-suite";

fs::path SuiteDir() { return testdata::SuiteDir(kSuite); }

// Reads in binary mode so line breaks such as "\r\n" reach the reader untranslated; a missing file
// gives an empty string rather than an error.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Case {
  std::string Id;  // "229Q" or "2G84/01"
  fs::path Dir;
  // Checked on each call, not cached; an "error" file marks the input as one the reader must
  // reject.
  bool HasError() const { return fs::exists(Dir / "error"); }
};

// Top-level case folders have four-character names made of digits and capital letters; Cases
// ignores every other entry in the suite directory.
bool IsCaseId(const std::string& name) {
  return name.size() == 4 &&
         std::all_of(name.begin(), name.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); });
}

// Built once on first use and kept for the whole run; a missing suite folder leaves the list
// empty, which EveryCaseAgrees catches with its size check.
const std::vector<Case>& Cases() {
  static const std::vector<Case> kCases = [] {
    std::vector<Case> found;
    fs::path root = SuiteDir();
    if (!fs::is_directory(root)) return found;
    for (const auto& entry : fs::directory_iterator(root)) {
      std::string id = entry.path().filename().string();
      if (!entry.is_directory() || !IsCaseId(id)) continue;
      // A folder holding in.yaml is itself a case; otherwise each of its subfolders that holds
      // in.yaml becomes a case with the id "ID/sub".
      if (fs::exists(entry.path() / "in.yaml")) {
        found.push_back({id, entry.path()});
        continue;
      }
      for (const auto& sub : fs::directory_iterator(entry.path()))
        if (fs::exists(sub.path() / "in.yaml"))
          found.push_back({id + "/" + sub.path().filename().string(), sub.path()});
    }
    // directory_iterator gives no set order, so sorting by id keeps runs and their messages
    // repeatable; "229Q" sorts before "2G84/01" because '2' precedes 'G'.
    std::sort(found.begin(), found.end(), [](const Case& a, const Case& b) { return a.Id < b.Id; });
    return found;
  }();
  return kCases;
}

// The lookup is by exact id, so listing "4MUZ" would not skip "4MUZ/00".
bool Skipped(const Case& c) { return kLibyamlDeviations.count(c.Id) > 0; }

// --- events ---------------------------------------------------------------

struct Event {
  std::string Text;  // the event without its tag
  std::string Tag;   // the node's tag; for the suite's events only an explicit one
  // The defaulted equality compares both Text and Tag, which is why Comparable clears the tree's
  // tags where the suite has none.
  friend bool operator==(const Event&, const Event&) = default;
};

// Turns backslash, NUL, backspace, newline, carriage return and tab into two-character escapes,
// and passes every other byte unchanged; a scalar holding a tab between a and b becomes a,
// backslash, t, b.
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\0': out += "\\0"; break;
      case '\b': out += "\\b"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  return out;
}

// Plain style and any other style map to ':', so a plain scalar x becomes "=VAL :x".
char StyleChar(yaml::ScalarStyle style) {
  switch (style) {
    case yaml::ScalarStyle::kSingleQuoted: return '\'';
    case yaml::ScalarStyle::kDoubleQuoted: return '"';
    case yaml::ScalarStyle::kLiteral: return '|';
    case yaml::ScalarStyle::kFolded: return '>';
    default: return ':';
  }
}

// Walks a node depth-first, appending a start event, its children's events and an end event; an
// anchor goes into the event text, while the tag travels separately in Event::Tag.
void TreeEvents(const yaml::Tree& tree, const yaml::RawNode* n, std::vector<Event>& out) {
  std::string_view anchorName = tree.Anchor(n);
  // An empty anchor name means the node has none.
  std::string anchor = anchorName.empty() ? "" : " &" + std::string(anchorName);
  std::string tag(tree.Tag(n));
  switch (n->Type) {
    case yaml::NodeType::kDocument:
      out.push_back({"+DOC", ""});
      for (size_t i = 0; i < tree.ChildCount(n); ++i) TreeEvents(tree, tree.Child(n, i), out);
      out.push_back({"-DOC", ""});
      break;
    case yaml::NodeType::kMapping:
    case yaml::NodeType::kSequence: {
      std::string kind = n->Type == yaml::NodeType::kMapping ? "MAP" : "SEQ";
      out.push_back({"+" + kind + anchor, tag});
      for (size_t i = 0; i < tree.ChildCount(n); ++i) TreeEvents(tree, tree.Child(n, i), out);
      out.push_back({"-" + kind, ""});
      break;
    }
    case yaml::NodeType::kScalar:
      // The style character sits directly before the escaped text; a double-quoted hi anchored as
      // a gives "=VAL &a \"hi".
      out.push_back({"=VAL" + anchor + " " + StyleChar(n->Style) + Escaped(tree.Text(n)), tag});
      break;
    // Aliases carry no anchor or tag.
    case yaml::NodeType::kAlias: out.push_back({"=ALI *" + std::string(tree.Text(n)), ""}); break;
  }
}

// The suite's events with what the tree does not keep removed: flow markers
// ("{}", "[]"), explicit document markers ("---", "..."), and the tag moved out.
std::vector<Event> SuiteEvents(const std::string& text) {
  std::vector<Event> events;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // Stream markers are dropped because the tree walk starts at each document and never emits
    // stream events.
    if (line.empty() || line == "+STR" || line == "-STR") continue;
    std::string head = line.substr(0, 4);
    // Document events keep only their four-letter head, which drops any " ---" or " ..." marker.
    if (head == "+DOC" || head == "-DOC") {
      events.push_back({head, ""});
      continue;
    }
    // Each event head is four characters followed by a space, so the properties start at offset 5.
    std::string rest = line.size() > 5 ? line.substr(5) : "";
    std::string out = head, tag;
    auto takeWord = [&] {
      size_t end = rest.find(' ');
      std::string word = rest.substr(0, end);
      rest = end == std::string::npos ? "" : rest.substr(end + 1);
      return word;
    };
    // Properties and flow markers come before the value; "+SEQ [] &a <!foo>" leaves the text "+SEQ
    // &a" and the tag "!foo".
    while (!rest.empty() && (rest[0] == '&' || rest[0] == '<' || rest.starts_with("{}") || rest.starts_with("[]"))) {
      std::string word = takeWord();
      if (word[0] == '&') out += " " + word;
      // Strips the angle brackets that surround the tag.
      if (word[0] == '<') tag = word.substr(1, word.size() - 2);
    }
    // Only scalars and aliases have a value after their properties; for =VAL the style character
    // and the text stay together as one piece.
    if (head == "=VAL" || head == "=ALI") out += " " + rest;
    // A bare "!" becomes the default tag for the node's kind, so "=VAL <!> :x" expects !!str.
    if (tag == "!") tag = head == "=VAL" ? "!!str" : head == "+MAP" ? "!!map" : "!!seq";
    // Suite tags are converted with yaml::ShortTag before they are compared with the tree's tags.
    events.push_back({out, tag.empty() ? "" : yaml::ShortTag(tag)});
  }
  return events;
}

// The tree's events, the tags kept only where the suite gives one.
std::vector<Event> Comparable(std::vector<Event> tree, const std::vector<Event>& suite) {
  // Events are paired by index; if the lists differ in length, the extra tree events keep their
  // tags and the comparison fails on length anyway.
  for (size_t i = 0; i < tree.size() && i < suite.size(); ++i)
    if (suite[i].Tag.empty()) tree[i].Tag.clear();
  return tree;
}

std::string Lines(const std::vector<Event>& events) {
  std::string out;
  // Each event goes on its own line with its tag in angle brackets, matching the form the failure
  // message shows for both sides.
  for (const Event& e : events) out += e.Text + (e.Tag.empty() ? "" : " <" + e.Tag + ">") + "\n";
  return out;
}

// --- JSON -----------------------------------------------------------------

std::vector<nlohmann::json> JsonDocuments(const std::string& text) {
  // in.json may hold several JSON values one after another, one for each YAML document.
  std::vector<nlohmann::json> documents;
  std::istringstream in(text);
  // Skipping whitespace first ends the loop at trailing newlines instead of trying to parse an
  // empty value.
  while (in >> std::ws && in.peek() != EOF) {
    nlohmann::json document;
    in >> document;
    documents.push_back(std::move(document));
  }
  return documents;
}

bool SameValue(const value::Value& v, const nlohmann::json& j) {
  if (v.IsNull()) return j.is_null();
  if (v.IsBool()) return j.is_boolean() && j.get<bool>() == v.AsBool();
  if (v.IsInt()) {
    if (j.is_number_integer()) return j.get<int64_t>() == v.AsInt();
    // A YAML integer also matches a JSON float of the same value, so 3 matches 3.0.
    return j.is_number_float() && j.get<double>() == static_cast<double>(v.AsInt());
  }
  // A YAML float matches any JSON number of equal value, so 2.0 matches JSON 2.
  if (v.IsFloat()) return j.is_number() && j.get<double>() == v.AsFloat();
  if (v.IsString()) return j.is_string() && j.get<std::string>() == v.AsString();
  if (v.IsList()) {
    if (!j.is_array() || j.size() != v.AsList().size()) return false;
    for (size_t i = 0; i < j.size(); ++i)
      if (!SameValue(v.AsList()[i], j[i])) return false;
    return true;
  }
  // Anything not a list is treated as a map; the sizes are compared first, so that each JSON key
  // has to be met by one decoded key.
  if (!j.is_object() || j.size() != v.AsMap().size()) return false;
  for (const value::Member& m : v.AsMap()) {
    // JSON keys are always strings, so a map with a non-string key never matches.
    if (!m.Key.IsString() || !j.contains(m.Key.AsString())) return false;
    if (!SameValue(m.Value, j[m.Key.AsString()])) return false;
  }
  return true;
}

// --- verdicts -------------------------------------------------------------

// What the reader makes of a case, as a failure text; empty when it agrees.
std::string Deviation(const Case& c) {
  std::string text = ReadFile(c.Dir / "in.yaml");
  auto documents = yaml::ReadAll(text);
  // For invalid input only the outcome of the read counts; events and JSON are not checked.
  if (c.HasError()) return documents.ok() ? "read without error an invalid stream" : "";
  if (!documents.ok()) return "failed to read: " + documents.error().Message();

  std::vector<Event> tree;
  // The events of all documents go into one list, in stream order, matching the suite's single
  // event file.
  for (const auto& document : *documents) TreeEvents(document->tree(), document->Root(), tree);
  std::vector<Event> suite = SuiteEvents(ReadFile(c.Dir / "test.event"));
  tree = Comparable(std::move(tree), suite);
  if (tree != suite) return "events differ:\n--- expected\n" + Lines(suite) + "--- read\n" + Lines(tree);

  // Cases without in.json pass on their events alone.
  if (!fs::exists(c.Dir / "in.json")) return "";
  std::vector<nlohmann::json> expected = JsonDocuments(ReadFile(c.Dir / "in.json"));
  if (expected.size() != documents->size())
    return "read " + std::to_string(documents->size()) + " documents, JSON has " + std::to_string(expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    // Each document is decoded on its own and compared with the JSON value at the same position.
    auto decoded = yaml::Decode((*documents)[i]->tree(), (*documents)[i]->Root());
    if (!decoded.ok()) return "failed to decode: " + decoded.error().Message();
    if (!SameValue(*decoded, expected[i]))
      return "decoded " + yamltest::Show(*decoded) + ", JSON has " + expected[i].dump();
  }
  return "";
}

TEST(YamlTestSuite, EveryCaseAgrees) {
  DORV_SKIP_WITHOUT_SUITE(kSuite);
  // Requiring more than 300 cases stops a wrong or partial suite path from passing with almost
  // nothing tested.
  ASSERT_GT(Cases().size(), 300u) << "YAML test suite not found at " << SuiteDir();
  for (const Case& c : Cases()) {
    if (Skipped(c)) continue;
    std::string deviation = Deviation(c);
    // The message adds the id and the text of the case's "===" file, which is empty if the file is
    // absent.
    EXPECT_EQ(deviation, "") << c.Id << " (" << ReadFile(c.Dir / "===") << ")";
  }
}

TEST(YamlTestSuite, SkippedCasesStillDeviate) {
  DORV_SKIP_WITHOUT_SUITE(kSuite);
  for (const auto& deviation : kLibyamlDeviations) {
    const std::string& id = deviation.first;  // a lambda cannot capture a structured binding in clang 14
    auto found = std::find_if(Cases().begin(), Cases().end(), [&](const Case& c) { return c.Id == id; });
    // A listed id that matches no case fails at once, which catches typos and cases that are gone
    // from the suite data.
    ASSERT_NE(found, Cases().end()) << id;
    // A skipped case that now agrees fails here, so kLibyamlDeviations lists only cases that
    // really deviate.
    EXPECT_NE(Deviation(*found), "") << id << " now agrees; remove it from the skip list";
  }
}

}  // namespace
