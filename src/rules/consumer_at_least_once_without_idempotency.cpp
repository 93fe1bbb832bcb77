/*
 * Warns about consumers that declare at-least-once delivery but carry no `idempotency` key. One
 * template walk serves event handlers, policies and process managers alike. For each kind it
 * visits documents in name order, filters on the delivery-guarantee text and then on the presence
 * of the idempotency key. The kind word passed in is used only in the message.
 */
#include <string>

#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/finding.h"
#include "rules/helpers.h"

namespace rules {
namespace {

class ConsumerAtLeastOnceWithoutIdempotencyRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/consumer-at-least-once-without-idempotency",
        .Severity = diag::Severity::kWarning,
        .Extension = kCore,
        .Description =
            "A consumer that is delivered its events at least once will sooner or later see the same event twice. "
            "Event handlers, policies and process managers that declare `deliveryGuarantee: at-least-once` should "
            "therefore say under `idempotency` who deals with duplicates: the consumer itself, a downstream "
            "system, the infrastructure, nobody, or that the consumer is naturally idempotent. The built-in schema "
            "already requires `idempotency` together with at-least-once delivery; this rule keeps the requirement "
            "independently of the schema.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // Kinds are reported in a fixed order: event handlers, then policies, then process managers.
    // Within each kind the findings are in name order.
    ReportConsumers(model.EventHandlers(), "event-handler", reporter);
    ReportConsumers(model.Policies(), "policy", reporter);
    ReportConsumers(model.ProcessManagers(), "process-manager", reporter);
  }

 private:
  template <class View>
  static void ReportConsumers(const model::KindMap<View>& consumers, std::string_view kind, diag::Reporter& reporter) {
    for (const View& consumer : sortedByName(consumers)) {
      // An exact text match is required. A missing `deliveryGuarantee`, or any other value, skips
      // the consumer.
      if (model::TextOf(consumer.DeliveryGuarantee()) != "at-least-once") continue;
      // Presence alone is tested, so `idempotency: null` passes.
      if (consumer.Idempotency().Exists()) continue;
      // Example: a policy named notify yields the pattern with "policy" and notify filled in,
      // reported at that policy's name.
      std::string message =
          msg::Sprintf("%s %q declares deliveryGuarantee: at-least-once but has no idempotency strategy", kind,
                       model::NameText(consumer));
      reporter.Report(Finding(message, consumer.Name().Location()));
    }
  }
};

}  // namespace

// Returns a new rule object on every call.
std::unique_ptr<Rule> NewConsumerAtLeastOnceWithoutIdempotencyRule() {
  return std::make_unique<ConsumerAtLeastOnceWithoutIdempotencyRule>();
}

}  // namespace rules
