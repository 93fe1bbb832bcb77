#include "loader/loader.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "msg/format.h"

namespace loader {

namespace {

constexpr std::string_view kModelFileSuffix = ".dorv.yaml";

bool IsModelFile(std::string_view relative) {
  std::string_view name = relative.substr(relative.rfind('/') + 1);
  return name.size() >= kModelFileSuffix.size() &&
         name.compare(name.size() - kModelFileSuffix.size(), kModelFileSuffix.size(), kModelFileSuffix) == 0;
}

// What the walk's relative paths are joined to: `dir` cleaned once ("./a" and
// "a/" give "a/"), empty for a folder that cleans to ".". A relative path from
// the walk is names joined by single slashes, never "." or "..", so the prefix
// joined with it is the whole path cleaned, without cleaning every path again.
std::string PrefixOf(const std::string& dir) {
  std::string prefix = std::filesystem::path(dir).lexically_normal().string();
  if (prefix == ".") return "";
  if (prefix.back() != '/') prefix += '/';
  return prefix;
}

}  // namespace

base::Result<std::vector<std::string>> Walk(const std::string& dir, fs::FileSystem& files) {
  base::Result<fs::EntryType> type = files.TypeOf(dir, fs::Links::kFollow);
  if (!type.ok()) return msg::Errorf("cannot access %q: %s", dir, fs::ErrorText(fs::ErrorNumber(type.error())));
  if (*type != fs::EntryType::kFolder) return msg::Errorf("%q is not a directory", dir);

  const std::string prefix = PrefixOf(dir);
  std::vector<std::string> paths;
  base::Status walked = files.Walk(dir, [&](const std::string& relative, fs::EntryType type) {
    if (type != fs::EntryType::kFolder && IsModelFile(relative)) paths.push_back(prefix + relative);
    return base::Status::Ok();
  });
  if (!walked.ok()) return walked.error();
  if (paths.empty()) return msg::Errorf("no dorv files found");
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace loader
