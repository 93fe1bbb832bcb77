#include "diag/texts.h"

#include <array>
#include <cstdint>
#include <limits>
#include <mutex>
#include <stdexcept>

#include <absl/container/node_hash_set.h>
#include <absl/hash/hash.h>
#include <absl/strings/string_view.h>

namespace diag {
namespace {

// The process's copies, each at a place of its own for as long as the process
// runs; found by their characters. The copies are spread over shards, each
// with its own lock, by their hash: every file's path is made a copy while the
// files are parsed on all workers, and one lock would have them queue.
class TextPool {
 public:
  const std::string* Find(std::string_view text) {
    absl::string_view key(text.data(), text.size());
    // The top bits pick the shard; a shard's table reads the others.
    Shard& shard = shards_[absl::HashOf(key) >> (std::numeric_limits<size_t>::digits - kShardBits)];
    std::lock_guard lock(shard.Mu);
    auto found = shard.Texts.find(key);
    if (found == shard.Texts.end()) found = shard.Texts.insert(std::string(text)).first;
    return &*found;
  }

 private:
  static constexpr int kShardBits = 6;
  struct Shard {
    std::mutex Mu;
    absl::node_hash_set<std::string> Texts;
  };
  std::array<Shard, size_t{1} << kShardBits> shards_;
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
