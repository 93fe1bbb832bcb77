/*
 * Warns about actors declared under a domain story's `actors` list that no edge end names. For
 * each story in name order, Check first gathers the names of the actors at every edge end across
 * all the story's sentences. It then walks the declared actors and reports each one whose name
 * text is not in that set, at the location of that name. The set is built once per story, so each
 * declared actor costs one lookup.
 */
#include <optional>
#include <string_view>

#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/finding.h"
#include "rules/stories.h"

namespace rules {
namespace {

// The actors that the ends of the story's edges name, in every sentence.
NameSet ReferencedActorsInStory(const model::DomainStoryView& story) {
  NameSet actors;
  for (const model::SentenceView& sentence : model::SentencesOf(story)) {
    for (const model::EdgeEndView& end : sentence.EdgeEnds()) {
      // Only the actor side of an end is read, so an end that names a work object of the same name
      // does not cover a declared actor. Ends without actor text add nothing.
      if (std::optional<std::string_view> actor = end.Actor().Text()) actors.insert(*actor);
    }
  }
  return actors;
}

class StoryOrphanActorRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/story-orphan-actor",
        .Severity = diag::Severity::kWarning,
        .Extension = kDomainStorytelling,
        .Description =
            "Actors of a domain story are story-wide: an entry under `actors` gives an actor an annotation or group "
            "memberships, and the edges of the sentences put it to work. An actor that is declared but that no edge "
            "names, neither as the start nor as the end of an arrow, takes no part in the story: it was left behind "
            "when the story changed, or its name is misspelt in the declaration or in the edges. Actors that edges "
            "name without a declaration are fine, and an edge end that names a work object never stands for an actor "
            "of the same name.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    for (const model::DomainStoryView& story : model.StoriesByName()) {
      NameSet referenced = ReferencedActorsInStory(story);
      for (const model::StoryActorView& actor : model::StoryActorsOf(story)) {
        std::optional<std::string_view> name = actor.Name().Text();
        // A declared actor with no name text cannot be matched and is skipped, not reported.
        // Actors that edges name but that are never declared are never reported, because only
        // declarations are iterated.
        if (!name || referenced.contains(*name)) continue;
        reporter.Report(Finding(
            msg::Sprintf("domain-story %q declares actor %q but no edge references it", model::NameText(story), *name),
            actor.Name().Location()));
      }
    }
  }
};

}  // namespace

std::unique_ptr<Rule> NewStoryOrphanActorRule() { return std::make_unique<StoryOrphanActorRule>(); }

}  // namespace rules
