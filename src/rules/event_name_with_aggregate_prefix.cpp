/*
 * Warns about aggregate-scoped events whose name repeats their aggregate's name. Check walks
 * events in name order. It skips those whose scope names no aggregate and asks RepeatsAggregate
 * whether the name is the aggregate's name or begins with it and a hyphen. Each match is reported
 * at the event's name.
 */
#include <string>

#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/finding.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class EventNameWithAggregatePrefixRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/event-name-with-aggregate-prefix",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "An event that belongs to an aggregate is already placed by its scope, which names the aggregate, so "
            "its name should say what happened and not repeat whose event it is: `registered` on the aggregate "
            "`book` reads as a book's registration wherever it is shown, while `book-registered` says book twice. "
            "The rule warns when an event's name equals the name of its aggregate or starts with that name "
            "followed by a hyphen; a name that merely continues the aggregate's name, such as `bookkeeping-done` "
            "on `book`, is fine. Events scoped to a bounded context only have no aggregate to repeat and are never "
            "reported.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // Name order fixes the order of findings.
    for (const model::EventView& event : sortedByName(model.Events())) {
      std::string_view aggregate = event.ScopeParts().Aggregate();
      // A free-standing event, scoped to a bounded context only, has no aggregate to repeat.
      if (aggregate.empty()) continue;
      std::string_view name = model::NameText(event);
      if (!RepeatsAggregate(name, aggregate)) continue;
      std::string message = msg::Sprintf(
          "event name %q redundantly starts with its aggregate's name %q; the aggregate scope already conveys "
          "that context",
          name, aggregate);
      // The finding points at the name, the part a fix would change.
      reporter.Report(Finding(message, event.Name().Location()));
    }
  }

 private:
  // The name is the aggregate's name, or that name and a hyphen and more.
  static bool RepeatsAggregate(std::string_view name, std::string_view aggregate) {
    // A name shorter than the aggregate's cannot start with it, so past this line name is at least
    // as long as aggregate.
    if (!name.starts_with(aggregate)) return false;
    // With aggregate "book": "book" matches by size, "book-registered" has '-' at index 4, and
    // "bookkeeping-done" has 'k' there and passes. Short-circuit keeps index 4 inside the name.
    return name.size() == aggregate.size() || name[aggregate.size()] == '-';
  }
};

}  // namespace

std::unique_ptr<Rule> NewEventNameWithAggregatePrefixRule() {
  return std::make_unique<EventNameWithAggregatePrefixRule>();
}

}  // namespace rules
