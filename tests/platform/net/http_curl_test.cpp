/*
 * Runs the client from eng::makeHttpClient against small servers on the loopback interface and
 * checks the HttpResponse that comes back. RawServer sends a fixed reply from a thread of its own,
 * while exchange() sends one request and keeps running a MainThreadQueue until the callback has
 * delivered the answer. A status of 0 marks a request without a usable answer, with the reason in
 * `error`.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/net/http_client_factory.h"
#include "platform/services/main_thread_queue.h"

namespace {

// A listener on a free loopback port that answers every connection with `reply` (or with
// nothing at all, holding the line, when `reply` is empty), until it goes.
class RawServer {
 public:
  explicit RawServer(std::string reply) : reply_(std::move(reply)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // The port was left at 0 for bind(), which makes the system pick a free one; getsockname()
    // then tells which.
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    ::listen(fd_, 8);
    // Started after listen(), so a client can connect as soon as the constructor returns.
    thread_ = std::thread([this] {
      while (!stop_) {
        int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        char buf[4096];
        (void)::recv(c, buf, sizeof buf, 0);
        // A client that gave up may have closed its end already. Without MSG_NOSIGNAL, sending to
        // it could raise SIGPIPE and end the whole test program.
        if (!reply_.empty()) (void)::send(c, reply_.data(), reply_.size(), MSG_NOSIGNAL);
        // Kept open so that a silent server makes the client meet its own timeout, not a closed
        // connection. Only this thread touches the list until it is joined, so no lock is needed.
        held_.push_back(c);
      }
    });
  }
  ~RawServer() {
    // The order matters: with stop_ set, the shutdown wakes a blocked accept(), which fails and
    // ends the loop. The held connections are closed after the join, when the thread can no longer
    // add one.
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
    for (int c : held_) ::close(c);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  std::string reply_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::vector<int> held_;
  std::thread thread_;
};

// A free port nobody listens on.
int closedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  // The address was read before the close, so the number is still valid. The socket was bound but
  // never listened, so connecting to the port is refused.
  return ntohs(a.sin_port);
}

// Sends one request and waits (a bounded few seconds) for its answer on "the main thread".
eng::HttpResponse exchange(const std::string& url, int timeoutMs = 3000) {
  // Declared before the client, so it is destroyed after it.
  eng::MainThreadQueue queue;
  auto client = eng::makeHttpClient(queue);
  std::optional<eng::HttpResponse> got;
  eng::HttpRequest r;
  r.url = url;
  r.timeoutMs = timeoutMs;
  // `got` has no lock, which relies on the callback running inside runPending() on this thread.
  client->send(r, [&](eng::HttpResponse a) { got = std::move(a); });
  // Longer than the default timeout of 3 s, so the client's own timeout gets to report first.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!got && std::chrono::steady_clock::now() < until) {
    queue.runPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(got) << "no answer came back";
  return got.value_or(eng::HttpResponse{});
}

TEST(HttpClient, AnswersAndFailuresComeBackOnTheMainThread) {
  // The body is 11 bytes with its newline, matching Content-Length. The client has to finish by
  // that count, because the server keeps the connection open.
  RawServer ok("HTTP/1.1 201 Created\r\nContent-Length: 11\r\nRetry-After: 7\r\nConnection: close\r\n\r\n{\"id\":\"x\"}\n");
  eng::HttpResponse a = exchange(ok.url() + "/v1/players");
  EXPECT_EQ(a.status, 201);
  EXPECT_EQ(a.body, "{\"id\":\"x\"}\n");
  EXPECT_EQ(a.retryAfterSeconds, 7);

  eng::HttpResponse refused = exchange("http://127.0.0.1:" + std::to_string(closedPort()));
  EXPECT_EQ(refused.status, 0);
  EXPECT_EQ(refused.error, "the server cannot be reached");

  RawServer silent("");
  eng::HttpResponse late = exchange(silent.url(), 300);
  EXPECT_EQ(late.status, 0);
  EXPECT_EQ(late.error, "no answer in time");

  RawServer garbage("this is not http at all\r\n\r\n");
  EXPECT_EQ(exchange(garbage.url()).status, 0);

  // Ten bytes over the limit, and announced truthfully in Content-Length.
  const std::string huge(eng::HttpClient::kMaxBody + 10, 'x');
  RawServer large("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(huge.size()) + "\r\n\r\n" + huge);
  eng::HttpResponse big = exchange(large.url());
  EXPECT_EQ(big.status, 0);
  EXPECT_EQ(big.error, "the answer was too large");
}

TEST(HttpClient, ARedirectIsNotFollowed) {
  // Following the redirect would put another result in place of the 302.
  RawServer moved("HTTP/1.1 302 Found\r\nLocation: http://example.org/\r\nContent-Length: 0\r\n\r\n");
  EXPECT_EQ(exchange(moved.url()).status, 302);
}

TEST(HttpClient, GoingAwayMidRequestDoesNotWaitForTheAnswer) {
  RawServer silent("");
  const auto start = std::chrono::steady_clock::now();
  {
    eng::MainThreadQueue queue;
    auto client = eng::makeHttpClient(queue);
    eng::HttpRequest r;
    r.url = silent.url();
    // A full minute, so a client that waited for its answer or its timeout would far exceed the 5
    // s allowed below.
    r.timeoutMs = 60000;
    client->send(r, [](eng::HttpResponse) {});
    // Gives the request time to get under way before the client and then the queue are destroyed.
    // The server outlives both, so it can't be what ends the connection.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
