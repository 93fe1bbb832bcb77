#include "jsonschema/regex.h"

#include <atomic>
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
  thread_local absl::flat_hash_map<uint64_t, std::unique_ptr<RE2>> copies;
  auto found = copies.find(serial_);
  if (found != copies.end()) return *found->second;
  if (copies.size() >= kMostCopies) copies.clear();
  auto copy = std::make_unique<RE2>(compiled_.pattern(), compiled_.options());
  return *copies.emplace(serial_, std::move(copy)).first->second;
}

}  // namespace jsonschema
