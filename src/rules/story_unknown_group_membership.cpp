/*
 * Reports, as an error, every group-membership entry of an actor, a work object or an edge that
 * names a group the story does not register. For each story in name order, Check takes the set of
 * registered group names once. It then visits every member through ForEachGroupMember and every
 * entry through ForEachMembership. The generic lambda is instantiated per member type, so the
 * MemberLabel overload chosen by the element's type describes the member in the message.
 */
#include <optional>
#include <string>
#include <string_view>

#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/finding.h"
#include "rules/stories.h"

namespace rules {
namespace {

// One end of an edge as "actor:<name>" or "workObject:<name>"; "?" when it names neither.
std::string NodeRefLabel(const model::EdgeEndView& end) {
  // The actor is tried first, so an end that has actor text is always labelled as an actor, even
  // if it also has work-object text.
  if (std::optional<std::string_view> actor = end.Actor().Text()) return msg::Sprintf("actor:%s", *actor);
  if (std::optional<std::string_view> workObject = end.WorkObject().Text())
    return msg::Sprintf("workObject:%s", *workObject);
  return "?";
}

// How a message names an element that claims memberships: an actor or a work
// object by its name; an edge by its label quoted, or its two ends when it has no label.
std::string MemberLabel(const model::StoryActorView& actor) { return msg::Sprintf("actor %q", model::NameText(actor)); }
std::string MemberLabel(const model::WorkObjectView& workObject) {
  return msg::Sprintf("work-object %q", model::NameText(workObject));
}
std::string MemberLabel(const model::EdgeView& edge) {
  std::string_view label = model::TextOf(edge.Label());
  // An edge with a non-empty label is described by that label, quoted by msg::Quote, for example a
  // label pays gives edge "pays".
  if (!label.empty()) return "edge " + msg::Quote(label);
  // Without a label, the edge is described by its two ends. For example, an edge from actor Clerk
  // to work object Invoice gives "edge actor:Clerk → workObject:Invoice", and an end naming
  // neither shows as "?".
  return msg::Sprintf("edge %s \u2192 %s", NodeRefLabel(edge.From()), NodeRefLabel(edge.To()));
}

class StoryUnknownGroupMembershipRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/structure/story-unknown-group-membership",
        .Severity = diag::Severity::kError,
        .Extension = kDomainStorytelling,
        .Description =
            "An actor, a work object or an edge joins a group by naming it in its own `groups` list, and the group "
            "itself must be registered in the story's `groups`. A membership in a group the story does not register "
            "points at nothing: the group was renamed or removed, or the entry is misspelt. The schema cannot see "
            "across the document, so this rule checks every membership entry against the registered groups, and each "
            "offending entry is reported where it stands.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    for (const model::DomainStoryView& story : model.StoriesByName()) {
      NameSet declared = model::NameTextsOf(model::StoryGroupsOf(story));
      ForEachGroupMember(story, [&](const auto& element) {
        ForEachMembership(element, [&](const ast::Node& entry, std::string_view group) {
          // Entries are checked one by one, so a member that lists the same unknown group twice
          // gets two findings, each at its own entry node.
          if (declared.contains(group)) return;
          reporter.Report(Finding(msg::Sprintf("domain-story %q %s claims membership in undeclared group %q",
                                               model::NameText(story), MemberLabel(element), group),
                                  entry.Location()));
        });
      });
    }
  }
};

}  // namespace

std::unique_ptr<Rule> NewStoryUnknownGroupMembershipRule() {
  return std::make_unique<StoryUnknownGroupMembershipRule>();
}

}  // namespace rules
