#pragma once
// The display names of the element kinds on documentation pages.

#include <string_view>

namespace docgen {

// "Bounded Context" for "bounded-context"; a kind without a label is shown as
// its kind text.
std::string_view SingularLabel(std::string_view kind);

// "Bounded Contexts" for "bounded-context"; likewise the kind text when unknown.
std::string_view PluralLabel(std::string_view kind);

}  // namespace docgen
