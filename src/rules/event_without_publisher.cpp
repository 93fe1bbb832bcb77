#include <optional>
#include <set>
#include <string_view>
#include <tuple>

#include "rules/catalog.h"
#include "rules/relationships.h"

namespace rules {
namespace {

class EventWithoutPublisherRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/event-without-publisher",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "Every event records the outcome of a decision, and decisions are requested by commands. An event that "
            "no command publishes appears from nowhere: the command that causes it is missing, or its `publishes` "
            "list does not name the event. The rule warns about every event that no command lists under "
            "`publishes` while being allowed to publish it: the command must lie in the event's domain and "
            "bounded context and, when it is bound to an aggregate, in the event's aggregate. A command of a "
            "dynamic consistency boundary may publish any event of its bounded context.",
    };
    return kMeta;
  }

  // Which events some command may publish, found in one pass over the commands
  // rather than a walk over a bounded context's commands per event; the same
  // test as Model::PublishersOf (same domain and bounded context, the event
  // listed under `publishes`, the command's aggregate empty or the event's).
  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    std::set<Publication> published;
    for (const auto& [key, command] : model.Commands) {
      model::ScopeView scope = command.ScopeParts();
      std::string_view domain = scope.Domain();
      std::string_view boundedContext = scope.BoundedContext();
      std::string_view aggregate = scope.Aggregate();
      for (const ast::Node& item : command.Publishes().Seq())
        if (std::optional<std::string_view> name = item.Text())
          published.emplace(domain, boundedContext, aggregate, *name);
    }
    ReportUnreferenced(
        model.Events,
        [&](const model::EventView& event) {
          std::optional<std::string_view> name = event.Name().Text();
          if (!name) return false;
          model::ScopeView scope = event.ScopeParts();
          std::string_view domain = scope.Domain();
          std::string_view boundedContext = scope.BoundedContext();
          return published.contains({domain, boundedContext, "", *name}) ||
                 published.contains({domain, boundedContext, scope.Aggregate(), *name});
        },
        "event %q is not published by any command", reporter);
  }

 private:
  // A command's domain, bounded context and aggregate (empty when none), and an
  // event name it lists under `publishes`.
  using Publication = std::tuple<std::string_view, std::string_view, std::string_view, std::string_view>;
};

}  // namespace

std::unique_ptr<Rule> NewEventWithoutPublisherRule() { return std::make_unique<EventWithoutPublisherRule>(); }

}  // namespace rules
