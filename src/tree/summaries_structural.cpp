// Summaries of the containers: domain, subdomain, bounded context, aggregate and
// dynamic consistency boundary.
#include <initializer_list>
#include <string>

#include "msg/format.h"
#include "tree/summaries.h"
#include "tree/support.h"

namespace tree {

namespace {

struct CountPiece {
  size_t count;
  std::string_view label;
};

// The pieces' counts combined into one statistic, stored only when one of them
// is not zero.
void storeCombined(Node& node, std::initializer_list<CountPiece> pieces) {
  std::string combined;
  for (const CountPiece& piece : pieces) AppendStat(combined, Plural(piece.count, piece.label));
  if (!combined.empty()) node.Stats.push_back(combined);
}

void appendUbiquitousLanguageLines(Node& node, const ast::Node& terms) {
  for (const ast::Node& term : terms.Seq()) {
    node.Lines.push_back(msg::Sprintf("term %q: %s", TextOf(term.Field("term")), TextOf(term.Field("definition"))));
    for (const ast::Node& avoided : term.Field("avoid").Seq()) {
      std::string_view reason = TextOf(avoided.Field("reason"));
      if (reason.empty()) {
        node.Lines.push_back(msg::Sprintf("  avoid %q", TextOf(avoided.Field("term"))));
      } else {
        node.Lines.push_back(msg::Sprintf("  avoid %q: %s", TextOf(avoided.Field("term")), reason));
      }
    }
  }
}

// An aggregate's identity by its `source`; nothing for any other source.
void appendAggregateIdentityLine(Node& node, const ast::Node& identifiedBy) {
  std::string_view source = TextOf(identifiedBy.Field("source"));
  if (source == "state") {
    node.Lines.push_back(msg::Sprintf("identifiedBy: state.%s", TextOf(identifiedBy.Field("field"))));
  } else if (source == "static") {
    node.Lines.push_back(msg::Sprintf("identifiedBy: static %q", TextOf(identifiedBy.Field("value"))));
  } else if (source == "generated") {
    node.Lines.push_back(msg::Sprintf("identifiedBy: generated/%s", TextOf(identifiedBy.Field("generator"))));
  }
}

}  // namespace

void appendInvariantLines(Node& node, const ast::Node& invariants) {
  for (const ast::Node& item : invariants.Seq()) {
    node.Lines.push_back(msg::Sprintf("invariant %q: %s", TextOf(item.Field("name")), TextOf(item.Field("rule"))));
  }
}

void summarizeDomain(Node& node, const DomainCounts& counts) {
  storeCombined(node, {{counts.subdomains, "sub"},
                       {counts.boundedContexts, "bc"},
                       {counts.processManagers, "pm"},
                       {counts.eventHandlers, "eh"},
                       {counts.policies, "pol"},
                       {counts.externalSystems, "es"},
                       {counts.contextMappings, "cm"},
                       {counts.stories, "story"}});
}

void summarizeSubdomain(Node& node, const model::SubdomainView& view, bool withDetails) {
  node.Tags.push_back(std::string(TextOf(view.Type())));
  std::vector<std::string_view> contexts = TextItems(view.BoundedContexts());
  if (!contexts.empty()) node.Stats.push_back(JoinComma(contexts));
  if (!withDetails) return;
  std::string_view description = TextOf(view.Description());
  if (!description.empty()) node.Lines.push_back(msg::Sprintf("description: %s", description));
}

void summarizeBoundedContext(Node& node, const model::BoundedContextView& view, const BoundedContextCounts& counts,
                             bool withDetails) {
  storeCombined(node, {{counts.aggregates, "agg"},
                       {counts.dcbs, "dcb"},
                       {counts.freeStandingEvents, "evt"},
                       {counts.readModels, "rm"},
                       {counts.queries, "qry"},
                       {counts.entities, "ent"},
                       {counts.valueObjects, "vo"},
                       {counts.domainServices, "ds"},
                       {counts.actors, "act"}});
  if (withDetails) appendUbiquitousLanguageLines(node, view.UbiquitousLanguage());
}

void summarizeAggregate(Node& node, const model::AggregateView& view, const AggregateCounts& counts, bool withDetails) {
  storeCombined(node, {{counts.commands, "cmd"},
                       {counts.events, "evt"},
                       {view.Invariants().SeqSize(), "inv"},
                       {counts.features, "feat"}});
  if (!withDetails) return;
  appendAggregateIdentityLine(node, view.IdentifiedBy());
  appendInvariantLines(node, view.Invariants());
}

void summarizeDCB(Node& node, const model::DynamicConsistencyBoundaryView& view, const DCBCounts& counts,
                  bool withDetails) {
  storeCombined(node, {{counts.commands, "cmd"}, {view.Consults().SeqSize(), "consult"}, {counts.features, "feat"}});
  if (withDetails) appendInvariantLines(node, view.Invariants());
}

}  // namespace tree
