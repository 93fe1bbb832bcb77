#pragma once
// Typed views of the items that documents list inside themselves: a read model's
// projections and a domain service's functions. Named rules, the items of
// invariants and constraints, are NamedRuleView in views.h. Like the views
// there, each spells its keys once and reads through ast::Node, so an absent or
// odd item reads as absent.

#include "model/views.h"

namespace model {

// One item of a read model's `projections`: the source event, named like an
// event reference, and the rule that folds it into the view.
class ProjectionView : public EventReferenceView {
 public:
  using EventReferenceView::EventReferenceView;
  ast::Node Rule() const { return Under("rule"); }
};

// One item of a domain service's `functions`.
class FunctionView : public NestedView {
 public:
  using NestedView::NestedView;
  ast::Node Name() const { return Under("name"); }
};

}  // namespace model
