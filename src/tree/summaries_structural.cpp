// Summaries of the containers: domain, subdomain, bounded context, aggregate and
// dynamic consistency boundary.
#include <string>

#include "msg/format.h"
#include "tree/summaries.h"
#include "tree/support.h"

namespace tree {

namespace {

// Stores the combined statistic only when one of its pieces was not empty.
void storeCombined(Node& node, const std::string& combined) {
  if (!combined.empty()) node.Stats.push_back(combined);
}

void appendUbiquitousLanguageLines(Node& node, const ast::Node& terms) {
  for (const ast::Node& term : terms.Seq()) {
    node.Lines.push_back(
        msg::Sprintf("term %q: %s", TextOf(term.Field("term")), TextOf(term.Field("definition"))));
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
    node.Lines.push_back(
        msg::Sprintf("invariant %q: %s", TextOf(item.Field("name")), TextOf(item.Field("rule"))));
  }
}

void summarizeDomain(Node& node, const DomainCounts& counts) {
  std::string combined;
  AppendStat(combined, Plural(counts.subdomains, "sub"));
  AppendStat(combined, Plural(counts.boundedContexts, "bc"));
  AppendStat(combined, Plural(counts.processManagers, "pm"));
  AppendStat(combined, Plural(counts.eventHandlers, "eh"));
  AppendStat(combined, Plural(counts.policies, "pol"));
  AppendStat(combined, Plural(counts.externalSystems, "es"));
  AppendStat(combined, Plural(counts.contextMappings, "cm"));
  AppendStat(combined, Plural(counts.stories, "story"));
  storeCombined(node, combined);
}

void summarizeSubdomain(Node& node, const model::SubdomainView& view, bool withDetails) {
  node.Tags.push_back(std::string(TextOf(view.Type())));
  std::vector<std::string_view> contexts = TextItems(view.BoundedContexts());
  if (!contexts.empty()) node.Stats.push_back(JoinComma(contexts));
  if (!withDetails) return;
  std::string_view description = TextOf(view.Description());
  if (!description.empty()) node.Lines.push_back(msg::Sprintf("description: %s", description));
}

void summarizeBoundedContext(Node& node, const model::BoundedContextView& view,
                             const BoundedContextCounts& counts, bool withDetails) {
  std::string combined;
  AppendStat(combined, Plural(counts.aggregates, "agg"));
  AppendStat(combined, Plural(counts.dcbs, "dcb"));
  AppendStat(combined, Plural(counts.freeStandingEvents, "evt"));
  AppendStat(combined, Plural(counts.readModels, "rm"));
  AppendStat(combined, Plural(counts.queries, "qry"));
  AppendStat(combined, Plural(counts.entities, "ent"));
  AppendStat(combined, Plural(counts.valueObjects, "vo"));
  AppendStat(combined, Plural(counts.domainServices, "ds"));
  AppendStat(combined, Plural(counts.actors, "act"));
  storeCombined(node, combined);
  if (withDetails) appendUbiquitousLanguageLines(node, view.UbiquitousLanguage());
}

void summarizeAggregate(Node& node, const model::AggregateView& view, const AggregateCounts& counts,
                        bool withDetails) {
  std::string combined;
  AppendStat(combined, Plural(counts.commands, "cmd"));
  AppendStat(combined, Plural(counts.events, "evt"));
  AppendStat(combined, Plural(view.Invariants().SeqSize(), "inv"));
  AppendStat(combined, Plural(counts.features, "feat"));
  storeCombined(node, combined);
  if (!withDetails) return;
  appendAggregateIdentityLine(node, view.IdentifiedBy());
  appendInvariantLines(node, view.Invariants());
}

void summarizeDCB(Node& node, const model::DynamicConsistencyBoundaryView& view, const DCBCounts& counts,
                  bool withDetails) {
  std::string combined;
  AppendStat(combined, Plural(counts.commands, "cmd"));
  AppendStat(combined, Plural(view.Consults().SeqSize(), "consult"));
  AppendStat(combined, Plural(counts.features, "feat"));
  storeCombined(node, combined);
  if (withDetails) appendInvariantLines(node, view.Invariants());
}

}  // namespace tree
