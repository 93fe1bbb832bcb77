/*
 * Warns about groups registered in a story's `groups` list that no member claims. For each story
 * in name order, ReferencedGroupsInStory uses ForEachGroupMember and ForEachMembership to collect
 * every group name that an actor, a work object or an edge lists. Check then reports each
 * registered group whose name text is missing from that set, at the group's name.
 */
#include <optional>
#include <string_view>

#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/finding.h"
#include "rules/stories.h"

namespace rules {
namespace {

// The groups that actors, and in every sentence work objects and edges, claim.
NameSet ReferencedGroupsInStory(const model::DomainStoryView& story) {
  NameSet groups;
  ForEachGroupMember(story, [&groups](const auto& element) {
    // The membership entry node is ignored here, because only the group text is needed for the
    // lookup. Duplicate claims collapse into one set entry.
    ForEachMembership(element, [&groups](const ast::Node&, std::string_view group) { groups.insert(group); });
  });
  return groups;
}

class StoryOrphanGroupRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/story-orphan-group",
        .Severity = diag::Severity::kWarning,
        .Extension = kDomainStorytelling,
        .Description =
            "Groups of a domain story gather actors, work objects and edges into a named area, such as a department "
            "or a subdomain discovered along the way. The story's `groups` list only registers a group; its members "
            "claim it themselves through their own `groups` lists. A registered group that no actor, work object or "
            "edge claims draws an empty area: its members were never assigned, or they name the group differently.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    for (const model::DomainStoryView& story : model.StoriesByName()) {
      NameSet claimed = ReferencedGroupsInStory(story);
      for (const model::StoryGroupView& group : model::StoryGroupsOf(story)) {
        std::optional<std::string_view> name = group.Name().Text();
        // A registered group with no name text is skipped. A group counts as claimed as soon as
        // one member of any kind lists it.
        if (!name || claimed.contains(*name)) continue;
        reporter.Report(Finding(msg::Sprintf("domain-story %q declares group %q but no actor, work-object, or edge "
                                             "claims it as membership",
                                             model::NameText(story), *name),
                                group.Name().Location()));
      }
    }
  }
};

}  // namespace

std::unique_ptr<Rule> NewStoryOrphanGroupRule() { return std::make_unique<StoryOrphanGroupRule>(); }

}  // namespace rules
