#pragma once
// The ubiquitous language of a model's bounded contexts: which contexts a model
// path selects, which of their terms are usable (optionally in a requested
// language), and the Markdown text `dorv glossary` prints.

#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "model/model.h"

namespace glossary {

// A rejected term listed under a kept one.
struct Avoid {
  std::string Term = {};
  std::string Reason = {};  // may be empty
};

// A kept entry of a context's ubiquitous language (the member names match the
// types on purpose; inside the record, qualify the types).
struct Term {
  std::string Term = {};
  std::string Definition = {};
  std::vector<glossary::Avoid> Avoid = {};
  // The requested language when the entry has no translation into it, else empty.
  std::string MissingTranslation = {};
};

// One bounded context with at least one kept term; terms in byte order.
struct Section {
  std::string BoundedContext = {};
  std::vector<Term> Terms = {};
};

struct Glossary {
  std::vector<Section> Sections = {};
};

// Selects the bounded contexts named by the model-path segments (none: all of
// them; a domain; a domain and one of its bounded contexts) and collects their
// terms, translated into `language` where a context is written in another one.
// An empty language means each context's own. Fails when a segment names nothing.
base::Result<Glossary> Build(const model::Model& model, const std::vector<std::string>& segments,
                             std::string_view language);

// The glossary as Markdown, every line ended by "\n"; without sections only the
// heading line. Nothing is escaped for Markdown.
std::string Render(const Glossary& glossary);

// The note for one rejected term: "_Avoid the term %q._", then a blank and the
// reason when there is one.
std::string AvoidNote(std::string_view term, std::string_view reason);

// The text without Unicode white space at either end.
std::string_view TrimSpace(std::string_view text);

}  // namespace glossary
