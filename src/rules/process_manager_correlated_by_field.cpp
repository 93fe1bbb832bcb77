/*
 * Checks that, for process managers correlated by an event field, every event they consume
 * declares that field under its data's `properties`. Check walks the managers in name order and
 * skips those whose correlation source is not "event-field" or whose field has no text.
 * ConsumedEventRefs reduces the manager's consumed references to one per distinct text triple, in
 * sorted order. LookupEventByRef resolves each reference within the manager's domain. One
 * FieldIndexes value lives for the whole check and is shared by every field lookup. Findings are
 * placed at the correlation field, not at the event.
 */
#include <algorithm>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

#include "ast/field_index.h"
#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/finding.h"
#include "rules/helpers.h"

namespace rules {
namespace {

// One event reference a process manager consumes, with the texts it names.
struct Tuple {
  // The text fields are views into the model, so they stay valid only while the model lives.
  std::string_view Bc;
  std::string_view Aggregate;
  std::string_view Event;
  // This is carried along but is not part of the comparison key, so two references with equal
  // texts count as one.
  model::EventReferenceView Ref;

  // The tuple of references gives lexicographic ordering and equality over the three texts,
  // serving both the dedup set and the sort.
  auto Texts() const { return std::tie(Bc, Aggregate, Event); }
};

class ProcessManagerCorrelatedByFieldRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/structure/process-manager-correlated-by-field",
        .Severity = diag::Severity::kError,
        .Extension = kCore,
        .Description =
            "A process manager keeps one instance per correlation key, and with `correlatedBy` of the source "
            "`event-field` it reads that key from a field of every event it consumes: the events it starts on and "
            "the events its reactions wait for. Each of those events must declare the field directly under "
            "`properties` of its `data`; an event without it cannot be routed to an instance. Every consumed event "
            "is checked once, however often the process manager names it; references to events that do not exist "
            "and reactions to timers are not looked at. All findings of one process manager point at the "
            "`correlatedBy.field` value, one per event that lacks the field. Reference resolution reports the same "
            "situation, so in a normal lint run this rule never gets to speak; it keeps the check for every caller "
            "that runs the rules on a model.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // An event's data is asked by every process manager that consumes the event.
    ast::FieldIndexes properties;
    // Name order keeps the order of findings stable from run to run.
    for (const model::ProcessManagerView& manager : sortedByName(model.ProcessManagers())) {
      std::string_view domain = manager.ScopeParts().Domain();
      model::IdentifierView correlatedBy(manager.CorrelatedBy());
      // Other correlation sources name no event field, so there is nothing to check.
      if (correlatedBy.Source().Text() != "event-field") continue;
      ast::Node field = correlatedBy.Field();
      std::optional<std::string_view> fieldName = field.Text();
      // A field without text gives no name to look for, so the manager is skipped entirely.
      if (!fieldName) continue;
      for (const model::EventReferenceView& reference : ConsumedEventRefs(manager)) {
        std::optional<model::EventView> event = LookupEventByRef(model, domain, reference);
        // An event that does not resolve is not reported here. An event whose data has no
        // properties node fails the HasField test and is reported.
        if (!event || properties.HasField(model::SchemaView(event->Data()).Properties(), *fieldName)) continue;
        // Each missing event gives its own finding, but all findings of one manager share the
        // `correlatedBy.field` location.
        reporter.Report(Finding(msg::Sprintf("process-manager %q correlatedBy.field %q is not declared in event %q "
                                             "data.properties",
                                             model::NameText(manager), *fieldName, model::NameText(*event)),
                                field.Location()));
      }
    }
  }

 private:
  // The events the process manager starts on and its reactions wait for, each
  // distinct (bounded context, aggregate, event) once, in the order of those texts.
  static std::vector<model::EventReferenceView> ConsumedEventRefs(const model::ProcessManagerView& manager) {
    std::vector<Tuple> tuples;
    // Only the first reference with a given triple is kept. For example, references (B,X,E2),
    // (A,Y,E1), (B,X,E2) keep two tuples, which sort to (A,Y,E1), (B,X,E2).
    std::set<std::tuple<std::string_view, std::string_view, std::string_view>> seen;
    for (const model::EventReferenceView& candidate : manager.ConsumedEvents()) {
      Tuple consumed{model::TextOf(candidate.BoundedContext()), model::TextOf(candidate.Aggregate()),
                     model::TextOf(candidate.Event()), candidate};
      if (seen.insert(consumed.Texts()).second) tuples.push_back(consumed);
    }
    // After deduplication no two tuples compare equal, so the sort order is fully determined.
    std::sort(tuples.begin(), tuples.end(), [](const Tuple& a, const Tuple& b) { return a.Texts() < b.Texts(); });
    std::vector<model::EventReferenceView> references;
    references.reserve(tuples.size());
    for (const Tuple& consumed : tuples) references.push_back(consumed.Ref);
    return references;
  }

  // The event a reference names within the process manager's own domain; none
  // when the reference lacks a bounded context or an event.
  static std::optional<model::EventView> LookupEventByRef(const model::Model& model, std::string_view domain,
                                                          const model::EventReferenceView& reference) {
    // An empty aggregate text does not stop the lookup; only the bounded context and the event are
    // required here.
    if (model::TextOf(reference.BoundedContext()).empty() || model::TextOf(reference.Event()).empty())
      return std::nullopt;
    // The domain always comes from the process manager, so a reference cannot reach an event of
    // another domain.
    return model.LookupEventReference(domain, reference);
  }
};

}  // namespace

// Gives the caller sole ownership of a new rule value.
std::unique_ptr<Rule> NewProcessManagerCorrelatedByFieldRule() {
  return std::make_unique<ProcessManagerCorrelatedByFieldRule>();
}

}  // namespace rules
