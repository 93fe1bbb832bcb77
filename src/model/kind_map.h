#pragma once

#include <functional>
#include <map>
#include <string>

namespace model {

// A kind map: composite key -> view, in byte order of the key. std::less<> lets
// lookups take a string_view without building a std::string.
template <class View>
using KindMap = std::map<std::string, View, std::less<>>;

}  // namespace model
