#pragma once
// The update check's way to the network: one GET request through a small
// interface, so the check itself is tested with a stand-in client.

#include <chrono>
#include <cstddef>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>

#include "base/error.h"

namespace update {

struct HttpResponse {
  long Status = 0;
  // At most the number of bytes the caller asked for; a longer body is cut.
  std::string Body{};
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // GET `url` with no body and no headers of the caller's own. Reads at most
  // `maxBodyBytes` of the body. A transport failure, a refused address and a
  // request cancelled through `stop` are errors.
  virtual base::Result<HttpResponse> Get(std::string_view url, size_t maxBodyBytes, std::stop_token stop) = 0;
};

// A libcurl client: HTTPS only (redirects too), certificates verified, at most
// `totalTimeout` for connecting, sending and reading together; the process's
// proxy settings apply.
std::unique_ptr<HttpClient> NewHttpsClient(std::chrono::milliseconds totalTimeout);

}  // namespace update
