#include "update/http.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// A server on the loopback interface that takes one connection and never answers,
// so the client waits until its time-out or its caller's cancellation ends it.
class SilentServer {
 public:
  explicit SilentServer(std::function<void()> onConnection = {}) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 1) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      std::abort();
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this, onConnection] {
      connection_ = ::accept(listener_, nullptr, nullptr);
      if (connection_ >= 0 && onConnection) onConnection();
    });
  }
  ~SilentServer() {
    ::shutdown(listener_, SHUT_RDWR);  // ends a pending accept
    acceptor_.join();
    if (connection_ >= 0) ::close(connection_);
    ::close(listener_);
  }

  std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/version.json"; }

 private:
  int listener_ = -1;
  int connection_ = -1;
  int port_ = 0;
  std::thread acceptor_;
};

class HttpsClientTest : public testing::Test {
 protected:
  void SetUp() override {
    // The loopback server must be reached directly, whatever proxy the machine names.
    for (const char* name : {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) ::unsetenv(name);
  }
};

TEST_F(HttpsClientTest, RefusesEveryAddressThatIsNotHttps) {
  auto client = update::NewHttpsClient(2s);
  for (const char* url : {"http://127.0.0.1:1/version.json", "file:///etc/passwd", "ftp://dorv.dev/", "dorv.dev"}) {
    base::Result<update::HttpResponse> response = client->Get(url, 4096, {});
    ASSERT_FALSE(response.ok()) << url;
    EXPECT_EQ(response.error().Message().rfind("refusing ", 0), 0u) << response.error().Message();
  }
}

TEST_F(HttpsClientTest, ACancelledRequestIsNotSent) {
  std::stop_source stop;
  stop.request_stop();
  base::Result<update::HttpResponse> response =
      update::NewHttpsClient(2s)->Get("https://127.0.0.1:1/version.json", 4096, stop.get_token());
  ASSERT_FALSE(response.ok());
  EXPECT_EQ(response.error().Message(), "request cancelled");
}

TEST_F(HttpsClientTest, GivesUpAfterTheTotalTimeOut) {
  SilentServer server;
  auto started = std::chrono::steady_clock::now();
  base::Result<update::HttpResponse> response = update::NewHttpsClient(200ms)->Get(server.Url(), 4096, {});
  EXPECT_FALSE(response.ok());
  // The server never answers: without the time-out the request would wait for good.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
}

TEST_F(HttpsClientTest, CancellationEndsAWaitingRequestAtOnce) {
  std::stop_source stop;
  SilentServer server([&stop] { stop.request_stop(); });
  auto started = std::chrono::steady_clock::now();
  base::Result<update::HttpResponse> response = update::NewHttpsClient(30s)->Get(server.Url(), 4096, stop.get_token());
  ASSERT_FALSE(response.ok());
  EXPECT_EQ(response.error().Message(), "request cancelled");
  // Well under the 30 s time-out, and well over what setting up the transfer
  // takes in a sanitizer build on a busy machine (1.5 s was seen).
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
}

}  // namespace
