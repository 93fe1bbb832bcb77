#pragma once
// The sink every stage of a lint run reports into. The pipeline reports into it
// from its own thread only: parse results are taken in path order and the rules
// report into buffers of their own, passed on in catalogue order once all have
// finished. The lock is for a caller that does report from several threads.

#include <mutex>
#include <vector>

#include "diag/diagnostic.h"

namespace reporter {

class Collector final : public diag::Reporter {
 public:
  Collector() = default;
  Collector(const Collector&) = delete;
  Collector& operator=(const Collector&) = delete;

  // Appends under the lock, so calls from several threads keep every diagnostic.
  void Report(diag::Diagnostic diagnostic) override;
  // Appends the whole list under the lock; into an empty collector it is taken over.
  void ReportAll(std::vector<diag::Diagnostic> list) override;

  // Every diagnostic, taken out (the collector is left empty, and the list is
  // never held twice), sorted by file, line, column and rule identifier
  // (bytewise). The sort is stable: diagnostics equal in all four keys keep the
  // order they were reported in.
  std::vector<diag::Diagnostic> TakeAll();

  // True when any diagnostic has the severity error.
  bool HasErrors() const;

 private:
  mutable std::mutex mu_;
  std::vector<diag::Diagnostic> diagnostics_;
};

// Sorts in place by the collector's order (file, line, column, rule identifier),
// keeping the relative order of equal diagnostics.
void SortDiagnostics(std::vector<diag::Diagnostic>& diagnostics);

}  // namespace reporter
