#include "reporter/collector.h"

#include <algorithm>
#include <tuple>

namespace reporter {

void Collector::Report(diag::Diagnostic diagnostic) {
  std::lock_guard lock(mu_);
  diagnostics_.push_back(std::move(diagnostic));
}

std::vector<diag::Diagnostic> Collector::All() const {
  std::vector<diag::Diagnostic> copy;
  {
    std::lock_guard lock(mu_);
    copy = diagnostics_;
  }
  SortDiagnostics(copy);
  return copy;
}

bool Collector::HasErrors() const {
  std::lock_guard lock(mu_);
  return std::any_of(diagnostics_.begin(), diagnostics_.end(),
                     [](const diag::Diagnostic& d) { return d.Severity == diag::Severity::kError; });
}

Collector NewCollector() { return Collector(); }

void SortDiagnostics(std::vector<diag::Diagnostic>& diagnostics) {
  // std::string compares through char_traits<char>, which is memcmp: byte order.
  std::stable_sort(diagnostics.begin(), diagnostics.end(), [](const diag::Diagnostic& a, const diag::Diagnostic& b) {
    return std::tie(a.Location.File, a.Location.Line, a.Location.Column, a.RuleID) <
           std::tie(b.Location.File, b.Location.Line, b.Location.Column, b.RuleID);
  });
}

}  // namespace reporter
