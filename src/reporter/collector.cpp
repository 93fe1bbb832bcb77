#include "reporter/collector.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <stdexcept>
#include <tuple>

namespace reporter {

void Collector::Report(diag::Diagnostic diagnostic) {
  std::lock_guard lock(mu_);
  diagnostics_.push_back(std::move(diagnostic));
}

void Collector::ReportAll(std::vector<diag::Diagnostic> list) {
  std::lock_guard lock(mu_);
  diag::AppendAll(diagnostics_, std::move(list));
}

std::vector<diag::Diagnostic> Collector::TakeAll() {
  std::vector<diag::Diagnostic> taken;
  {
    std::lock_guard lock(mu_);
    taken.swap(diagnostics_);
  }
  SortDiagnostics(taken);
  return taken;
}

bool Collector::HasErrors() const {
  std::lock_guard lock(mu_);
  return std::any_of(diagnostics_.begin(), diagnostics_.end(),
                     [](const diag::Diagnostic& d) { return d.Severity == diag::Severity::kError; });
}

namespace {

// Moves each diagnostic to its place: order[i] is the position of the one that
// goes to i. Each cycle of the permutation is followed once, and `order` is
// used up as the record of the places filled.
void Permute(std::vector<diag::Diagnostic>& diagnostics, std::vector<uint32_t>& order) {
  for (uint32_t start = 0; start < order.size(); ++start) {
    if (order[start] == start) continue;
    diag::Diagnostic held = std::move(diagnostics[start]);
    uint32_t to = start;
    while (order[to] != start) {
      uint32_t from = order[to];
      diagnostics[to] = std::move(diagnostics[from]);
      order[to] = to;
      to = from;
    }
    diagnostics[to] = std::move(held);
    order[to] = to;
  }
}

}  // namespace

void SortDiagnostics(std::vector<diag::Diagnostic>& diagnostics) {
  // The positions are sorted, not the records: a stable sort of the records
  // takes room for half of them besides. A tie goes to the earlier position,
  // which keeps the order stable. Texts compare byte by byte.
  if (diagnostics.size() > UINT32_MAX) throw std::length_error("too many diagnostics to sort");
  std::vector<uint32_t> order(diagnostics.size());
  std::iota(order.begin(), order.end(), uint32_t{0});
  std::sort(order.begin(), order.end(), [&](uint32_t left, uint32_t right) {
    const diag::Diagnostic& a = diagnostics[left];
    const diag::Diagnostic& b = diagnostics[right];
    return std::tie(a.Location.File, a.Location.Line, a.Location.Column, a.RuleID, left) <
           std::tie(b.Location.File, b.Location.Line, b.Location.Column, b.RuleID, right);
  });
  Permute(diagnostics, order);
}

}  // namespace reporter
