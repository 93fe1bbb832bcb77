#pragma once
// Domain stories written by hand.

#include <string>
#include <string_view>

#include "rules/extension_fixture.h"
#include "rules/rule_fixture.h"

namespace rules_testing {

// A story named `name` in domain d: the header takes lines 1-4, so `body`
// starts on line 5.
inline std::string Story(std::string_view name, std::string_view body) {
  return std::string(kStoryHeader) + "name: " + std::string(name) + "\nscope: {domain: d}\n" + std::string(body);
}

inline constexpr char kOneSentence[] = R"(sentences:
  - sequenceNumber: 1
    edges: [{from: {actor: clerk}, to: {workObject: form}}]
)";

// A story that declares group g and actor a more than once (actor a at lines 9
// and 11, group g at 5:39).
inline std::string StoryWithRepeatedNames() {
  return Story("s", R"(groups: [{name: g}, {name: h}, {name: g}]
actors:
  - name: a
  - name: b
  - name: a
  - {annotation: nameless}
  - name: a
)" + std::string(kOneSentence));
}

using ExtensionRuleTest = RuleTest;

}  // namespace rules_testing
