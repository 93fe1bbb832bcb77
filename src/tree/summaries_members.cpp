// Summaries of the members of containers, the reactions and the extension kinds.
#include <string>

#include "model/member_views.h"
#include "msg/format.h"
#include "tree/summaries.h"
#include "tree/support.h"

namespace tree {

namespace {

// These arrows begin statistics: "→ " comes before what a command publishes or what a query reads,
// and "← " comes before the commands that publish an event.
constexpr std::string_view kRightArrow = "\u2192 ";
constexpr std::string_view kLeftArrow = "\u2190 ";

// `prefix` and the joined names, when there is at least one.
void AppendNameList(Node& node, std::string_view prefix, const std::vector<std::string_view>& names) {
  // An empty list adds no statistic at all, so the header never shows a bare arrow or a lone "by
  // ".
  if (names.empty()) return;
  node.Stats.push_back(std::string(prefix) + JoinComma(names));
}

// The text of a key whenever it is a text, also an empty one.
void AppendTextStat(Node& node, const ast::Node& value) {
  // The guard checks whether Text() reads the value as a text, not how long that text is. A value
  // it does not read that way adds nothing.
  if (std::optional<std::string_view> text = value.Text()) node.Stats.push_back(std::string(*text));
}

// Plural already gives "" for a count of 0. This guard keeps that empty string out of Stats, where
// Join would set it between separators.
void AppendCountStat(Node& node, size_t count, std::string_view label) {
  if (count > 0) node.Stats.push_back(Plural(count, label));
}

// "%d %s" with the one-item and the many-item label; nothing for none.
void AppendItemCount(Node& node, size_t count, std::string_view one, std::string_view many) {
  // For example, a count of 1 gives "1 scenario" and a count of 3 gives "3 scenarios". This
  // differs from Plural, which has no singular form.
  if (count > 0) node.Stats.push_back(msg::Sprintf("%d %s", count, count == 1 ? one : many));
}

// `label` and the schema's summary, unless the summary is empty.
void AppendSchemaLine(Node& node, std::string_view label, const ast::Node& schema) {
  // SchemaSummary is empty when `properties` is not a mapping or has no text keys. For example,
  // properties b and a give "data: {a, b}".
  std::string summary = SchemaSummary(schema);
  if (!summary.empty()) node.Lines.push_back(std::string(label) + summary);
}

void AppendConstraintLines(Node& node, const ast::Node& constraints) {
  // Each constraint that ViewsOf yields adds one line. Its name goes through %q and its rule
  // through %s, in the order the constraints appear in the document.
  for (const model::NamedRuleView& constraint : model::ViewsOf<model::NamedRuleView>(constraints)) {
    node.Lines.push_back(msg::Sprintf("constraint %q: %s", model::NameText(constraint), TextOf(constraint.Rule())));
  }
}

// The text itself, unprefixed, when it is not empty.
void AppendDescriptionLine(Node& node, const ast::Node& description) {
  std::string_view text = TextOf(description);
  if (!text.empty()) node.Lines.push_back(std::string(text));
}

// An entity's identity: from a schema field or a static value; nothing otherwise.
void AppendEntityIdentityLine(Node& node, const model::IdentifierView& identifiedBy) {
  // Only the sources "schema" and "static" produce a line. The aggregate's version in the
  // structural summaries accepts "state" and "generated" instead.
  std::string_view source = TextOf(identifiedBy.Source());
  if (source == "schema") {
    node.Lines.push_back(msg::Sprintf("identifiedBy: schema.%s", TextOf(identifiedBy.Field())));
  } else if (source == "static") {
    node.Lines.push_back(msg::Sprintf("identifiedBy: static %q", TextOf(identifiedBy.Value())));
  }
}

}  // namespace

// The statistics come in a fixed order: first what the command publishes, then its actors. A
// header might read "→ A, B · by X".
void SummarizeCommand(Node& node, const model::CommandView& view, bool withDetails) {
  AppendNameList(node, kRightArrow, TextItems(view.Publishes()));
  AppendNameList(node, "by ", TextItems(view.Actors()));
  // Only Lines depend on withDetails, so the header is the same whether or not details are drawn.
  if (!withDetails) return;
  AppendSchemaLine(node, "data: ", view.Data());
  AppendConstraintLines(node, view.Constraints());
}

void SummarizeEvent(Node& node, const model::EventView& view, const model::Model& model, bool withDetails) {
  // These names come from the whole model, not from the event's own document. They are the
  // commands Model::PublishersOf returns for this event, and any command without a text name is
  // left out.
  AppendNameList(node, kLeftArrow, FilterCommandsPublishingEvent(model, view));
  if (withDetails) AppendSchemaLine(node, "data: ", view.Data());
}

void SummarizeReadModel(Node& node, const model::ReadModelView& view, size_t features, bool withDetails) {
  size_t projections = view.Projections().SeqSize();
  // Every item of `projections` counts here. For example, two projections give "← 2 evt".
  if (projections > 0) node.Stats.push_back(msg::Sprintf("\u2190 %s", Plural(projections, "evt")));
  AppendCountStat(node, features, StatOf<model::FeatureView>());
  if (!withDetails) return;
  for (const model::ProjectionView& projection : model::ViewsOf<model::ProjectionView>(view.Projections())) {
    // The three references are joined with "/" in the order bounded context, aggregate, event, and
    // the rule follows after " - ".
    std::string source = std::string(TextOf(projection.BoundedContext())) + "/" +
                         std::string(TextOf(projection.Aggregate())) + "/" + std::string(TextOf(projection.Event()));
    node.Lines.push_back(msg::Sprintf("projects %s - %s", source, TextOf(projection.Rule())));
  }
  std::string_view paradigm = TextOf(view.Paradigm());
  if (!paradigm.empty()) node.Lines.push_back(msg::Sprintf("paradigm: %s", paradigm));
}

void SummarizeQuery(Node& node, const model::QueryView& view, bool withDetails) {
  // The statistic is added only when `readModel` reads as a text; "Orders" gives "→ Orders".
  if (std::optional<std::string_view> readModel = view.ReadModel().Text()) {
    node.Stats.push_back(std::string(kRightArrow) + std::string(*readModel));
  }
  AppendNameList(node, "by ", TextItems(view.Actors()));
  if (withDetails) AppendConstraintLines(node, view.Constraints());
}

void SummarizeEntity(Node& node, const model::EntityView& view, bool withDetails) {
  // An entity has no child groups, so its only count is its invariants, e.g. "3 inv".
  AppendCountStat(node, view.Invariants().SeqSize(), "inv");
  if (!withDetails) return;
  AppendEntityIdentityLine(node, model::IdentifierView(view.IdentifiedBy()));
  AppendSchemaLine(node, "schema: ", view.Schema());
  AppendInvariantLines(node, view.Invariants());
}

void SummarizeValueObject(Node& node, const model::ValueObjectView& view, bool withDetails) {
  AppendCountStat(node, view.Invariants().SeqSize(), "inv");
  if (!withDetails) return;
  AppendSchemaLine(node, "schema: ", view.Schema());
  AppendInvariantLines(node, view.Invariants());
}

void SummarizeDomainService(Node& node, const model::DomainServiceView& view, bool withDetails) {
  AppendCountStat(node, view.Functions().SeqSize(), "fn");
  if (!withDetails) return;
  for (const model::FunctionView& function : model::ViewsOf<model::FunctionView>(view.Functions())) {
    node.Lines.push_back("function " + std::string(model::NameText(function)));
  }
}

void SummarizeActor(Node& node, const model::ActorView& view, bool withDetails) {
  // The tag is added whatever TextOf returns, so even an empty type gives the header a tag list.
  node.Tags.push_back(std::string(TextOf(view.Type())));
  if (!withDetails) return;
  for (std::string_view responsibility : TextItems(view.Responsibilities())) {
    node.Lines.push_back("- " + std::string(responsibility));
  }
}

void SummarizeProcessManager(Node& node, const model::ProcessManagerView& view, size_t features, bool withDetails) {
  // The delivery guarantee comes before the feature count, so a header might read "<guarantee> · 2
  // <feature label>".
  AppendTextStat(node, view.DeliveryGuarantee());
  AppendCountStat(node, features, StatOf<model::FeatureView>());
  if (!withDetails) return;
  for (const model::ReactionView& reaction : view.ReactionList()) {
    std::string_view rule = TextOf(reaction.Rule());
    // A reaction with a text timer trigger is drawn as a timer line and its event trigger is not
    // read. Otherwise the event trigger's event is shown.
    if (std::optional<std::string_view> timer = reaction.TimerTrigger().Text()) {
      node.Lines.push_back(msg::Sprintf("on timer %q: %s", *timer, rule));
    } else {
      node.Lines.push_back(msg::Sprintf("on event %s: %s", TextOf(reaction.EventTrigger().Event()), rule));
    }
  }
}

void SummarizeEventHandler(Node& node, const model::EventHandlerView& view, bool withDetails) {
  AppendTextStat(node, view.DeliveryGuarantee());
  if (!withDetails) return;
  // Each handled event reference adds one line, in the order the document lists them.
  for (const model::EventReferenceView& handled : model::ViewsOf<model::EventReferenceView>(view.Handles())) {
    node.Lines.push_back("handles " + std::string(TextOf(handled.Event())));
  }
}

// Policies take no withDetails flag, so they never get detail lines.
void SummarizePolicy(Node& node, const model::PolicyView& view) { AppendTextStat(node, view.DeliveryGuarantee()); }

void SummarizeExternalSystem(Node& node, const model::ExternalSystemView& view) {
  // The direction is kept even when its text is empty, but the category below is added only when
  // it is not empty.
  AppendTextStat(node, view.Direction());
  std::string_view category = TextOf(view.Category());
  if (!category.empty()) node.Stats.push_back(std::string(category));
}

void SummarizeContextMapping(Node& node, const model::ContextMappingView& view) {
  node.Tags.push_back(std::string(TextOf(view.Type())));
}

void SummarizeFeature(Node& node, const model::FeatureView& view, bool withDetails) {
  AppendItemCount(node, view.Scenarios().SeqSize(), "scenario", "scenarios");
  if (!withDetails) return;
  AppendDescriptionLine(node, view.Description());
  for (const model::ScenarioView& scenario : model::ViewsOf<model::ScenarioView>(view.Scenarios())) {
    node.Lines.push_back("- " + std::string(model::NameText(scenario)));
  }
}

void SummarizeStory(Node& node, const model::DomainStoryView& view, bool withDetails) {
  // The three tags always come in this order, and each one only when it is a text. Two texts
  // present give "(a, b)".
  for (const ast::Node& tag : {view.PointInTime(), view.Granularity(), view.DomainPurity()}) {
    if (std::optional<std::string_view> text = tag.Text()) node.Tags.push_back(std::string(*text));
  }
  // Sentences are counted from the document because a story has no child nodes for them.
  AppendItemCount(node, view.Sentences().SeqSize(), "sentence", "sentences");
  if (withDetails) AppendDescriptionLine(node, view.Description());
}

}  // namespace tree
