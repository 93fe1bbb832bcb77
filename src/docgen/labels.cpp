/*
 * Looks up a kind's display names in the model's kind table, and falls back to the kind text
 * itself for a kind not listed.
 */
#include "docgen/labels.h"

#include "model/kinds.h"

namespace docgen {

std::string_view SingularLabel(std::string_view kind) {
  const model::KindRow* row = model::FindKind(kind);
  return row ? row->Singular : kind;
}

std::string_view PluralLabel(std::string_view kind) {
  const model::KindRow* row = model::FindKind(kind);
  return row ? row->Plural : kind;
}

}  // namespace docgen
