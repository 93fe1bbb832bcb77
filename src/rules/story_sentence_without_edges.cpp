/*
 * Warns about each sentence of each domain story whose edges sequence has no entries. The finding
 * names the story and the sentence's sequence number and points at the sentence's root node.
 * Stories are visited in name order and sentences in their order within the story, so findings
 * come out in that order.
 */
#include "msg/format.h"
#include "rules/catalog.h"
#include "rules/finding.h"
#include "rules/stories.h"

namespace rules {
namespace {

class StorySentenceWithoutEdgesRule final : public Rule {
 public:
  const rules::Meta& Meta() const override {
    static const rules::Meta kMeta{
        .ID = "dorv/structure/story-sentence-without-edges",
        .Severity = diag::Severity::kWarning,
        .Extension = kDomainStorytelling,
        .Description =
            "A sentence of a domain story is drawn as arrows: an actor works on a work object, hands it to another "
            "actor, asks a system. Its edges are the sentence; one without edges states no activity and leaves a gap "
            "in the story's sequence. The built-in domain-story schema already requires every sentence to have at "
            "least one edge; this rule keeps the requirement independently of the schema. It reads the story as "
            "written, so edges taken from another sentence through a YAML alias do not count.",
    };
    return kMeta;
  }

  void Check(const Context&, const model::Model& model, diag::Reporter& reporter) const override {
    for (const model::DomainStoryView& story : model.StoriesByName()) {
      for (const model::SentenceView& sentence : model::SentencesOf(story)) {
        // SeqSize counts the entries of the edges sequence as written, and any count above zero
        // passes. What the edges contain is not checked here.
        if (sentence.Edges().SeqSize() != 0) continue;
        // The finding is placed at the sentence's root node, since there is no edge to point at.
        reporter.Report(Finding(
            msg::Sprintf("domain-story %q sentence %d has no edges", model::NameText(story), SequenceNumber(sentence)),
            sentence.Root().Location()));
      }
    }
  }
};

}  // namespace

std::unique_ptr<Rule> NewStorySentenceWithoutEdgesRule() { return std::make_unique<StorySentenceWithoutEdgesRule>(); }

}  // namespace rules
