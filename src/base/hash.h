#pragma once
// Hashing keys made of several texts, for the hashed indexes of the pipeline.

#include <cstddef>
#include <functional>
#include <string_view>
#include <tuple>

namespace base {

// The hash of a key of several texts, combined part by part.
template <class... Texts>
size_t HashTexts(const Texts&... texts) {
  size_t hash = 0;
  ((hash = hash * 31 + std::hash<std::string_view>()(texts)), ...);
  return hash;
}

// HashTexts of a tuple's texts, as the hasher of a hashed container.
struct TextsHash {
  template <class... Texts>
  size_t operator()(const std::tuple<Texts...>& key) const {
    return std::apply([](const Texts&... texts) { return HashTexts(texts...); }, key);
  }
};

}  // namespace base
