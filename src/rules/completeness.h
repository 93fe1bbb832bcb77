#pragma once
// The shape most completeness rules share: walk one kind in name order, read one
// key of each document and report the document at its name when the key is
// absent, or when the list under it is empty.

#include <string_view>

#include "ast/node.h"
#include "diag/diagnostic.h"
#include "model/model.h"
#include "msg/format.h"
#include "rules/finding.h"
#include "rules/helpers.h"

namespace rules {

// A key is absent when the mapping has no such key; any value, null or an empty
// list included, makes it present.
inline bool IsAbsent(const ast::Node& node) { return !node.Exists(); }

// A list is empty when its key is absent, its value is no sequence (a mapping, a
// scalar, null or an alias of a list anchored elsewhere) or it has no items.
inline bool IsEmptyList(const ast::Node& node) { return node.SeqSize() == 0; }

// Reports every document of `views` whose node read by `key` is `missing`, in name
// order, at the document's name, with `message` ("... %q ...") given its name text.
template <class View, class Missing>
void ReportDocumentsWhere(const model::KindMap<View>& views, ast::Node (View::*key)() const, Missing missing,
                          msg::Pattern<1> message, diag::Reporter& reporter) {
  for (const View& view : sortedByName(views)) {
    if (!missing((view.*key)())) continue;
    reporter.Report(Finding(msg::Sprintf(message, model::NameText(view)), view.Name().Location()));
  }
}

template <class View>
void ReportWhereAbsent(const model::KindMap<View>& views, ast::Node (View::*key)() const, msg::Pattern<1> message,
                       diag::Reporter& reporter) {
  ReportDocumentsWhere(views, key, IsAbsent, message, reporter);
}

template <class View>
void ReportWhereEmpty(const model::KindMap<View>& views, ast::Node (View::*key)() const, msg::Pattern<1> message,
                      diag::Reporter& reporter) {
  ReportDocumentsWhere(views, key, IsEmptyList, message, reporter);
}

}  // namespace rules
