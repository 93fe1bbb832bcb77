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

using ExtensionRuleTest = RuleTest;

}  // namespace rules_testing
