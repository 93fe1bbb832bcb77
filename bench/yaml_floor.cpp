// bench-yaml-floor: the least any linter must do with a model: list its files,
// read each one and run libyaml's event parser to the end. Nothing is built and
// nothing is kept, so its time is the floor that `dorv lint` is measured against.
// With --threads the files are shared out among that many threads (0: one per
// core), each taking the next file when it is done with one.
//   bench-yaml-floor [--threads N] <folder>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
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

// What the threads found together; the first failure stops them all.
struct Totals {
  std::mutex Lock;
  bench::EventCounts Counts;
  size_t Files = 0;
  size_t Bytes = 0;
  std::string Failure;
};

void ParseFiles(const std::vector<std::string>& paths, std::atomic<size_t>& next, Totals& totals) {
  bench::EventCounts counts;
  size_t files = 0, bytes = 0;
  std::string text, failure;
  for (size_t i; failure.empty() && (i = next.fetch_add(1)) < paths.size();) {
    if (!bench::ReadFile(paths[i], text)) {
      failure = msg::Sprintf("cannot read %q", paths[i]);
    } else if (!bench::ParseEvents(text, counts)) {
      failure = msg::Sprintf("%q is not valid YAML", paths[i]);
    } else {
      files += 1;
      bytes += text.size();
    }
  }
  std::lock_guard<std::mutex> hold(totals.Lock);
  totals.Counts.documents += counts.documents;
  totals.Counts.events += counts.events;
  totals.Files += files;
  totals.Bytes += bytes;
  if (!failure.empty() && totals.Failure.empty()) totals.Failure = failure;
  if (!failure.empty()) next = paths.size();
}

}  // namespace

int main(int argc, char** argv) {
  size_t threads = 1;
  std::string folder;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--threads" && i + 1 < argc) {
      threads = std::strtoul(argv[++i], nullptr, 10);
      if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    } else if (folder.empty()) {
      folder = arg;
    } else {
      folder.clear();
      break;
    }
  }
  if (folder.empty()) {
    (void)base::Stderr().Write("usage: bench-yaml-floor [--threads N] <folder>\n");
    return 2;
  }
  std::error_code error;
  std::vector<std::string> paths;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (IsModelFile(*it)) paths.push_back(it->path().string());
  }
  if (error) {
    (void)base::Stderr().Write(msg::Sprintf("bench-yaml-floor: cannot list %q: %s\n", folder, error.message()));
    return 1;
  }
  std::sort(paths.begin(), paths.end());
  std::atomic<size_t> next{0};
  Totals totals;
  std::vector<std::thread> helpers;
  for (size_t i = 1; i < threads; ++i) helpers.emplace_back([&] { ParseFiles(paths, next, totals); });
  ParseFiles(paths, next, totals);
  for (std::thread& helper : helpers) helper.join();
  if (!totals.Failure.empty()) {
    (void)base::Stderr().Write(msg::Sprintf("bench-yaml-floor: %s\n", totals.Failure));
    return 1;
  }
  (void)base::Stdout().Write(msg::Sprintf("%d files, %d documents, %d events, %d bytes, %d threads\n", totals.Files,
                                          totals.Counts.documents, totals.Counts.events, totals.Bytes, threads));
  return 0;
}
