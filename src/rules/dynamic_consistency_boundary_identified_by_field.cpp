#include <algorithm>
#include <map>
#include <optional>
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

// A command bound to a dynamic consistency boundary, with its name text and its
// `data` schema's `properties`, read once for all the boundary's identifier fields.
struct TriggeringCommand {
  std::string_view Name;
  ast::Node DataProperties;
};

// (domain, bounded context, dynamic consistency boundary) of a command's scope ->
// the commands with that scope, by name in byte order.
using TriggerIndex =
    std::map<std::tuple<std::string_view, std::string_view, std::string_view>, std::vector<TriggeringCommand>>;

class DynamicConsistencyBoundaryIdentifiedByFieldRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/structure/dynamic-consistency-boundary-identified-by-field",
        .Severity = diag::Severity::kError,
        .Extension = kCore,
        .Description =
            "A dynamic consistency boundary is spanned anew for each decision, and an `identifiedBy` component "
            "with the source `command-payload` takes its value from the payload of the command that triggers the "
            "decision. Every command bound to the boundary must therefore declare that field directly under "
            "`properties` of its `data`; a command that lacks it cannot say which boundary instance it addresses. "
            "Each component is checked against each triggering command, so one component can give one finding "
            "per command, in the order of the commands' names. Only direct properties count, and a boundary that "
            "no command triggers gives no finding. The finding points at the component's `field` value. Reference "
            "resolution reports the same situation, so in a normal lint run this rule never gets to speak; it "
            "keeps the check for every caller that runs the rules on a model.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    TriggerIndex triggers = IndexTriggers(model);
    // A command's data is asked for each identifier field of its boundary.
    ast::FieldIndexes properties;
    static const std::vector<TriggeringCommand> kNone;
    for (const model::DynamicConsistencyBoundaryView& boundary : sortedByName(model.DynamicConsistencyBoundaries())) {
      std::string_view name = model::NameText(boundary);
      auto found = triggers.find({boundary.ScopeParts().Domain(), boundary.ScopeParts().BoundedContext(), name});
      const std::vector<TriggeringCommand>& commands = found == triggers.end() ? kNone : found->second;
      for (const auto& component : model::ViewsOf<model::IdentifierView>(boundary.IdentifiedBy())) {
        if (component.Source().Text() != "command-payload") continue;
        ast::Node field = component.Field();
        std::optional<std::string_view> fieldName = field.Text();
        if (!fieldName) continue;
        for (const TriggeringCommand& command : commands) {
          if (properties.HasField(command.DataProperties, *fieldName)) continue;
          reporter.Report(Finding(msg::Sprintf("DCB %q identifiedBy.field %q is not declared in command %q "
                                               "data.properties",
                                               name, *fieldName, command.Name),
                                  field.Location()));
        }
      }
    }
  }

 private:
  // Built once per check, so each boundary finds its commands without a scan.
  static TriggerIndex IndexTriggers(const model::Model& model) {
    TriggerIndex triggers;
    for (const auto& [key, command] : model.Commands()) {
      model::ScopeView scope = command.ScopeParts();
      triggers[{scope.Domain(), scope.BoundedContext(), scope.DynamicConsistencyBoundary()}].push_back(
          {model::NameText(command), model::SchemaView(command.Data()).Properties()});
    }
    // The map's key order stays among equal names, so the order is fixed.
    for (auto& [unit, commands] : triggers)
      std::stable_sort(commands.begin(), commands.end(),
                       [](const TriggeringCommand& a, const TriggeringCommand& b) { return a.Name < b.Name; });
    return triggers;
  }
};

}  // namespace

std::unique_ptr<Rule> NewDynamicConsistencyBoundaryIdentifiedByFieldRule() {
  return std::make_unique<DynamicConsistencyBoundaryIdentifiedByFieldRule>();
}

}  // namespace rules
