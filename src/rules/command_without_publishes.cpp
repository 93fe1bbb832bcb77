/*
 * Warns about commands whose `publishes` is not a list with at least one item. The shared
 * empty-list walk reports them in name order at each command's name.
 */
#include "rules/catalog.h"
#include "rules/completeness.h"

namespace rules {
namespace {

class CommandWithoutPublishesRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/command-without-publishes",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "In an event-sourced model a command changes nothing unless it publishes events, so every command should "
            "list under `publishes` at least one event it may emit. A command without events either does nothing or "
            "hides its effect from the model. The built-in schema already requires at least one item in `publishes`; "
            "this rule keeps the requirement independently of the schema.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // IsEmptyList reports `publishes: []`, a missing key, and a mapping or scalar in place of a
    // list alike. A single item is enough to pass.
    ReportWhereEmpty(model.Commands(), &model::CommandView::Publishes, "command %q publishes no events", reporter);
  }
};

}  // namespace

// Returns a new rule object on every call.
std::unique_ptr<Rule> NewCommandWithoutPublishesRule() { return std::make_unique<CommandWithoutPublishesRule>(); }

}  // namespace rules
