#include "jsonschema/regex.h"

#include <atomic>
#include <cstdint>
#include <memory>

#include <absl/container/flat_hash_map.h>

namespace jsonschema {
namespace {

RE2::Options Quiet() {
  RE2::Options options;
  options.set_log_errors(false);
  return options;
}

// More expressions than a schema set holds: a thread that has matched this
// many (a process compiling schema after schema) starts its copies afresh.
constexpr size_t kMostCopies = 64;

}  // namespace

Regex::Regex(const std::string& source) : compiled_(source, Quiet()) {
  static std::atomic<uint64_t> next{0};
  serial_ = next.fetch_add(1, std::memory_order_relaxed);
}

bool Regex::PartialMatch(std::string_view text) const {
  return RE2::PartialMatch(re2::StringPiece(text.data(), text.size()), ForThisThread());
}

const RE2& Regex::ForThisThread() const {
  // The copy matched last is asked first: most strings of a model are matched
  // against one expression, a name's.
  struct Copies {
    uint64_t LastSerial = UINT64_MAX;
    const RE2* Last = nullptr;
    absl::flat_hash_map<uint64_t, std::unique_ptr<RE2>> All;
  };
  thread_local Copies copies;
  if (copies.LastSerial == serial_) return *copies.Last;
  auto found = copies.All.find(serial_);
  if (found == copies.All.end()) {
    if (copies.All.size() >= kMostCopies) copies.All.clear();
    found = copies.All.emplace(serial_, std::make_unique<RE2>(compiled_.pattern(), compiled_.options())).first;
  }
  copies.LastSerial = serial_;
  copies.Last = found->second.get();
  return *copies.Last;
}

}  // namespace jsonschema
