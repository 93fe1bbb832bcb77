#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/finding.h"
#include "rules/helpers.h"
#include "rules/stories.h"

namespace rules {
namespace {

class storyWithoutSentencesRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta meta{
        .ID = "dorv/structure/story-without-sentences",
        .Severity = diag::Severity::Warning,
        .Extension = kDomainStorytelling,
        .Description =
            "A domain story is told in sentences: each numbered sentence says who does what with which work object, "
            "and the sentences in order are the story. A story without sentences tells nothing; it is a title waiting "
            "for its content. The built-in domain-story schema already requires at least one sentence; this rule "
            "keeps the requirement independently of the schema, so that a story that reaches the rules without "
            "validation is still reported.",
    };
    return meta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    for (const model::DomainStoryView& story : storiesByName(model)) {
      if (story.Sentences().SeqSize() != 0) continue;
      reporter.Report(
          finding(msg::Sprintf("domain-story %q has no sentences", model::NameText(story)), story.Name().Location()));
    }
  }
};

}  // namespace

std::unique_ptr<Rule> newStoryWithoutSentencesRule() { return std::make_unique<storyWithoutSentencesRule>(); }

}  // namespace rules
