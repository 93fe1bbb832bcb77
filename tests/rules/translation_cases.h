#pragma once
// Bounded contexts with ubiquitous-language terms and their translations.

#include <string>
#include <string_view>

#include "rules/rule_fixture.h"

namespace rules_testing {

// A bounded context of domain d whose ubiquitous language is `terms`.
inline std::string Context(const std::string& name, const std::string& language, const std::string& terms) {
  std::string body = "scope: {domain: d}\n";
  if (!language.empty()) body += "language: " + language + "\n";
  return Doc("bounded-context", name, body + "ubiquitousLanguage:\n" + terms);
}

// One term entry with translations into the given languages, one line each.
inline std::string Term(const std::string& term, std::initializer_list<const char*> languages) {
  std::string text = "  - term: " + term + "\n    definition: the " + term + "\n    translations:\n";
  for (const char* language : languages)
    text += "      - {language: " + std::string(language) + ", term: t, definition: x}\n";
  return text;
}

}  // namespace rules_testing
