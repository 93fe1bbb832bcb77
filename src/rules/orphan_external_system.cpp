/*
 * Defines a warning rule about external systems that nothing in the model references. Check fills
 * one set of model::ExternalSystemKey keys from three sources. The first two are names in actors'
 * `backedBy` lists and the external systems of event handlers' side effects, each keyed under the
 * referrer's domain. The third is context-mapping endpoints, keyed under the endpoint's own
 * domain. The systems then go to ReportUnreferenced with a test that rebuilds each system's key
 * from its domain and name.
 */
#include <optional>
#include <string_view>

#include "rules/catalog.h"
#include "rules/relationships.h"

namespace rules {
namespace {

class OrphanExternalSystemRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/orphan-external-system",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "An external system belongs in the model because the domain talks to it. The rule warns about every "
            "external system that nothing references: no actor of its domain is `backedBy` it, no event handler of "
            "its domain calls it in a side effect, and no context mapping has it as an endpoint. Actors and event "
            "handlers name external systems by bare name within their own domain; a context-mapping endpoint "
            "names the domain itself, so an endpoint in another domain does not cover the system. An orphan "
            "external system is usually an integration whose callers are not modelled yet, or one that is no "
            "longer used.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    ReferenceSet referenced;
    for (const auto& [key, actor] : model.Actors()) {
      // Only the domain keys the entry. A backedBy name therefore covers a system of that name
      // anywhere in the actor's domain, whatever bounded context the actor sits in.
      std::string_view domain = actor.ScopeParts().Domain();
      for (const ast::Node& item : actor.BackedBy().Seq()) {
        if (std::optional<std::string_view> system = item.Text())
          referenced.insert(model::ExternalSystemKey(domain, *system));
      }
    }
    for (const auto& [key, handler] : model.EventHandlers()) {
      std::string_view domain = handler.ScopeParts().Domain();
      // A side effect whose externalSystem has no text adds nothing, so handlers without such side
      // effects leave the set unchanged.
      for (const model::SideEffectView& sideEffect : model::ViewsOf<model::SideEffectView>(handler.SideEffects())) {
        if (std::optional<std::string_view> system = sideEffect.ExternalSystem().Text())
          referenced.insert(model::ExternalSystemKey(domain, *system));
      }
    }
    for (const auto& [key, mapping] : model.ContextMappings()) {
      // Endpoints are read both under each role key of kMappingRoleKeys and from the participant
      // list. A system named by either a role endpoint or a participant is counted.
      for (std::string_view roleKey : model::kMappingRoleKeys) AddEndpoint(referenced, mapping.Endpoint(roleKey));
      for (const model::ContextMappingEndpointView& participant : mapping.ParticipantList())
        AddEndpoint(referenced, participant);
    }

    ReportUnreferenced(
        model.ExternalSystems(),
        [&](const model::ExternalSystemView& system) {
          // The key is rebuilt from the system's own domain and name text, so it matches entries
          // from any of the three sources in the same domain.
          return referenced.contains(model::ExternalSystemKey(system.ScopeParts().Domain(), model::NameText(system)));
        },
        "external-system %q is not referenced anywhere", reporter);
  }

 private:
  // An endpoint names an external system with its own domain; a bounded-context
  // endpoint names none.
  static void AddEndpoint(ReferenceSet& referenced, const model::ContextMappingEndpointView& endpoint) {
    std::optional<std::string_view> system = endpoint.ExternalSystem().Text();
    // A bounded-context endpoint has no external-system text and returns here without adding a
    // key.
    if (!system) return;
    // The endpoint's own domain text keys the entry, not the domain of a referrer. An endpoint in
    // domain Sales therefore does not cover a same-named system of domain Billing.
    referenced.insert(model::ExternalSystemKey(model::TextOf(endpoint.Domain()), *system));
  }
};

}  // namespace

std::unique_ptr<Rule> NewOrphanExternalSystemRule() { return std::make_unique<OrphanExternalSystemRule>(); }

}  // namespace rules
