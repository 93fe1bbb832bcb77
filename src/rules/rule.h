#pragma once
// What a lint rule is: a stateless value that describes itself (Meta) and checks
// a resolved model, reporting its findings through a Reporter.

#include <string>
#include <string_view>
#include <utility>

#include "diag/diagnostic.h"
#include "diag/ids.h"
#include "model/model.h"

namespace rules {

// What a run hands down to every rule. It carries nothing and cancels nothing; no
// rule reads it. It is the seam where a deadline or cancellation would go.
struct Context {};

// Extension names; a core rule has the empty one. The extension only selects the
// documentation path of a rule; it does not decide whether the rule runs.
inline constexpr char kCore[] = "";
inline constexpr char kDomainStorytelling[] = "domain-storytelling";
inline constexpr char kGivenWhenThen[] = "given-when-then";

// A rule's constant description.
struct Meta {
  // "dorv/<category>/<name>", the name in lower kebab case.
  std::string ID{};
  // Error or warning; no rule uses info or hint.
  diag::Severity Severity = diag::Severity::kError;
  // kCore, kDomainStorytelling or kGivenWhenThen.
  std::string Extension{};
  // The rule's entry on the documentation site; the program never prints it.
  std::string Description{};

  // The category and name of an identifier of exactly three "/"-separated parts;
  // two empty texts for any other identifier.
  std::pair<std::string_view, std::string_view> SplitId() const { return diag::SplitID(ID); }
  std::string_view Category() const { return SplitId().first; }
  std::string_view Name() const { return SplitId().second; }
  // "<category>-<name>", such as "structure-ambiguous-name"; "-" for a malformed identifier.
  std::string Anchor() const { return diag::Anchor(ID); }
  // The rule's entry on the documentation site: the core rule list, or the
  // extension's own list, then "#" and the anchor.
  std::string DocumentationURL() const { return diag::DocumentationURL(ID, Extension); }
};

// Every rule is an empty record implementing this; one value of each is made for
// the catalogue, and all of them run at once over one shared, read-only model.
// Check must not fault on any model: read it only through the total operations of
// ast::Node and the views. Each finding sets only Message, Location and Related;
// the runner stamps the rule's identifier, severity and link on it.
class Rule {
 public:
  virtual ~Rule() = default;
  virtual void Check(const Context& context, const model::Model& model, diag::Reporter& reporter) const = 0;
  // One constant per rule, built once.
  virtual const rules::Meta& Meta() const = 0;
};

}  // namespace rules
