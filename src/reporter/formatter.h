#pragma once
// Printers of a finished list of diagnostics. They know nothing of YAML, schemas
// or rules: they take the sorted list and write it.

#include <vector>

#include "base/error.h"
#include "base/writer.h"
#include "diag/diagnostic.h"

namespace reporter {

class Formatter {
 public:
  virtual ~Formatter() = default;
  // Writes every diagnostic in list order. A write error ends the output at once
  // and is returned unchanged; what was written stays written.
  virtual base::Status Format(base::Writer& writer, const std::vector<diag::Diagnostic>& diagnostics) const = 0;
};

// One block per diagnostic for people, optionally with ANSI styling.
class HumanFormatter final : public Formatter {
 public:
  explicit HumanFormatter(bool colors) : Colors(colors) {}
  base::Status Format(base::Writer& writer, const std::vector<diag::Diagnostic>& diagnostics) const override;

  bool Colors;
};

// An indented JSON array for machines.
class JSONFormatter final : public Formatter {
 public:
  base::Status Format(base::Writer& writer, const std::vector<diag::Diagnostic>& diagnostics) const override;
};

// "<internal>" for the zero position, else "file:line:column".
std::string LocationText(const diag::Location& location);

}  // namespace reporter
