// bench-yaml-floor: the least any linter must do with a model: list its files,
// read each one and run libyaml's event parser to the end. Nothing is built and
// nothing is kept, so its time is the floor that `dorv lint` is measured against.
//   bench-yaml-floor <folder>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/writer.h"
#include "bench/floor.h"
#include "msg/format.h"

namespace {

constexpr std::string_view kSuffix = ".dorv.yaml";

bool IsModelFile(const std::filesystem::directory_entry& entry) {
  std::string name = entry.path().filename().string();
  return !entry.is_directory() && name.size() >= kSuffix.size() &&
         name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    (void)base::Stderr().Write("usage: bench-yaml-floor <folder>\n");
    return 2;
  }
  std::error_code error;
  std::vector<std::string> paths;
  for (auto it = std::filesystem::recursive_directory_iterator(argv[1], error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (IsModelFile(*it)) paths.push_back(it->path().string());
  }
  if (error) {
    (void)base::Stderr().Write(msg::Sprintf("bench-yaml-floor: cannot list %q: %s\n", argv[1], error.message()));
    return 1;
  }
  std::sort(paths.begin(), paths.end());
  bench::EventCounts counts;
  size_t files = 0;
  size_t bytes = 0;
  for (const std::string& path : paths) {
    std::string text;
    if (!bench::ReadFile(path, text)) {
      (void)base::Stderr().Write(msg::Sprintf("bench-yaml-floor: cannot read %q\n", path));
      return 1;
    }
    if (!bench::ParseEvents(text, counts)) {
      (void)base::Stderr().Write(msg::Sprintf("bench-yaml-floor: %q is not valid YAML\n", path));
      return 1;
    }
    files += 1;
    bytes += text.size();
  }
  (void)base::Stdout().Write(
      msg::Sprintf("%d files, %d documents, %d events, %d bytes\n", files, counts.documents, counts.events, bytes));
  return 0;
}
