// The desktop's HTTP client: libcurl on one worker thread of its own. The library (and the
// two dozen it loads in turn: TLS, Kerberos, LDAP, SSH...) is loaded by that thread on its
// first request, not at start, where loading it took a good part of the time to the first
// frame.
#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#include <dlfcn.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/net/http_client_factory.h"
#include "platform/services/main_thread_queue.h"

namespace eng {
namespace {

// libcurl's functions this client calls, found in the library once it is loaded.
struct Curl {
  CURLcode (*globalInit)(long);
  void (*globalCleanup)();
  CURL* (*easyInit)();
  CURLcode (*easySetopt)(CURL*, CURLoption, ...);
  CURLcode (*easyPerform)(CURL*);
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
  const char* (*easyStrerror)(CURLcode);
  void (*easyCleanup)(CURL*);
  curl_slist* (*slistAppend)(curl_slist*, const char*);
  void (*slistFreeAll)(curl_slist*);
  void* library = nullptr;

  // False (and logged once by the caller) when the library or one of its functions is missing.
  bool load() {
    // RTLD_NOW resolves every symbol here, so a broken library fails at load and not in the middle
    // of a transfer; RTLD_LOCAL keeps its symbols out of later lookups by other libraries.
    library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) return false;
    // The chain stops at the first missing function, and globalInit is called only once all the
    // pointers are set.
    const bool found = find(globalInit, "curl_global_init") && find(globalCleanup, "curl_global_cleanup") &&
                       find(easyInit, "curl_easy_init") && find(easySetopt, "curl_easy_setopt") &&
                       find(easyPerform, "curl_easy_perform") && find(easyGetinfo, "curl_easy_getinfo") &&
                       find(easyStrerror, "curl_easy_strerror") && find(easyCleanup, "curl_easy_cleanup") &&
                       find(slistAppend, "curl_slist_append") && find(slistFreeAll, "curl_slist_free_all");
    if (!found || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      dlclose(library);
      library = nullptr;
      return false;
    }
    return true;
  }
  void unload() {
    if (!library) return;
    globalCleanup();
    // Left mapped: the TLS libraries it loaded keep handlers registered with the C library.
    library = nullptr;
  }

 private:
  // F is deduced from the field, so each pointer gets its declared type; dlsym itself checks only
  // the name, not the signature.
  template <class F>
  bool find(F& f, const char* name) {
    f = reinterpret_cast<F>(dlsym(library, name));
    return f != nullptr;
  }
};

// What one request's callbacks share with perform(). It lives on perform()'s stack, which is
// enough because libcurl calls them only from within easyPerform, on the worker thread.
struct Transfer {
  std::string body;
  bool tooLarge = false;
  int retryAfter = 0;
  const std::atomic<bool>* stopping = nullptr;
};

// libcurl may call this many times per answer, so the limit is checked against the running total
// before appending; a body of exactly kMaxBody still passes.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  if (t->body.size() + n > HttpClient::kMaxBody) {
    // libcurl reports the cut-off as a plain write error; this flag lets perform() name the real
    // cause.
    t->tooLarge = true;
    return 0;  // ends the transfer
  }
  t->body.append(data, n);
  return n;
}

// Called once per header line. Names are matched without regard to case, since HTTP/2 sends them
// in lowercase.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::string line(data, size * count);
  constexpr const char* kRetry = "retry-after:";
  if (line.size() > 12) {
    std::string head = line.substr(0, 12);
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (head == kRetry) {
      try {
        // Seconds are held to 0..3600: " 120" gives 120 and "7200" gives 3600. The header may also
        // carry a date such as "Wed, 21 Oct", on which stoi throws, and retryAfter stays as it
        // was.
        t->retryAfter = std::max(0, std::min(3600, std::stoi(line.substr(12))));
      } catch (...) {
      }
    }
  }
  // Returning any other count would make libcurl fail the transfer.
  return size * count;
}

// A nonzero result aborts the transfer, so the destructor need not wait out a request's whole
// timeout.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

