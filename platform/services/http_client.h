#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class MainThreadQueue;

// One request to a game server. Bodies are bytes (a replay, a JSON object).
struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // besides Content-Type
  std::string contentType;
  int timeoutMs = 10000;  // the whole exchange, connection included
};

// What came back. status 0: no answer at all (refused, unreachable, timed out, cut off),
// and `error` says which in a few words; otherwise the server's status and body.
struct HttpResponse {
  int status = 0;
  std::string body;
  std::string error;
  int retryAfterSeconds = 0;  // from a Retry-After header, when the server sent one
};

// Sends requests without ever holding the caller: natively on a worker thread of its own
// (libcurl), in the browser through the page's fetch. Every answer is handed to the main
// thread's queue, so `done` runs at the start of a frame like every other service event.
// Answers larger than kMaxBody are cut off and reported as no answer.
class HttpClient {
 public:
  static constexpr std::size_t kMaxBody = 4u << 20;
  virtual ~HttpClient() = default;
  virtual void send(HttpRequest request, std::function<void(HttpResponse)> done) = 0;
  // Requests sent and not yet answered.
  virtual std::size_t inFlight() const = 0;
};

// Whether a game server may be reached at `url`: https anywhere (the certificate is
// checked), plain http only on the loopback addresses (127.0.0.0/8, localhost, [::1]),
// no user or password in it, no query or fragment. `why` gets the reason when not.
bool isAllowedServerUrl(const std::string& url, std::string* why = nullptr);

// The address with the path's trailing slashes removed ("https://h/" → "https://h").
std::string trimServerUrl(std::string url);

}  // namespace eng
