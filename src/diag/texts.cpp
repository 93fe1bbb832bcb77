#include "diag/texts.h"

#include <cstdint>
#include <mutex>
#include <stdexcept>

#include <absl/container/node_hash_set.h>

namespace diag {
namespace {

// The process's copies, each at a place of its own for as long as the process
// runs; found by their characters.
class TextPool {
 public:
  const std::string* Find(std::string_view text) {
    std::lock_guard lock(mu_);
    auto found = texts_.find(absl::string_view(text.data(), text.size()));
    if (found == texts_.end()) found = texts_.insert(std::string(text)).first;
    return &*found;
  }

 private:
  std::mutex mu_;
  absl::node_hash_set<std::string> texts_;
};

TextPool& Pool() {
  static TextPool* pool = new TextPool();  // never destroyed: texts may be read until the process ends
  return *pool;
}

}  // namespace

SharedText::SharedText(std::string_view text) {
  if (!text.empty()) text_ = Pool().Find(text);
}

const std::string& SharedText::Empty() {
  static const std::string kEmpty;
  return kEmpty;
}

void OwnText::Assign(std::string_view text) {
  if (text.empty()) {
    block_.reset();
    return;
  }
  if (text.size() >= UINT32_MAX) throw std::length_error("text too long for a finding");
  auto block = std::make_unique_for_overwrite<char[]>(sizeof(Size) + text.size() + 1);
  auto length = static_cast<Size>(text.size());
  std::memcpy(block.get(), &length, sizeof length);
  std::memcpy(block.get() + sizeof length, text.data(), text.size());
  block[sizeof length + text.size()] = '\0';
  block_ = std::move(block);
}

}  // namespace diag
