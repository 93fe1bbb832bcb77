/*
 * Reports a work-object name declared more than once in the same sentence's `workObjects` list.
 * Check walks each story's sentences and runs ForEachRepeatedName on every sentence's work objects
 * separately. The finding names the story and identifies the sentence by its sequence number, and
 * points at the name node of the repeated declaration.
 */
#include <string_view>

#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/finding.h"
#include "rules/stories.h"

namespace rules {
namespace {

class StoryDuplicateWorkObjectInSentenceRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/structure/story-duplicate-work-object-in-sentence",
        .Severity = diag::Severity::kError,
        .Extension = kDomainStorytelling,
        .Description =
            "A work object belongs to the sentence that declares it, and within that sentence its name is what the "
            "edges point at. Declaring the same name twice in one sentence's `workObjects` leaves the edges pointing "
            "at two declarations with possibly different notes. The same name in two different sentences is fine: "
            "each sentence has its own instance. The first declaration of a name in a sentence stands, and every "
            "later one in that sentence is reported.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    for (const model::DomainStoryView& story : model.StoriesByName()) {
      // Each sentence gets its own call, so the set of seen names starts empty for every sentence,
      // and a name repeated across sentences is never reported.
      for (const model::SentenceView& sentence : model::SentencesOf(story)) {
        // Within one sentence, three work objects named Invoice give two findings; entries with no
        // name text are skipped by the helper.
        ForEachRepeatedName(sentence.WorkObjectList(), [&](const ast::Node& nameNode, std::string_view name) {
          // SequenceNumber prints 0 for a sentence with no integer sequence number, so such
          // sentences cannot be told apart by the message alone; the location still tells them
          // apart.
          reporter.Report(Finding(msg::Sprintf("domain-story %q sentence %d declares work-object %q more than once "
                                               "in workObjects[]",
                                               model::NameText(story), SequenceNumber(sentence), name),
                                  nameNode.Location()));
        });
      }
    }
  }
};

}  // namespace

// Each call builds a new rule instance that the caller owns.
std::unique_ptr<Rule> NewStoryDuplicateWorkObjectInSentenceRule() {
  return std::make_unique<StoryDuplicateWorkObjectInSentenceRule>();
}

}  // namespace rules
