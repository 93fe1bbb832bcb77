#pragma once
// The summary conventions every node follows, and the small readings of model
// documents the summaries share. Documentation pages use the same conventions.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ast/node.h"
#include "model/model.h"
#include "model/views.h"
#include "tree/node.h"

namespace tree {

// The separator of combined statistics: blank, middle dot, blank.
inline constexpr std::string_view kStatSeparator = " \u00b7 ";

// "%d %s" ("3 inv"); the empty text for a count of 0. There is no singular form.
std::string Plural(size_t count, std::string_view label);

// Adds one piece to a combined statistic: an empty piece changes nothing, the first
// piece becomes the summary, later ones follow kStatSeparator.
void AppendStat(std::string& summary, std::string_view piece);

// The texts (strings or views) joined with the separator.
template <class Text>
std::string Join(const std::vector<Text>& texts, std::string_view separator) {
  std::string joined;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) joined += separator;
    joined += texts[i];
  }
  return joined;
}

// The texts joined with ", ". Pages join their lists of links the same way.
template <class Text = std::string_view>
std::string JoinComma(const std::vector<Text>& texts) {
  return Join(texts, ", ");
}

using model::TextOf;

// The text items of a sequence in document order; other items are skipped.
std::vector<std::string_view> TextItems(const ast::Node& sequence);

// "{a, b}": the sorted text keys of a schema's top-level `properties` mapping;
// the empty text when there is none.
std::string SchemaSummary(const ast::Node& schema);

// Where a document's `name` value stands, whatever it holds; zero without `name`.
SourceLocation NameLocation(const model::DocumentViewBase& document);

// The name texts of the commands that may publish the event, by name.
std::vector<std::string_view> FilterCommandsPublishingEvent(const model::Model& model, const model::EventView& event);

// The domain texts of a mapping's endpoints: the mappings under the role keys in a fixed order
// (whatever its `type` says), then every item of `participants`. A text may
// appear more than once.
std::vector<std::string_view> ContextMappingEndpointDomains(const model::ContextMappingView& mapping);

}  // namespace tree
