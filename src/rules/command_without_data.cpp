/*
 * Warns about each command document with no `data` key. It uses the shared absent-key walk, so
 * reports come in name order at each command's name.
 */
#include "rules/catalog.h"
#include "rules/completeness.h"

namespace rules {
namespace {

class CommandWithoutDataRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    // Static meta, created once and returned by reference.
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/command-without-data",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "A command is a request with a payload, and the payload's shape is part of the contract between whoever "
            "issues the command and the consistency unit that handles it. Every command should therefore describe its"
            " payload as a JSON Schema under `data`, an empty object for a command that carries nothing. The built-in"
            " schema already requires `data`; this rule keeps the requirement independently of the schema.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // Any value under `data`, including an empty mapping or null, counts as present. Only a
    // command missing the key is reported.
    ReportWhereAbsent(model.Commands(), &model::CommandView::Data, "command %q has no data schema", reporter);
  }
};

}  // namespace

// Returns a new rule object on every call.
std::unique_ptr<Rule> NewCommandWithoutDataRule() { return std::make_unique<CommandWithoutDataRule>(); }

}  // namespace rules
