#pragma once
// Typed views of the items that documents list inside themselves: named rules
// (invariants, constraints), a read model's projections and a domain service's
// functions. Like the views in views.h, each spells its keys once and reads
// through ast::Node, so an absent or odd item reads as absent.

#include "model/views.h"

namespace model {

// One item of `invariants` or `constraints`: a business rule with a name.
class NamedRuleView : public NestedView {
 public:
  using NestedView::NestedView;
  ast::Node Name() const { return field("name"); }
  ast::Node Rule() const { return field("rule"); }
};

// One item of a read model's `projections`: the source event, named like an
// event reference, and the rule that folds it into the view.
class ProjectionView : public EventReferenceView {
 public:
  using EventReferenceView::EventReferenceView;
  ast::Node Rule() const { return field("rule"); }
};

// One item of a domain service's `functions`.
class FunctionView : public NestedView {
 public:
  using NestedView::NestedView;
  ast::Node Name() const { return field("name"); }
};

}  // namespace model
