#pragma once
// The one record every finding travels as, and the interface findings flow through.

#include <string>
#include <string_view>
#include <vector>

namespace diag {

struct Location {
  std::string File{};
  int Line = 0;
  int Column = 0;

  // No position at all; printed as "<internal>".
  bool IsZero() const { return File.empty() && Line == 0 && Column == 0; }
  friend bool operator==(const Location&, const Location&) = default;
};

// Any int is a valid Severity (static_cast from it); values outside the four
// named ones print "unknown".
enum class Severity : int {
  kError = 0,
  kWarning = 1,
  kInfo = 2,
  kHint = 3,
};

std::string_view SeverityText(Severity severity);

struct Related {
  std::string Message{};
  diag::Location Location{};
  friend bool operator==(const Related&, const Related&) = default;
};

struct Diagnostic {
  std::string RuleID{};
  diag::Severity Severity = diag::Severity::kError;
  std::string Message{};
  diag::Location Location{};
  std::vector<diag::Related> Related{};
  std::string DocumentationURL{};
  friend bool operator==(const Diagnostic&, const Diagnostic&) = default;
};

class Reporter {
 public:
  virtual ~Reporter() = default;
  virtual void Report(Diagnostic diagnostic) = 0;
};

}  // namespace diag
