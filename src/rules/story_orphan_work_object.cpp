/*
 * Warns about work objects declared in a sentence that no edge of that same sentence names. Unlike
 * the actor check, the lookup set is built per sentence. For each story in name order and each of
 * its sentences, WorkObjectsDrawnIn collects the work-object names at that sentence's edge ends.
 * Every declared work object of the sentence whose name text is absent is then reported with the
 * story name and the sentence's sequence number.
 */
#include <optional>
#include <string_view>

#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/finding.h"
#include "rules/stories.h"

namespace rules {
namespace {

// The work objects that the ends of one sentence's own edges name.
NameSet WorkObjectsDrawnIn(const model::SentenceView& sentence) {
  NameSet workObjects;
  for (const model::EdgeEndView& end : sentence.EdgeEnds()) {
    // Only the work-object side of each end is read, so an actor end with the same name does not
    // cover the declaration.
    if (std::optional<std::string_view> workObject = end.WorkObject().Text()) workObjects.insert(*workObject);
  }
  return workObjects;
}

class StoryOrphanWorkObjectRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/modeling/story-orphan-work-object",
        .Severity = diag::Severity::kWarning,
        .Extension = kDomainStorytelling,
        .Description =
            "Work objects of a domain story belong to one sentence: the same name in another sentence is another "
            "instance with notes of its own. A work object declared under a sentence's `workObjects` should therefore "
            "appear at the end of at least one edge of that same sentence; otherwise the declaration describes "
            "something the sentence never draws. Edges of other sentences do not count, and edges taken from another "
            "sentence through a YAML alias are not seen, since the rule reads the story as written.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    for (const model::DomainStoryView& story : model.StoriesByName()) {
      for (const model::SentenceView& sentence : model::SentencesOf(story)) {
        // The set is rebuilt for every sentence, so an edge in sentence 2 naming "Order" does not
        // cover an "Order" declared in sentence 1.
        NameSet drawn = WorkObjectsDrawnIn(sentence);
        for (const model::WorkObjectView& workObject : sentence.WorkObjectList()) {
          std::optional<std::string_view> name = workObject.Name().Text();
          // A declaration without name text is skipped rather than reported.
          if (!name || drawn.contains(*name)) continue;
          reporter.Report(
              Finding(msg::Sprintf("domain-story %q sentence %d declares work-object %q but no edge in that sentence "
                                   "references it",
                                   model::NameText(story), SequenceNumber(sentence), *name),
                      workObject.Name().Location()));
        }
      }
    }
  }
};

}  // namespace

std::unique_ptr<Rule> NewStoryOrphanWorkObjectRule() { return std::make_unique<StoryOrphanWorkObjectRule>(); }

}  // namespace rules
