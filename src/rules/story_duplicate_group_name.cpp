/*
 * Reports each repeated group name within one story's `groups` list. Check walks the stories by
 * name and passes each story's groups to ForEachRepeatedName, which keeps the first entry of a
 * name and calls back for every later one. Each finding points at the name node of the repeated
 * entry.
 */
#include <string_view>

#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/finding.h"
#include "rules/stories.h"

namespace rules {
namespace {

class StoryDuplicateGroupNameRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/structure/story-duplicate-group-name",
        .Severity = diag::Severity::kError,
        .Extension = kDomainStorytelling,
        .Description =
            "The story's `groups` list is the registry of its groups, and members claim a group by its name. Two "
            "entries of the same name make every claim of that name ambiguous and split the group's notes in two. The "
            "schema cannot demand unique names within a list of mappings, so this rule does: the first entry of a "
            "name stands, and every later entry of that name is reported.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // Names are compared within one story at a time, so two stories may each have a group of the
    // same name.
    for (const model::DomainStoryView& story : model.StoriesByName()) {
      // Two entries named Billing give one finding, at the second entry; entries with no name text
      // are skipped by the helper.
      ForEachRepeatedName(model::StoryGroupsOf(story), [&](const ast::Node& nameNode, std::string_view name) {
        reporter.Report(Finding(
            msg::Sprintf("domain-story %q declares group %q more than once in groups[]", model::NameText(story), name),
            nameNode.Location()));
      });
    }
  }
};

}  // namespace

// Each call builds a new rule instance that the caller owns.
std::unique_ptr<Rule> NewStoryDuplicateGroupNameRule() { return std::make_unique<StoryDuplicateGroupNameRule>(); }

}  // namespace rules
