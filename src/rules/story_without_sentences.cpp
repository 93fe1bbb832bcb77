/*
 * Warns about each domain story, visited in name order, whose sentences sequence has no entries.
 * The finding is reported at the story's name.
 */
#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/finding.h"

namespace rules {
namespace {

class StoryWithoutSentencesRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/structure/story-without-sentences",
        .Severity = diag::Severity::kWarning,
        .Extension = kDomainStorytelling,
        .Description =
            "A domain story is told in sentences: each numbered sentence says who does what with which work object, "
            "and the sentences in order are the story. A story without sentences tells nothing; it is a title waiting "
            "for its content. The built-in domain-story schema already requires at least one sentence; this rule "
            "keeps the requirement independently of the schema, so that a story that reaches the rules without "
            "validation is still reported.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    for (const model::DomainStoryView& story : model.StoriesByName()) {
      // Any story with at least one sentence passes. Whether those sentences have edges is checked
      // by the story-sentence-without-edges rule.
      if (story.Sentences().SeqSize() != 0) continue;
      reporter.Report(
          Finding(msg::Sprintf("domain-story %q has no sentences", model::NameText(story)), story.Name().Location()));
    }
  }
};

}  // namespace

std::unique_ptr<Rule> NewStoryWithoutSentencesRule() { return std::make_unique<StoryWithoutSentencesRule>(); }

}  // namespace rules
