#pragma once
// The shape rules 'identified by a field' share: a document names, in its
// `identifiedBy`, a field that must be a direct property of one of its own
// schemas; when it is not, the finding points at the node naming the field.

#include <string_view>

#include "ast/node.h"
#include "diag/diagnostic.h"
#include "model/model.h"
#include "msg/format.h"
#include "rules/finding.h"
#include "rules/helpers.h"

namespace rules {

// For each view in name order whose `identifiedBy.source` has the text `source`
// and whose `identifiedBy.field` has text, reports the field when the schema read
// by `schemaKey` does not declare it: `message` gets the name text and the field.
template <class View>
void ReportUndeclaredIdentifierFields(const model::KindMap<View>& views, std::string_view source,
                                      ast::Node (View::*schemaKey)() const, msg::Pattern<2> message,
                                      diag::Reporter& reporter) {
  for (const View& view : sortedByName(views)) {
    model::IdentifierView identifiedBy(view.IdentifiedBy());
    if (identifiedBy.Source().Text() != source) continue;
    ast::Node field = identifiedBy.Field();
    std::optional<std::string_view> fieldName = field.Text();
    if (!fieldName || SchemaHasProperty((view.*schemaKey)(), *fieldName)) continue;
    reporter.Report(Finding(msg::Sprintf(message, model::NameText(view), *fieldName), field.Location()));
  }
}

}  // namespace rules
