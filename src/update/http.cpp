/*
 * Performs one HTTPS GET with libcurl, driven through a multi handle so that a cancel by the
 * caller can wake the wait. Get builds an easy handle, configures it and adds it to a multi
 * handle. It then loops on perform and poll until the transfer ends, collecting the body through
 * AppendBody into a capped buffer. The handles and the stop callback are local objects, and their
 * destruction order takes the easy handle out of the multi handle before either is freed.
 */
#include "update/http.h"

#include <curl/curl.h>

#include <mutex>

#include "msg/format.h"

namespace update {

namespace {

constexpr long kMaxRedirects = 5;

void InitCurlOnce() {
  static std::once_flag once;
  // call_once runs the global libcurl setup a single time, even when several threads make
  // requests.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The body so far; once it is full the transfer stops, which is no failure.
struct BodyBuffer {
  std::string Bytes;
  size_t Limit = 0;
  bool Cut = false;
};

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<BodyBuffer*>(user);
  size_t length = size * count;
  // Limit never falls below the stored size, since at most room bytes are ever appended.
  size_t room = body->Limit - body->Bytes.size();
  if (length > room) {
    body->Bytes.append(data, room);
    body->Cut = true;
    // Returning fewer bytes than were given makes libcurl stop with CURLE_WRITE_ERROR, which Get
    // accepts when Cut is set.
    return 0;  // ends the transfer
  }
  body->Bytes.append(data, length);
  return length;
}

struct EasyHandle {
  CURL* Handle = curl_easy_init();
  ~EasyHandle() {
    if (Handle) curl_easy_cleanup(Handle);
  }
};

// Owns the multi handle and takes the easy one out of it before either goes.
struct MultiHandle {
  CURLM* Handle = curl_multi_init();
  CURL* Easy = nullptr;
  ~MultiHandle() {
    if (Handle && Easy) curl_multi_remove_handle(Handle, Easy);
    if (Handle) curl_multi_cleanup(Handle);
  }
};

bool StartsWithHttps(std::string_view url) { return url.substr(0, 8) == "https://"; }

class CurlClient final : public HttpClient {
 public:
  explicit CurlClient(std::chrono::milliseconds totalTimeout) : totalTimeout_(totalTimeout) {}

  base::Result<HttpResponse> Get(std::string_view url, size_t maxBodyBytes, std::stop_token stop) override {
    if (!StartsWithHttps(url)) return msg::Errorf("refusing %q: not an https address", url);
    if (stop.stop_requested()) return msg::Errorf("request cancelled");
    InitCurlOnce();

    EasyHandle easy;
    // Declared after easy so that it is destroyed first, which removes the easy handle before
    // curl_easy_cleanup runs.
    MultiHandle multi;
    if (!easy.Handle || !multi.Handle) return msg::Errorf("cannot start a request");
    BodyBuffer body{.Bytes = {}, .Limit = maxBodyBytes, .Cut = false};
    char errorText[CURL_ERROR_SIZE] = "";
    std::string address(url);
    Configure(easy.Handle, address, body, errorText);

    if (curl_multi_add_handle(multi.Handle, easy.Handle) != CURLM_OK) return msg::Errorf("cannot start a request");
    // Set only after a successful add, so the destructor never removes a handle that was not
    // added.
    multi.Easy = easy.Handle;
    // Wakes the wait below at once when the caller cancels.
    std::stop_callback wakeOnStop(stop, [&multi] { curl_multi_wakeup(multi.Handle); });

    CURLcode result = CURLE_OK;
    for (int running = 1; running > 0;) {
      if (stop.stop_requested()) return msg::Errorf("request cancelled");
      if (curl_multi_perform(multi.Handle, &running) != CURLM_OK) return msg::Errorf("request failed");
      // Waits up to a second for activity; curl_multi_wakeup from the stop callback ends the wait
      // early.
      if (running > 0 && curl_multi_poll(multi.Handle, nullptr, 0, 1000, nullptr) != CURLM_OK) {
        return msg::Errorf("request failed");
      }
    }
    int queued = 0;
    // The DONE message carries the transfer's own result, which the return code of perform does
    // not report.
    while (CURLMsg* message = curl_multi_info_read(multi.Handle, &queued)) {
      if (message->msg == CURLMSG_DONE) result = message->data.result;
    }

    // A write error caused by the full buffer means a cut body, not a failure.
    if (result != CURLE_OK && !(result == CURLE_WRITE_ERROR && body.Cut)) {
      return msg::Errorf("get %s: %s", address, errorText[0] ? errorText : curl_easy_strerror(result));
    }
    HttpResponse response;
    curl_easy_getinfo(easy.Handle, CURLINFO_RESPONSE_CODE, &response.Status);
    response.Body = std::move(body.Bytes);
    return response;
  }

 private:
  void Configure(CURL* handle, const std::string& address, BodyBuffer& body, char* errorText) const {
    curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(totalTimeout_.count()));
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
  }

  std::chrono::milliseconds totalTimeout_;
};

}  // namespace

std::unique_ptr<HttpClient> NewHttpsClient(std::chrono::milliseconds totalTimeout) {
  return std::make_unique<CurlClient>(totalTimeout);
}

}  // namespace update
