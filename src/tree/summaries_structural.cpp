// Summaries of the containers: domain, subdomain, bounded context, aggregate and
// dynamic consistency boundary.
#include <string>
#include <vector>

#include "model/language_views.h"
#include "model/member_views.h"
#include "msg/format.h"
#include "tree/summaries.h"
#include "tree/support.h"

namespace tree {

namespace {

// The pieces' counts combined into one statistic, stored only when one of them
// is not zero.
void storeCombined(Node& node, const std::vector<CountPiece>& pieces) {
  std::string combined;
  for (const CountPiece& piece : pieces) AppendStat(combined, Plural(piece.count, piece.label));
  if (!combined.empty()) node.Stats.push_back(combined);
}

void appendUbiquitousLanguageLines(Node& node, const model::BoundedContextView& context) {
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
void appendAggregateIdentityLine(Node& node, const model::IdentifierView& identifiedBy) {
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

void appendInvariantLines(Node& node, const ast::Node& invariants) {
  for (const model::NamedRuleView& invariant : model::ViewsOf<model::NamedRuleView>(invariants)) {
    node.Lines.push_back(msg::Sprintf("invariant %q: %s", model::NameText(invariant), TextOf(invariant.Rule())));
  }
}

void summarizeDomain(Node& node, const std::vector<CountPiece>& counts) { storeCombined(node, counts); }

void summarizeSubdomain(Node& node, const model::SubdomainView& view, bool withDetails) {
  node.Tags.push_back(std::string(TextOf(view.Type())));
  std::vector<std::string_view> contexts = TextItems(view.BoundedContexts());
  if (!contexts.empty()) node.Stats.push_back(JoinComma(contexts));
  if (!withDetails) return;
  std::string_view description = TextOf(view.Description());
  if (!description.empty()) node.Lines.push_back(msg::Sprintf("description: %s", description));
}

void summarizeBoundedContext(Node& node, const model::BoundedContextView& view, const std::vector<CountPiece>& counts,
                             bool withDetails) {
  storeCombined(node, counts);
  if (withDetails) appendUbiquitousLanguageLines(node, view);
}

void summarizeAggregate(Node& node, const model::AggregateView& view, const AggregateCounts& counts, bool withDetails) {
  storeCombined(node, {{counts.commands, statOf<model::CommandView>()},
                       {counts.events, statOf<model::EventView>()},
                       {view.Invariants().SeqSize(), "inv"},
                       {counts.features, statOf<model::FeatureView>()}});
  if (!withDetails) return;
  appendAggregateIdentityLine(node, model::IdentifierView(view.IdentifiedBy()));
  appendInvariantLines(node, view.Invariants());
}

void summarizeDCB(Node& node, const model::DynamicConsistencyBoundaryView& view, const DCBCounts& counts,
                  bool withDetails) {
  storeCombined(node, {{counts.commands, statOf<model::CommandView>()},
                       {view.Consults().SeqSize(), "consult"},
                       {counts.features, statOf<model::FeatureView>()}});
  if (withDetails) appendInvariantLines(node, view.Invariants());
}

}  // namespace tree
