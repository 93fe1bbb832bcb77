// Summaries of the containers: domain, subdomain, bounded context, aggregate and
// dynamic consistency boundary.
#include <string>
#include <vector>

#include "model/language_views.h"
#include "msg/format.h"
#include "tree/summaries.h"
#include "tree/support.h"

namespace tree {

namespace {

// The pieces' counts combined into one statistic, stored only when one of them
// is not zero.
void StoreCombined(Node& node, const std::vector<CountPiece>& pieces) {
  // Plural gives "" for zero and AppendStat drops empty pieces, so zero counts disappear. For
  // example, {2 bc, 0 x, 1 y} gives "2 bc · 1 y", and all zeros give no statistic.
  std::string combined;
  for (const CountPiece& piece : pieces) AppendStat(combined, Plural(piece.Count, piece.Label));
  if (!combined.empty()) node.Stats.push_back(combined);
}

void AppendUbiquitousLanguageLines(Node& node, const model::BoundedContextView& context) {
  // Each term gives one line, followed by an indented line for each avoided term. The reason
  // follows a colon only when it is not empty.
  for (const model::TermView& term : model::TermsOf(context)) {
    node.Lines.push_back(msg::Sprintf("term %q: %s", TextOf(term.Term()), TextOf(term.Definition())));
    for (const model::AvoidedTermView& avoided : term.AvoidList()) {
      std::string_view reason = TextOf(avoided.Reason());
      if (reason.empty()) {
        node.Lines.push_back(msg::Sprintf("  avoid %q", TextOf(avoided.Term())));
      } else {
        node.Lines.push_back(msg::Sprintf("  avoid %q: %s", TextOf(avoided.Term()), reason));
      }
    }
  }
}

// An aggregate's identity by its `source`; nothing for any other source.
void AppendAggregateIdentityLine(Node& node, const model::IdentifierView& identifiedBy) {
  // The accepted sources differ from an entity's: "state", "static" and "generated" each draw a
  // different field.
  std::string_view source = TextOf(identifiedBy.Source());
  if (source == "state") {
    node.Lines.push_back(msg::Sprintf("identifiedBy: state.%s", TextOf(identifiedBy.Field())));
  } else if (source == "static") {
    node.Lines.push_back(msg::Sprintf("identifiedBy: static %q", TextOf(identifiedBy.Value())));
  } else if (source == "generated") {
    node.Lines.push_back(msg::Sprintf("identifiedBy: generated/%s", TextOf(identifiedBy.Generator())));
  }
}

}  // namespace

// Entities, value objects, aggregates and consistency boundaries all share this function, so every
// invariant line reads the same.
void AppendInvariantLines(Node& node, const ast::Node& invariants) {
  for (const model::NamedRuleView& invariant : model::ViewsOf<model::NamedRuleView>(invariants)) {
    node.Lines.push_back(msg::Sprintf("invariant %q: %s", model::NameText(invariant), TextOf(invariant.Rule())));
  }
}

void SummarizeDomain(Node& node, const std::vector<CountPiece>& counts) { StoreCombined(node, counts); }

void SummarizeSubdomain(Node& node, const model::SubdomainView& view, bool withDetails) {
  node.Tags.push_back(std::string(TextOf(view.Type())));
  // The bounded contexts named in the document become one comma-joined statistic.
  std::vector<std::string_view> contexts = TextItems(view.BoundedContexts());
  if (!contexts.empty()) node.Stats.push_back(JoinComma(contexts));
  if (!withDetails) return;
  std::string_view description = TextOf(view.Description());
  if (!description.empty()) node.Lines.push_back(msg::Sprintf("description: %s", description));
}

void SummarizeBoundedContext(Node& node, const model::BoundedContextView& view, const std::vector<CountPiece>& counts,
                             bool withDetails) {
  StoreCombined(node, counts);
  if (withDetails) AppendUbiquitousLanguageLines(node, view);
}

void SummarizeAggregate(Node& node, const model::AggregateView& view, const AggregateCounts& counts, bool withDetails) {
  // The pieces come in a fixed order: commands, events, invariants, features. Invariants are
  // counted from the document, the rest from attached children. Two commands and one invariant
  // give "2 <cmd> · 1 inv".
  StoreCombined(node, {{counts.Commands, StatOf<model::CommandView>()},
                       {counts.Events, StatOf<model::EventView>()},
                       {view.Invariants().SeqSize(), "inv"},
                       {counts.Features, StatOf<model::FeatureView>()}});
  if (!withDetails) return;
  AppendAggregateIdentityLine(node, model::IdentifierView(view.IdentifiedBy()));
  AppendInvariantLines(node, view.Invariants());
}

void SummarizeDcb(Node& node, const model::DynamicConsistencyBoundaryView& view, const DCBCounts& counts,
                  bool withDetails) {
  // Consults are counted from the document's `consults` list, not from children.
  StoreCombined(node, {{counts.Commands, StatOf<model::CommandView>()},
                       {view.Consults().SeqSize(), "consult"},
                       {counts.Features, StatOf<model::FeatureView>()}});
  // With details, a boundary shows only its invariants and no identity line.
  if (withDetails) AppendInvariantLines(node, view.Invariants());
}

}  // namespace tree
