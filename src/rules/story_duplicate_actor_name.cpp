/*
 * Reports each repeated actor name within one story's `actors` list. Check walks the stories by
 * name and passes each story's actors to ForEachRepeatedName, which keeps the first entry of a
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

class StoryDuplicateActorNameRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/structure/story-duplicate-actor-name",
        .Severity = diag::Severity::kError,
        .Extension = kDomainStorytelling,
        .Description =
            "An entry under a story's `actors` is one actor for the whole story, however many sentences draw it. Two "
            "entries of the same name make it unclear which annotation and which group memberships the actor has. The "
            "schema cannot demand unique names within a list of mappings, so this rule does: the first entry of a "
            "name stands, and every later entry of that name is reported.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    // Names are compared within one story at a time, so the same actor in two stories is not
    // reported.
    for (const model::DomainStoryView& story : model.StoriesByName()) {
      // Three entries named Clerk give two findings, one for the second entry and one for the
      // third; entries with no name text are skipped by the helper.
      ForEachRepeatedName(model::StoryActorsOf(story), [&](const ast::Node& nameNode, std::string_view name) {
        reporter.Report(Finding(
            msg::Sprintf("domain-story %q declares actor %q more than once in actors[]", model::NameText(story), name),
            nameNode.Location()));
      });
    }
  }
};

}  // namespace

// Each call builds a new rule instance that the caller owns.
std::unique_ptr<Rule> NewStoryDuplicateActorNameRule() { return std::make_unique<StoryDuplicateActorNameRule>(); }

}  // namespace rules
