#pragma once
// Stand-ins for the world the update check looks at: a scratch cache folder, a
// scripted HTTP client, a fixed clock and a fixed time zone.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "update/cache.h"
#include "update/http.h"

namespace update_test {

using namespace std::chrono_literals;

// 2024-05-01T10:00:00Z.
inline const update::TimePoint kNoon = std::chrono::sys_days{std::chrono::year(2024) / 5 / 1} + 10h;

// Cache times are written in the local zone; tests pin it to UTC.
inline void UseUtc() {
  ::setenv("TZ", "UTC", 1);
  ::tzset();
}

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dorv-update-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

 private:
  std::string path_;
};

inline void WriteText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

inline mode_t ModeOf(const std::string& path) {
  struct stat status {};
  ::lstat(path.c_str(), &status);
  return status.st_mode & 07777;
}

// The names in a folder, sorted; empty when it does not exist.
inline std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Answers every request with one scripted result and counts the requests.
class FakeClient final : public update::HttpClient {
 public:
  static FakeClient Answering(long status, std::string body) {
    FakeClient client;
    client.response_ = update::HttpResponse{.Status = status, .Body = std::move(body)};
    return client;
  }
  static FakeClient Failing() {
    FakeClient client;
    client.response_ = base::Error("dial tcp: connection refused");
    return client;
  }

  base::Result<update::HttpResponse> Get(std::string_view url, size_t maxBodyBytes, std::stop_token) override {
    urls.emplace_back(url);
    lastLimit = maxBodyBytes;
    return response_;
  }

  std::vector<std::string> urls;
  size_t lastLimit = 0;

 private:
  FakeClient() : response_(base::Error("no answer scripted")) {}
  base::Result<update::HttpResponse> response_;
};

}  // namespace update_test
