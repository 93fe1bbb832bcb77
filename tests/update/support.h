#pragma once
// Stand-ins for the world the update check looks at: a scratch cache folder, a
// scripted HTTP client, a fixed clock and a fixed time zone.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "schema/scratch.h"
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

// The scratch folder and file helpers the schema tests use.
using schema_test::ModeOf;
using schema_test::ReadText;
using schema_test::ScratchFolder;
using schema_test::UmaskGuard;
using schema_test::WriteText;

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
