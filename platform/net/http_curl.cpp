// The desktop's HTTP client: libcurl on one worker thread of its own.
#ifndef __EMSCRIPTEN__
#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/net/http_client_factory.h"
#include "platform/services/main_thread_queue.h"

namespace eng {
namespace {

struct Transfer {
  std::string body;
  bool tooLarge = false;
  int retryAfter = 0;
  const std::atomic<bool>* stopping = nullptr;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  if (t->body.size() + n > HttpClient::kMaxBody) {
    t->tooLarge = true;
    return 0;  // ends the transfer
  }
  t->body.append(data, n);
  return n;
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::string line(data, size * count);
  constexpr const char* kRetry = "retry-after:";
  if (line.size() > 12) {
    std::string head = line.substr(0, 12);
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (head == kRetry) {
      try {
        t->retryAfter = std::max(0, std::min(3600, std::stoi(line.substr(12))));
      } catch (...) {
      }
    }
  }
  return size * count;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

class CurlHttpClient final : public HttpClient {
 public:
  explicit CurlHttpClient(MainThreadQueue& mainThread) : mainThread_(mainThread) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    worker_ = std::thread([this] { work(); });
  }
  ~CurlHttpClient() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      queue_.clear();
    }
    wake_.notify_all();
    worker_.join();
    curl_global_cleanup();
  }

  void send(HttpRequest request, std::function<void(HttpResponse)> done) override {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back({std::move(request), std::move(done)});
      ++inFlight_;
    }
    wake_.notify_one();
  }
  std::size_t inFlight() const override { return inFlight_.load(); }

 private:
  struct Job {
    HttpRequest request;
    std::function<void(HttpResponse)> done;
  };

  void work() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_.load() || !queue_.empty(); });
        if (stopping_) return;
        job = std::move(queue_.front());
        queue_.pop_front();
      }
      HttpResponse response = perform(job.request);
      auto done = std::move(job.done);
      // The count drops when the answer is handed over, so "nothing in flight" means
      // every answer is at least waiting on the main thread's queue.
      mainThread_.post([done = std::move(done), response = std::move(response)]() mutable {
        if (done) done(std::move(response));
      });
      --inFlight_;
    }
  }

  HttpResponse perform(const HttpRequest& r) {
    HttpResponse out;
    CURL* curl = curl_easy_init();
    if (!curl) {
      out.error = "the network library could not start";
      return out;
    }
    Transfer t;
    t.stopping = &stopping_;
    curl_slist* headers = nullptr;
    if (!r.contentType.empty()) headers = curl_slist_append(headers, ("Content-Type: " + r.contentType).c_str());
    for (const auto& [k, v] : r.headers) headers = curl_slist_append(headers, (k + ": " + v).c_str());
    headers = curl_slist_append(headers, "Expect:");  // no 100-continue round trip for a replay
    curl_easy_setopt(curl, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);  // a redirect could lead anywhere: not followed
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutMs));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::min(r.timeoutMs, 5000)));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "altura/1.0");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    if (r.method == "POST" || r.method == "PUT") {
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, r.body.data());
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    }
    if (r.method != "GET" && r.method != "POST") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, r.method.c_str());

    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
      long status = 0;
      curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
      out.status = static_cast<int>(status);
      out.body = std::move(t.body);
      out.retryAfterSeconds = t.retryAfter;
    } else if (t.tooLarge) {
      out.error = "the answer was too large";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      out.error = "no answer in time";
    } else if (code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST) {
      out.error = "the server cannot be reached";
    } else if (code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CACERT_BADFILE ||
               code == CURLE_SSL_CONNECT_ERROR) {
      out.error = "the server's certificate was not accepted";
    } else {
      out.error = curl_easy_strerror(code);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return out;
  }

  MainThreadQueue& mainThread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  std::atomic<bool> stopping_{false};
  std::atomic<std::size_t> inFlight_{0};
  std::thread worker_;
};

}  // namespace

std::unique_ptr<HttpClient> makeHttpClient(MainThreadQueue& mainThread) {
  return std::make_unique<CurlHttpClient>(mainThread);
}

}  // namespace eng
#endif
