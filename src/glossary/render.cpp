#include "glossary/glossary.h"
#include "msg/format.h"

namespace glossary {

namespace {

// Appends the pieces in order; one buffer for the whole text.
template <class... Pieces>
void Append(std::string& text, const Pieces&... pieces) {
  (text.append(pieces), ...);
}

}  // namespace

std::string AvoidNote(std::string_view term, std::string_view reason) {
  std::string note = msg::Sprintf("_Avoid the term %q._", term);
  if (!reason.empty()) Append(note, " ", reason);
  return note;
}

// Every block is preceded by an empty line, so the text never ends in one.
std::string Render(const Glossary& glossary) {
  std::string text = "# Glossary\n";
  for (const Section& section : glossary.Sections) {
    Append(text, "\n## ", section.BoundedContext, "\n");
    for (const Term& term : section.Terms) {
      Append(text, "\n### ", term.Term, "\n\n", term.Definition, "\n");
      if (!term.MissingTranslation.empty()) Append(text, "\n_No translation into ", term.MissingTranslation, "._\n");
      for (const Avoid& avoid : term.Avoid) Append(text, "\n", AvoidNote(avoid.Term, avoid.Reason), "\n");
    }
  }
  return text;
}

}  // namespace glossary
