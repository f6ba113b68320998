#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/http_client.h"
#include "platform/services/main_thread_queue.h"

namespace testsupport {

// A stand-in for the network: `answer` decides what each request gets, and the answer is
// handed to the main thread's queue as the real clients do (so it lands at the start of
// the next frame). With `hold` set, answers wait in `held` until release().
class FakeHttp : public eng::HttpClient {
 public:
  explicit FakeHttp(eng::MainThreadQueue& q) : queue_(q) {}
  std::function<eng::HttpResponse(const eng::HttpRequest&)> answer = [](const eng::HttpRequest&) {
    eng::HttpResponse r;
    r.error = "the server cannot be reached";
    return r;
  };
  std::vector<eng::HttpRequest> sent;
  bool hold = false;

  void send(eng::HttpRequest request, std::function<void(eng::HttpResponse)> done) override {
    sent.push_back(request);
    eng::HttpResponse response = answer(request);
    if (hold) {
      held_.push_back([done, response] { done(response); });
      return;
    }
    ++inFlight_;
    queue_.post([this, done, response] {
      --inFlight_;
      done(response);
    });
  }
  std::size_t inFlight() const override { return inFlight_ + held_.size(); }
  void release() {
    auto h = std::move(held_);
    held_.clear();
    for (auto& f : h) queue_.post(f);
  }
  // Requests to `path` (the part after the host), in order.
  std::size_t count(const std::string& method, const std::string& pathPrefix) const {
    std::size_t n = 0;
    for (const auto& r : sent)
      if (r.method == method && r.url.find(pathPrefix) != std::string::npos) ++n;
    return n;
  }

 private:
  eng::MainThreadQueue& queue_;
  std::deque<std::function<void()>> held_;
  std::size_t inFlight_ = 0;
};

inline eng::HttpResponse answer(int status, std::string body, std::string error = {}) {
  eng::HttpResponse r;
  r.status = status;
  r.body = std::move(body);
  r.error = std::move(error);
  return r;
}

}  // namespace testsupport
