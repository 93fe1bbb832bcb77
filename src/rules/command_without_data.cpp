#include "rules/catalog.h"
#include "rules/completeness.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class commandWithoutDataRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta meta{
        .ID = "dorv/modeling/command-without-data",
        .Severity = diag::Severity::Warning,
        .Extension = kCore,
        .Description =
            "A command is a request with a payload, and the payload's shape is part of the contract between whoever "
            "issues the command and the consistency unit that handles it. Every command should therefore describe its"
            " payload as a JSON Schema under `data`, an empty object for a command that carries nothing. The built-in"
            " schema already requires `data`; this rule keeps the requirement independently of the schema.",
    };
    return meta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    reportWhereAbsent(model.Commands, &model::CommandView::Data, "command %q has no data schema", reporter);
  }
};

}  // namespace

std::unique_ptr<Rule> newCommandWithoutDataRule() { return std::make_unique<commandWithoutDataRule>(); }

}  // namespace rules
