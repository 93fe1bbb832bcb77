#include <string_view>

#include "rules/catalog.h"
#include "rules/helpers.h"
#include "rules/relationships.h"

namespace rules {
namespace {

class orphanActorRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta meta{
        .ID = "dorv/modeling/orphan-actor",
        .Severity = diag::Severity::Warning,
        .Extension = kCore,
        .Description =
            "An actor is a role that issues commands or runs queries; the `actors` lists of commands and queries "
            "say who may do what. An actor that no command or query names has no part in the model's behaviour: "
            "its permissions are missing, or the role is no longer needed. Since `actors` holds bare names, a "
            "command or query names only the actors of its own bounded context, so an actor named only by a "
            "command of another bounded context is still reported. Scenarios of features and domain stories do not "
            "reference actors for this rule; the latter have actors of their own.",
    };
    return meta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    referenceSet named;
    for (const auto& [key, command] : model.Commands) addAll(named, command.ScopeParts(), command.Actors());
    for (const auto& [key, query] : model.Queries) addAll(named, query.ScopeParts(), query.Actors());
    reportUnreferenced(
        model.Actors,
        [&](const model::ActorView& actor) {
          return named.contains(model::ActorKey(actor.ScopeParts().Domain(), actor.ScopeParts().BoundedContext(),
                                                model::NameText(actor)));
        },
        "actor %q is not referenced by any command or query", reporter);
  }

 private:
  // The bare names of `actors`, in the referrer's own bounded context.
  static void addAll(referenceSet& named, const model::ScopeView& referrerScope, const ast::Node& actors) {
    std::string_view domain = referrerScope.Domain();
    std::string_view boundedContext = referrerScope.BoundedContext();
    for (const ast::Node& item : actors.Seq()) {
      if (std::optional<std::string_view> actor = item.Text())
        named.insert(model::ActorKey(domain, boundedContext, *actor));
    }
  }
};

}  // namespace

std::unique_ptr<Rule> newOrphanActorRule() { return std::make_unique<orphanActorRule>(); }

}  // namespace rules