// send() queues a job from the caller's thread, the worker takes jobs one at a time in order and
// performs each, and the answer travels back as a closure posted to the main thread's queue. A
// slow request therefore holds up those behind it, but not the caller.
class CurlHttpClient final : public HttpClient {
 public:
  explicit CurlHttpClient(MainThreadQueue& mainThread) : mainThread_(mainThread) {
    worker_ = std::thread([this] { work(); });
  }
  ~CurlHttpClient() override {
    {
      std::lock_guard lock(mutex_);
      // Set under the mutex although it is atomic: otherwise the worker could test it, miss the
      // change and then sleep through the notification. Jobs still queued are dropped without
      // their callbacks being called.
      stopping_ = true;
      queue_.clear();
    }
    wake_.notify_all();
    worker_.join();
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
      // The lock covers only the taking of a job, so send() doesn't wait on the network while a
      // transfer runs.
      Job job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_.load() || !queue_.empty(); });
        if (stopping_) break;
        job = std::move(queue_.front());
        queue_.pop_front();
      }
      // Loading is tried once. If it fails, this and every later request is answered with the
      // error below.
      if (!tried_) {
        tried_ = true;
        loaded_ = curl_.load();
      }
      HttpResponse response;
      if (loaded_)
        response = perform(job.request);
      else
        response.error = "the network library could not start";
      auto done = std::move(job.done);
      // The count drops when the answer is handed over, so "nothing in flight" means
      // every answer is at least waiting on the main thread's queue.
      mainThread_.post([done = std::move(done), response = std::move(response)]() mutable {
        // An empty callback is allowed; its answer is dropped here.
        if (done) done(std::move(response));
      });
      --inFlight_;
    }
    // Cleanup runs on the thread that did the loading, after its last transfer.
    if (loaded_) curl_.unload();
  }

  HttpResponse perform(const HttpRequest& r) {
    HttpResponse out;
    CURL* curl = curl_.easyInit();
    if (!curl) {
      out.error = "the network library could not start";
      return out;
    }
    Transfer t;
    t.stopping = &stopping_;
    // slistAppend returns the list's head, hence the reassignment. libcurl doesn't copy the list,
    // so it is freed only after easyPerform.
    curl_slist* headers = nullptr;
    if (!r.contentType.empty()) headers = curl_.slistAppend(headers, ("Content-Type: " + r.contentType).c_str());
    for (const auto& [k, v] : r.headers) headers = curl_.slistAppend(headers, (k + ": " + v).c_str());
    headers = curl_.slistAppend(headers, "Expect:");  // no 100-continue round trip for a replay
    curl_.easySetopt(curl, CURLOPT_URL, r.url.c_str());
    curl_.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);  // a redirect could lead anywhere: not followed
    curl_.easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_.easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its timeouts, which don't mix with a program of several
    // threads.
    curl_.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_.easySetopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutMs));
    // Connecting gets at most 5 s of the whole: a 20000 ms limit leaves 5000 for it, a 3000 ms one
    // all 3000.
    curl_.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::min(r.timeoutMs, 5000)));
    curl_.easySetopt(curl, CURLOPT_USERAGENT, "altura/1.0");
    curl_.easySetopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_.easySetopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_.easySetopt(curl, CURLOPT_WRITEDATA, &t);
    curl_.easySetopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_.easySetopt(curl, CURLOPT_HEADERDATA, &t);
    // Progress reporting is off by default, and onProgress would never be called without this.
    curl_.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_.easySetopt(curl, CURLOPT_XFERINFODATA, &t);
    if (r.method == "POST" || r.method == "PUT") {
      // The body is not copied: it stays in the worker's job, which outlives the transfer. The
      // size is given explicitly, so zero bytes in it don't cut it short.
      curl_.easySetopt(curl, CURLOPT_POSTFIELDS, r.body.data());
      curl_.easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    }
    // POSTFIELDS has turned a PUT into a POST, and this puts the right verb back. GET is libcurl's
    // default.
    if (r.method != "GET" && r.method != "POST") curl_.easySetopt(curl, CURLOPT_CUSTOMREQUEST, r.method.c_str());

    const CURLcode code = curl_.easyPerform(curl);
    // OK means that an HTTP exchange was completed, not that it succeeded: a 404 lands here too,
    // with its status and body and no error text.
    if (code == CURLE_OK) {
      long status = 0;
      curl_.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
      out.status = static_cast<int>(status);
      out.body = std::move(t.body);
      out.retryAfterSeconds = t.retryAfter;
    } else if (t.tooLarge) {
      // Tested ahead of the codes, since a body over the limit has no code of its own.
      out.error = "the answer was too large";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      out.error = "no answer in time";
    } else if (code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST) {
      out.error = "the server cannot be reached";
    } else if (code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CACERT_BADFILE ||
               code == CURLE_SSL_CONNECT_ERROR) {
      out.error = "the server's certificate was not accepted";
    } else {
      out.error = curl_.easyStrerror(code);
    }
    curl_.slistFreeAll(headers);
    curl_.easyCleanup(curl);
    return out;
  }

  // Must outlive the client, as the worker may post to it until the destructor has joined it.
  MainThreadQueue& mainThread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  // Atomic because onProgress reads it in mid-transfer without the mutex.
  std::atomic<bool> stopping_{false};
  std::atomic<std::size_t> inFlight_{0};
  // The worker's own.
  Curl curl_{};
  bool tried_ = false, loaded_ = false;
  std::thread worker_;
};

}  // namespace

std::unique_ptr<HttpClient> makeHttpClient(MainThreadQueue& mainThread) {
  return std::make_unique<CurlHttpClient>(mainThread);
}

}  // namespace eng
#endif
