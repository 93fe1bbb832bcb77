#pragma once
// The rules of the common shape: one key of one kind, absent or an empty list.

#include <string>
#include <string_view>

#include "rules/rule_fixture.h"

namespace rules_testing {

// The rules of the common shape: one key of one kind, absent or an empty list.
enum class Demand { Absent, Empty };
struct ShapeRule {
  std::string_view id;
  const char* kind;
  const char* scope;
  const char* key;
  Demand demand;
  const char* message;  // its one %q takes the name "thing"
};

// How the key is written in a document (after the name and scope lines), and
// whether an "absent" and an "empty" rule report it.
struct KeyShape {
  const char* what;
  const char* lines;  // "%k" stands for the key
  bool absentReports;
  bool emptyReports;
};

inline const KeyShape kKeyShapes[] = {
    {"missing", "", true, true},
    {"only through a merge key", "<<: {%k: [x]}", true, true},
    {"an empty list", "%k: []", false, true},
    {"null", "%k: null", false, true},
    {"a scalar", "%k: x", false, true},
    {"a mapping", "%k: {x: y}", false, true},
    {"an alias of a list", "other: &items [x]\n%k: *items", false, true},
    {"a list of one null", "%k: [null]", false, false},
    {"a list of one item", "%k: [x]", false, false},
};

inline std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The rules of the common shape share one table of key shapes: each reports
// exactly the shapes its demand names, and looks at no other kind.
class ShapeRuleTest : public RuleTest {
 protected:
  void ExpectCommonShape(const ShapeRule& shape) {
    std::unique_ptr<rules::Rule> rule = RuleByID(shape.id);
    std::string expected = replaceAll(shape.message, "%q", "\"thing\"") + " @m.dorv.yaml:4:7";
    for (const KeyShape& key : kKeyShapes) {
      std::string body = std::string(shape.scope) + "\n" + replaceAll(key.lines, "%k", shape.key);
      bool reports = shape.demand == Demand::Absent ? key.absentReports : key.emptyReports;
      EXPECT_EQ(Run(*rule, Doc(shape.kind, "thing", body)), reports ? Lines{expected} : Lines{})
          << shape.key << " " << key.what;
    }
    // The key on an element of a kind the rule does not walk.
    std::string kind = std::string(shape.kind) == "domain-service" ? "value-object" : "domain-service";
    EXPECT_EQ(Run(*rule, Doc(kind, "thing", kInContext)), Lines{}) << kind;
  }
};

}  // namespace rules_testing
