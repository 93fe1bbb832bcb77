#pragma once
// The YAML node tree as written: built from libyaml's events, owned by its
// document, never changed after reading. Aliases stay alias nodes and merge keys
// stay ordinary pairs; following them is the decoder's job.

#include <deque>
#include <string>
#include <vector>

namespace yaml {

enum class NodeType { Document, Mapping, Sequence, Scalar, Alias };

enum class ScalarStyle { Plain, SingleQuoted, DoubleQuoted, Literal, Folded };

struct RawNode {
  NodeType type = NodeType::Scalar;
  ScalarStyle style = ScalarStyle::Plain;
  // The resolved tag in its short form ("!!str", "!!int", "!!map", ...). Plain
  // scalars get the YAML 1.2 core-schema tag their text matches, quoted and block
  // scalars "!!str"; an explicit tag in the document wins.
  std::string tag;
  // The scalar's text; for an alias, the name of the anchor it refers to.
  std::string value;
  // The anchor this node defines, empty when none.
  std::string anchor;
  // Alias: the node its anchor names (the latest definition before it).
  const RawNode* target = nullptr;
  int line = 0;    // 1-based
  int column = 0;  // 1-based
  // Document: its one root (none for an empty stream part); sequence: the items;
  // mapping: key, value, key, value, ... in document order.
  std::vector<const RawNode*> children;
};

// One YAML document: owns every node of its tree. Nodes never move once made.
class Document {
 public:
  Document() = default;
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // The document node, or null for a document without nodes.
  const RawNode* Root() const { return root_; }
  void SetRoot(const RawNode* root) { root_ = root; }
  RawNode* NewNode() { return &nodes_.emplace_back(); }

 private:
  std::deque<RawNode> nodes_;
  const RawNode* root_ = nullptr;
};

}  // namespace yaml
