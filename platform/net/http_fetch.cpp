// The browser's HTTP client: the page's fetch. The browser build has no threads; fetch
// answers arrive from the page's event loop between frames, and are handed to the main
// thread's queue like the desktop's so they are applied at the start of the next frame.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <map>

#include "platform/net/http_client_factory.h"
#include "platform/services/main_thread_queue.h"

// clang-format off
EM_JS(void, altura_fetch_start, (int id, const char* method, const char* url, const char* headers,
                                 const unsigned char* body, int bodyLen, int timeoutMs), {
  const init = { method: UTF8ToString(method), headers: JSON.parse(UTF8ToString(headers)),
                 cache: 'no-store', redirect: 'error', credentials: 'omit' };
  if (bodyLen > 0) init.body = HEAPU8.slice(body, body + bodyLen);
  const ctl = new AbortController();
  init.signal = ctl.signal;
  const timer = setTimeout(() => ctl.abort(), timeoutMs);
  Module.alturaFetches = Module.alturaFetches || {};
  const answer = (status, bytes, error) => {
    clearTimeout(timer);
    Module.alturaFetches[id] = { bytes: bytes, error: error };
    const len = bytes ? bytes.length : 0;
    const retry = 0;
    Module.ccall('altura_fetch_answered', null, ['number', 'number', 'number', 'number'], [id, status, len, retry]);
  };
  fetch(UTF8ToString(url), init).then((r) => r.arrayBuffer().then((b) => answer(r.status, new Uint8Array(b), '')))
    .catch((e) => answer(0, null, ctl.signal.aborted ? 'no answer in time' : 'the server cannot be reached'));
});

// Hands the stored answer over and deletes it, so each id can be taken once. `out` needs room for
// the length already announced to altura_fetch_answered; stringToUTF8 cuts the error text to fit
// errorLen, terminator included.
EM_JS(void, altura_fetch_take, (int id, unsigned char* out, char* error, int errorLen), {
  const f = Module.alturaFetches[id];
  delete Module.alturaFetches[id];
  if (f.bytes) HEAPU8.set(f.bytes, out);
  stringToUTF8(f.error || '', error, errorLen);
});
// clang-format on

namespace eng {
namespace {

class FetchHttpClient;
// The exported C callback carries no object, so answers find their client here; the client built
// last receives them.
FetchHttpClient* gClient = nullptr;

class FetchHttpClient final : public HttpClient {
 public:
  explicit FetchHttpClient(MainThreadQueue& mainThread) : mainThread_(mainThread) { gClient = this; }
  ~FetchHttpClient() override {
    // A newer client may have taken the place already; it must keep getting its answers.
    if (gClient == this) gClient = nullptr;
  }

  void send(HttpRequest r, std::function<void(HttpResponse)> done) override {
    const int id = nextId_++;
    // Registered before the fetch starts, so the answer finds its callback under the id.
    pending_[id] = std::move(done);
    // Builds a JSON object for JSON.parse: type text/plain and header X of 1 give
    // {"Content-Type":"text/plain","X":"1"}.
    std::string headers = "{";
    auto add = [&headers](const std::string& k, const std::string& v) {
      if (headers.size() > 1) headers += ',';
      headers += quote(k) + ':' + quote(v);
    };
    if (!r.contentType.empty()) add("Content-Type", r.contentType);
    for (const auto& [k, v] : r.headers) add(k, v);
    headers += '}';
    // The pointers need to last only for this call: the script copies the strings and slices the
    // body before it returns, so `r` may die with send.
    altura_fetch_start(id, r.method.c_str(), r.url.c_str(), headers.c_str(),
                       reinterpret_cast<const unsigned char*>(r.body.data()), static_cast<int>(r.body.size()),
                       r.timeoutMs);
  }
  // A request stops counting once its answer arrives, even while its callback still waits in the
  // queue.
  std::size_t inFlight() const override { return pending_.size(); }

  void answered(int id, int status, int length, int retryAfter) {
    HttpResponse response;
    // Sized first, because the script writes straight into this memory; a failed fetch has length
    // 0.
    response.body.resize(static_cast<std::size_t>(length));
    char error[128] = {};
    // Taken before the id is looked up, so the script's copy is released even when no callback is
    // waiting.
    altura_fetch_take(id, reinterpret_cast<unsigned char*>(response.body.data()), error, sizeof error);
    response.error = error;
    response.retryAfterSeconds = retryAfter;
    // An oversized answer keeps the default status and loses its body, leaving only the error.
    if (response.body.size() > kMaxBody) {
      response.body.clear();
      response.error = "the answer was too large";
    } else {
      response.status = status;
    }
    auto it = pending_.find(id);
    if (it == pending_.end()) return;
    auto done = std::move(it->second);
    pending_.erase(it);
    // Captures no client, so a queued answer can outlive it.
    mainThread_.post([done = std::move(done), response = std::move(response)]() mutable {
      if (done) done(std::move(response));
    });
  }

 private:
  // Header names and values are the game's own (a token, a type); quoted for JSON all the same.
  static std::string quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
      if (c == '"' || c == '\\') out += '\\';
      // JSON forbids raw control characters, so they are dropped. Without the cast, a signed char
      // would make UTF-8 bytes from 0x80 up negative and drop them too.
      if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + '"';
  }

  MainThreadQueue& mainThread_;
  std::map<int, std::function<void(HttpResponse)>> pending_;
  int nextId_ = 1;
};

}  // namespace

std::unique_ptr<HttpClient> makeHttpClient(MainThreadQueue& mainThread) {
  return std::make_unique<FetchHttpClient>(mainThread);
}

}  // namespace eng

// Unmangled and kept by the linker so that Module.ccall finds it by name; answers arriving without
// a client are ignored.
extern "C" EMSCRIPTEN_KEEPALIVE void altura_fetch_answered(int id, int status, int length, int retryAfter) {
  if (eng::gClient) eng::gClient->answered(id, status, length, retryAfter);
}
#endif
