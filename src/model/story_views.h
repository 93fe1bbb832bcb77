#pragma once
// Typed views of the nested shapes of a domain story: its registered groups, its
// actors, its sentences with their work objects and edges, and the two ends of
// an edge. Like the document views, each is a thin wrapper over a Node with one
// accessor per key; a part that is absent or of another shape reads as absent.

#include <string_view>
#include <vector>

#include "ast/node.h"
#include "model/views.h"

namespace model {

// The keys that several story shapes share.
inline constexpr std::string_view kStoryNameKey = "name";
inline constexpr std::string_view kStoryGroupsKey = "groups";

// One item of a story's `groups`: the registration of a group.
class StoryGroupView : public NestedView {
 public:
  using NestedView::NestedView;
  ast::Node Name() const { return Under(kStoryNameKey); }
};

// One item of a story's `actors`: an actor of the whole story, declared to give
// it an annotation or group memberships.
class StoryActorView : public NestedView {
 public:
  using NestedView::NestedView;
  ast::Node Name() const { return Under(kStoryNameKey); }
  // The groups the actor claims membership in.
  ast::Node Groups() const { return Under(kStoryGroupsKey); }
};

// One item of a sentence's `workObjects`: a work object of that sentence only.
class WorkObjectView : public NestedView {
 public:
  using NestedView::NestedView;
  ast::Node Name() const { return Under(kStoryNameKey); }
  ast::Node Groups() const { return Under(kStoryGroupsKey); }
};

// The `from` or `to` of an edge: an actor of the story or a work object of the
// edge's sentence.
class EdgeEndView : public NestedView {
 public:
  using NestedView::NestedView;
  ast::Node Actor() const { return Under("actor"); }
  ast::Node WorkObject() const { return Under("workObject"); }
};

// One item of a sentence's `edges`: an arrow between two ends.
class EdgeView : public NestedView {
 public:
  using NestedView::NestedView;
  EdgeEndView From() const { return EdgeEndView(Under("from")); }
  EdgeEndView To() const { return EdgeEndView(Under("to")); }
  ast::Node Label() const { return Under("label"); }
  ast::Node Groups() const { return Under(kStoryGroupsKey); }
};

// One item of a story's `sentences`.
class SentenceView : public NestedView {
 public:
  using NestedView::NestedView;
  ast::Node SequenceNumber() const { return Under("sequenceNumber"); }
  ast::Node WorkObjects() const { return Under("workObjects"); }
  ast::Node Edges() const { return Under("edges"); }

  std::vector<WorkObjectView> WorkObjectList() const { return ViewsOf<WorkObjectView>(WorkObjects()); }
  std::vector<EdgeView> EdgeList() const { return ViewsOf<EdgeView>(Edges()); }
  // The ends of the sentence's edges, in order: each edge's `from`, then its `to`.
  std::vector<EdgeEndView> EdgeEnds() const {
    std::vector<EdgeEndView> ends;
    for (const EdgeView& edge : EdgeList()) {
      ends.push_back(edge.From());
      ends.push_back(edge.To());
    }
    return ends;
  }
};

// The items of a story's `groups`, `actors` and `sentences`, in order.
inline std::vector<StoryGroupView> StoryGroupsOf(const DomainStoryView& story) {
  return ViewsOf<StoryGroupView>(story.Groups());
}
inline std::vector<StoryActorView> StoryActorsOf(const DomainStoryView& story) {
  return ViewsOf<StoryActorView>(story.Actors());
}
inline std::vector<SentenceView> SentencesOf(const DomainStoryView& story) {
  return ViewsOf<SentenceView>(story.Sentences());
}

}  // namespace model
