#include <optional>
#include <string>
#include <string_view>

#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/finding.h"
#include "rules/helpers.h"
#include "rules/stories.h"

namespace rules {
namespace {

// The names of the groups the story registers in its `groups` list.
nameSet declaredGroupsInStory(const model::DomainStoryView& story) {
  nameSet groups;
  for (const ast::Node& group : story.Groups().Seq()) {
    if (std::optional<std::string_view> name = declaredName(group)) groups.insert(*name);
  }
  return groups;
}

// One end of an edge as "actor:<name>" or "workObject:<name>"; "?" when it names neither.
std::string nodeRefLabel(const ast::Node& end) {
  if (std::optional<std::string_view> actor = endActor(end)) return msg::Sprintf("actor:%s", *actor);
  if (std::optional<std::string_view> workObject = endWorkObject(end))
    return msg::Sprintf("workObject:%s", *workObject);
  return "?";
}

// How a message names an edge: its label quoted, or its two ends when it has no label.
std::string edgeLabel(const ast::Node& edge) {
  std::string_view label = textOf(edge.Field("label"));
  if (!label.empty()) return msg::Quote(label);
  return msg::Sprintf("%s \u2192 %s", nodeRefLabel(edge.Field("from")), nodeRefLabel(edge.Field("to")));
}

class storyUnknownGroupMembershipRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta meta{
        .ID = "dorv/structure/story-unknown-group-membership",
        .Severity = diag::Severity::Error,
        .Extension = kDomainStorytelling,
        .Description =
            "An actor, a work object or an edge joins a group by naming it in its own `groups` list, and the group "
            "itself must be registered in the story's `groups`. A membership in a group the story does not register "
            "points at nothing: the group was renamed or removed, or the entry is misspelt. The schema cannot see "
            "across the document, so this rule checks every membership entry against the registered groups, and each "
            "offending entry is reported where it stands.",
    };
    return meta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    for (const model::DomainStoryView& story : storiesByName(model)) {
      nameSet declared = declaredGroupsInStory(story);
      std::string_view storyName = nameText(story);
      auto check = [&](const ast::Node& element, const auto& message) {
        forEachMembership(element, [&](const ast::Node& entry, std::string_view group) {
          if (!declared.contains(group)) reporter.Report(finding(message(group), entry.Location()));
        });
      };
      for (const ast::Node& actor : story.Actors().Seq()) {
        check(actor, [&](std::string_view group) {
          return msg::Sprintf("domain-story %q actor %q claims membership in undeclared group %q", storyName,
                              textOf(actor.Field("name")), group);
        });
      }
      for (const ast::Node& sentence : story.Sentences().Seq()) {
        for (const ast::Node& workObject : sentence.Field("workObjects").Seq()) {
          check(workObject, [&](std::string_view group) {
            return msg::Sprintf("domain-story %q work-object %q claims membership in undeclared group %q", storyName,
                                textOf(workObject.Field("name")), group);
          });
        }
        for (const ast::Node& edge : sentence.Field("edges").Seq()) {
          check(edge, [&](std::string_view group) {
            return msg::Sprintf("domain-story %q edge %s claims membership in undeclared group %q", storyName,
                                edgeLabel(edge), group);
          });
        }
      }
    }
  }
};

}  // namespace

std::unique_ptr<Rule> newStoryUnknownGroupMembershipRule() {
  return std::make_unique<storyUnknownGroupMembershipRule>();
}

}  // namespace rules
