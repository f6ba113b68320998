/*
 * Serves the game's HTTP API: players, run submissions, boards, replays, the daily climb, health
 * and metrics. The calls go in order: start opens the database, builds the worker pool and binds
 * the port, run blocks while serving, and stop ends it from another thread. A request passes the
 * pre-routing handler (clock, headers, address limit), then its route's handler, then the logger,
 * with the error and exception handlers filling in failed answers. Handlers work through the
 * store, and submitted runs also wait on the verification pool.
 */
#include "server/http/service.h"

#include "server/board/rank_tree.h"
#include "server/players/names.h"
#include "server/players/tokens.h"
#include "server/store/schema.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <thread>

namespace altura::server {

using nlohmann::json;
using board::Board;

namespace {

// Per connection thread: the route a request matched and when its headers were read.
thread_local std::string tRoute;
// Set by the pre-routing handler and read by the logger. This works because httplib handles a
// request from start to end on one thread.
thread_local std::chrono::steady_clock::time_point tStart;

// The daily climb of the day before is still taken this long after midnight (UTC), so a run
// finished just before the day turned is not lost.
constexpr std::int64_t kDailyGraceSeconds = 15 * 60;
constexpr std::size_t kSmallBodyMax = 4096;

// dump throws on text that is not valid UTF-8, so strings put in a body must be UTF-8 or escaped
// first.
void send(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

// What a player may be shown, in the game's other language too ("error_pt").
const char* portuguese(const std::string& code) {
  // Built once on first use and only read afterwards, so connection threads share it without a
  // lock.
  static const std::map<std::string, const char*> words = {
      {"name_length", "o nome tem de 3 a 16 caracteres"},
      {"name_characters", "o nome tem só letras, algarismos, espaços simples, '_', '-' e '.', e ao menos uma letra"},
      {"name_word", "esse nome não é permitido; escolha outro"},
      {"malformed", "o replay está danificado ou incompleto"},
      {"empty", "o replay está vazio"},
      {"too_large", "o replay é grande demais"},
      {"unknown_version", "o replay é de uma versão do jogo que o servidor não conhece"},
      {"does_not_reproduce", "jogada de novo, a corrida não chega ao resultado que o replay registra"},
      {"replay_taken", "esta subida já foi enviada por outro jogador"},
      {"not_daily", "esta corrida não é do desafio de hoje (o desafio daquele dia já acabou)"},
      {"daily_physics", "o desafio do dia é jogado com a física do personagem padrão"},
      {"too_many_submissions", "corridas demais enviadas na última hora; tente mais tarde"},
      {"rate_limited", "pedidos demais; tente de novo daqui a pouco"},
      {"busy", "o servidor está ocupado; a corrida será enviada de novo"},
      {"shutting_down", "o servidor está reiniciando; a corrida será enviada de novo"},
      {"verification_unavailable", "o servidor não pode conferir corridas agora"},
  };
  auto it = words.find(code);
  return it == words.end() ? nullptr : it->second;
}

// The code is what clients can match on. The Portuguese text is added only when the table has the
// code, so error_pt may be absent.
void fail(httplib::Response& res, int status, const std::string& code, const std::string& message) {
  json body{{"error", message}, {"code", code}};
  if (const char* pt = portuguese(code)) body["error_pt"] = pt;
  send(res, status, body);
}

void retryAfter(httplib::Response& res, double seconds) {
  // The header takes whole seconds, so the wait is rounded up and is at least 1: 0.2 gives 1, and
  // 2.3 becomes 3.299 and is cut to 3.
  res.set_header("Retry-After", std::to_string(static_cast<long long>(seconds < 1 ? 1 : seconds + 0.999)));
}

// Outside text on its way to a log line: control characters and non-ASCII bytes escaped.
std::string escaped(std::string_view s, std::size_t max = 200) {
  // The limit counts input bytes, not output: 200 bytes can grow to 800 characters plus the dots.
  // The backslash is escaped too, so a real newline (\x0a) cannot be confused with the same four
  // characters typed by a client. The loop variable is unsigned because a negative char would
  // print as ffffff.. and overrun the two digits.
  std::string out;
  for (unsigned char c : s.substr(0, max)) {
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    }
  }
  if (s.size() > max) out += "...";
  return out;
}

std::optional<std::int64_t> wholeNumber(const std::string& s, std::int64_t lo, std::int64_t hi) {
  std::int64_t v = 0;
  // from_chars skips no spaces and takes no plus sign, and it reports overflow as an error.
  // Comparing the end pointer refuses trailing text, so "12a" gives nothing rather than 12.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi) return std::nullopt;
  return v;
}

// YYYY-MM-DD to a day number.
std::optional<std::int64_t> dayNamed(const std::string& s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
  auto y = wholeNumber(s.substr(0, 4), 2000, 9999), m = wholeNumber(s.substr(5, 2), 1, 12),
       d = wholeNumber(s.substr(8, 2), 1, 31);
  if (!y || !m || !d) return std::nullopt;
  std::tm tm{};
  tm.tm_year = static_cast<int>(*y - 1900);
  tm.tm_mon = static_cast<int>(*m - 1);
  tm.tm_mday = static_cast<int>(*d);
  // timegm reads the fields as UTC and rolls impossible days over: 2026-02-30 becomes 2 March.
  // Printing the day back and comparing it with the input catches that.
  std::time_t t = timegm(&tm);
  std::int64_t day = board::dayOf(t);
  if (board::isoDate(day) != s) return std::nullopt;  // 2026-02-30 and the like
  return day;
}

// A missing name or replay is written as null, so the keys are present in each row.
json rowJson(const EntryRow& e) {
  return json{{"rank", e.rank},
              {"player", e.player},
              {"name", e.name ? json(*e.name) : json(nullptr)},
              {"height", e.height},
              {"date", board::isoTime(e.achievedAt)},
              {"replay", e.replay ? json(*e.replay) : json(nullptr)}};
}

// Call this only with a real refusal: anything not listed, None included, becomes 422.
int statusOf(Refusal r) {
  switch (r) {
    case Refusal::TooLarge:
      return 413;
    case Refusal::Malformed:
      return 400;
    default:
      return 422;
  }
}

}  // namespace

// The burst is three times the per-second rate, so a rate of 10 lets 30 requests through at once.
// New players refill by the hour: 36 per hour is 0.01 tokens a second, with all 36 available at
// first. These initializers read options_, which must therefore stay declared before the limiters.
Service::Service(Options options, const Verifier& verifier)
    : options_(std::move(options)),
      verifier_(verifier),
      perAddress_(options_.ratePerAddress, options_.ratePerAddress * 3),
      newPlayers_(options_.playersPerHour / 3600.0, options_.playersPerHour),
      perPlayer_(options_.ratePerAddress, options_.ratePerAddress * 3) {
  // hardware_concurrency may return 0 when it cannot tell, hence the floor of 1. The workers must
  // be settled before the queue, which is sized from them: 4 workers give 16 places.
  if (options_.workers <= 0) options_.workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  if (options_.queue <= 0) options_.queue = 4 * options_.workers;
}

Service::~Service() {
  // The pool exists only if start got far enough to make it. After a normal run it has been
  // drained once already, so drain has to bear a second call.
  if (verifyPool_) verifyPool_->drain();
}

// Days, hourly quotas and stored times all follow this clock, which can be replaced. The token
// buckets do not use it.
std::int64_t Service::now() const { return clock ? clock() : static_cast<std::int64_t>(std::time(nullptr)); }

// The order matters: the schema is migrated before the store is built on the pool, and the worker
// pool exists before the gauges and routes that use it. Failures found here are thrown as
// StartError, and on success the bound port is returned.
int Service::start() {
  if (!startCrypto()) throw StartError("libsodium could not start");
  std::string error;
  auto target = db::parseTarget(options_.database, &error);
  if (!target) throw StartError("--database: " + error);
  try {
    if (target->dialect == db::Dialect::Sqlite) {
      // A bare file name has no parent, so there is nothing to make. A directory that already
      // exists is not an error.
      auto dir = std::filesystem::path(target->location).parent_path();
      std::error_code ec;
      if (!dir.empty()) std::filesystem::create_directories(dir, ec);
      if (ec) throw StartError("cannot make the data directory " + dir.string() + ": " + ec.message());
    }
    // One connection for each request thread and two over. The lease used for migrating goes back
    // to the pool at the end of this block.
    pool_ = std::make_unique<db::Pool>(*target, options_.threads + 2);
    auto lease = pool_->acquire();
    db::migrate(*lease);
  } catch (const db::Error& e) {
    throw StartError(std::string("the database cannot be used: ") + e.what());
  }
  store_ = std::make_unique<Store>(*pool_);
  verifyPool_ = std::make_unique<VerifyPool>(verifier_, options_.workers, options_.queue);
  // Replays that were played are counted here, from the pool. handleRun counts only those it turns
  // away before the queue, so one replay is not counted twice.
  verifyPool_->onVerdict = [this](Refusal r, double secs) { metrics_.verdict(refusalCode(r), secs); };
  metrics_.gauges = [this] {
    return std::vector<Metrics::Gauge>{
        {"altura_verify_queue_depth", "Replays waiting for a worker.", verifyPool_->queued()},
        {"altura_verify_running", "Replays being played now.", verifyPool_->running()},
        {"altura_verify_workers", "Verification workers.", verifyPool_->workers()},
        {"altura_verifier_available", "1 when this server can play replays.", verifier_.available() ? 1 : 0},
    };
  };

  http_ = std::make_unique<httplib::Server>();
  const int threads = options_.threads;
  // httplib takes ownership of the pool returned here. A submitted run holds its thread until the
  // verdict is in, so the thread count also limits how many runs can wait at once.
  http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  http_->set_tcp_nodelay(true);  // answers go out at once, not after a delayed ACK
  http_->set_keep_alive_max_count(1000);
  // An idle kept-alive connection occupies a thread of the pool, so it is let go after three
  // seconds.
  http_->set_keep_alive_timeout(3);
  http_->set_read_timeout(5);
  http_->set_write_timeout(5);
  // One limit covers the whole server, so it must fit the largest body a route accepts. The
  // handlers still apply their own: if the verifier took 1000 bytes, 4096 would pass here and
  // handleRun would refuse anything over 1000.
  http_->set_payload_max_length(std::max<std::size_t>(verifier_.maxBytes(), kSmallBodyMax));
  routes();

  // Port 0 lets the system choose a free port, which is why the bound port is kept and returned.
  // Binding here rather than in run makes a port already in use fail the start.
  if (options_.port == 0) {
    port_ = http_->bind_to_any_port(options_.host);
    if (port_ <= 0) throw StartError("cannot listen on " + options_.host);
  } else {
    if (!http_->bind_to_port(options_.host, options_.port))
      throw StartError("cannot listen on " + options_.host + ":" + std::to_string(options_.port));
    port_ = options_.port;
  }
  return port_;
}

void Service::run() {
  // The flag goes up before stopping_ is read. Either this thread sees the stop and never listens,
  // or stop sees serving_ and waits until the server is running. Swapping the two steps could lose
  // a stop that arrives between them.
  serving_ = true;
  if (!stopping_) http_->listen_after_bind();
  // Every connection thread has finished (each waited for its verification): nothing left.
  verifyPool_->drain();
  // Ends the wait in stop when listening was skipped or returned early. Without it that loop would
  // not finish.
  finished_ = true;
}

void Service::stop() {
  // Raised first, so handleRun turns new runs away while the server winds down. serving_ is tested
  // before http_ is touched, so a stop before start finds no server and only leaves the flag set.
  stopping_ = true;
  // listen_after_bind may not have begun yet; wait for it so the stop is never lost.
  while (!finished_ && serving_ && !http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (http_) http_->stop();
}

std::string Service::clientAddress(const httplib::Request& req) const {
  const std::string& peer = req.remote_addr;
  // Any client can send these headers, so they are read only when the option is on and the
  // connection comes from this machine. Otherwise a direct client could pick the key its own
  // requests are counted under.
  if (options_.trustProxy && (peer == "127.0.0.1" || peer == "::1" || peer == "::ffff:127.0.0.1")) {
    auto plausible = [](const std::string& a) {
      // Checks only length and characters and does not parse the address. It is enough to keep
      // long or odd text from becoming a limiter key.
      if (a.empty() || a.size() > 45) return false;
      for (char c : a)
        if (!(std::isxdigit(static_cast<unsigned char>(c)) || c == '.' || c == ':')) return false;
      return true;
    };
    std::string real = req.get_header_value("X-Real-IP");
    if (plausible(real)) return real;
    std::string fwd = req.get_header_value("X-Forwarded-For");
    // The last entry is the one added by the nearest proxy, and earlier ones may come from the
    // client. "A, B" gives " B", and the loop below strips the space.
    if (auto comma = fwd.rfind(','); comma != std::string::npos) fwd = fwd.substr(comma + 1);
    while (!fwd.empty() && fwd.front() == ' ') fwd.erase(fwd.begin());
    if (plausible(fwd)) return fwd;
  }
  return peer;
}

// When this returns nothing the answer has already been written, so the caller must simply return.
std::optional<PlayerRow> Service::authenticate(const httplib::Request& req, httplib::Response& res) {
  auto token = bearerToken(req.get_header_value("Authorization"));
  if (!token) {
    res.set_header("WWW-Authenticate", "Bearer");
    fail(res, 401, "unauthorized", "this needs the player's token: Authorization: Bearer TOKEN");
    return std::nullopt;
  }
  // The store is searched by the token's hash; the token itself is not handed to it.
  auto player = store_->playerByToken(tokenHash(*token));
  if (!player) {
    res.set_header("WWW-Authenticate", "Bearer error=\"invalid_token\"");
    fail(res, 401, "unauthorized", "unknown token");
    return std::nullopt;
  }
  double wait = 0;
  // Keyed by player id, so it comes after the lookup and holds across a player's different
  // addresses. The address limit has already been charged by then.
  if (!perPlayer_.take("p" + std::to_string(player->id), &wait)) {
    metrics_.limited("player");
    retryAfter(res, wait);
    fail(res, 429, "rate_limited", "too many requests from this player; try again shortly");
    return std::nullopt;
  }
  return player;
}

void Service::routes() {
  auto& s = *http_;

  s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    tStart = std::chrono::steady_clock::now();
    // Threads serve many requests, so the route is reset here. Without this an unmatched path
    // would be counted under the route of the request before it.
    tRoute = "other";
    // Any page may call the API: it is read with a token in a header, never a cookie.
    res.set_header("Access-Control-Allow-Origin", "*");
    res.set_header("Access-Control-Expose-Headers", "Retry-After");
    // Answered before the address limit, so a browser's preflight costs the caller no token.
    if (req.method == "OPTIONS") {
      tRoute = "preflight";
      res.set_header("Access-Control-Allow-Methods", "GET, POST, PUT, OPTIONS");
      res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
      res.set_header("Access-Control-Max-Age", "86400");
      res.status = 204;
      return httplib::Server::HandlerResponse::Handled;
    }
    // Probes and scrapes skip the address limit, so a busy address cannot make the server look
    // unhealthy.
    if (req.path == "/healthz" || req.path == "/metrics") return httplib::Server::HandlerResponse::Unhandled;
    double wait = 0;
    if (!perAddress_.take(clientAddress(req), &wait)) {
      tRoute = "limited";
      metrics_.limited("address");
      retryAfter(res, wait);
      fail(res, 429, "rate_limited", "too many requests from this address; try again shortly");
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });

  s.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
    // httplib calls this for error answers in general, including those written by fail. A body
    // that is already there is left alone, and only httplib's own bare errors are given JSON.
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    switch (res.status) {
      case 404:
        fail(res, 404, "not_found", "no such route");
        break;
      case 413:
        fail(res, 413, "too_large", "the request is too large");
        break;
      case 400:
        fail(res, 400, "bad_request", "the request could not be read");
        break;
      default:
        fail(res, res.status, "error", "the request could not be answered");
    }
    return httplib::Server::HandlerResponse::Handled;
  }));

  // The details go to the log and the client gets a general message. A database error is counted
  // and answered with 503 and a Retry-After of 2 seconds, since trying again may work; other
  // exceptions become 500.
  s.set_exception_handler([this](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
    try {
      std::rethrow_exception(ep);
    } catch (const db::Error& e) {
      metrics_.dbError();
      std::fprintf(stderr, "altura-server: database error: %s\n", escaped(e.what(), 500).c_str());
      retryAfter(res, 2);
      fail(res, 503, "database_unavailable", "the database did not answer; try again shortly");
    } catch (const std::exception& e) {
      std::fprintf(stderr, "altura-server: request failed: %s\n", escaped(e.what(), 500).c_str());
      fail(res, 500, "internal", "the server could not answer that");
    } catch (...) {
      fail(res, 500, "internal", "the server could not answer that");
    }
  });

  s.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
    // The route is empty when a request fails on a new thread before the pre-routing handler has
    // run. Methods longer than 8 characters share the label "other", which keeps long made-up ones
    // out of the metrics.
    metrics_.request(tRoute.empty() ? "other" : tRoute, req.method.size() <= 8 ? req.method : "other", res.status, secs);
    if (options_.log)
      std::fprintf(stderr, "altura-server: %s %s %d %.1f ms\n", escaped(req.method, 10).c_str(), escaped(req.path).c_str(),
                   res.status, secs * 1000);
  });

  // Records the pattern before calling the handler, so /v1/players/7 and /v1/players/8 share one
  // metric label. The name is kept as a pointer and must outlive the server, as a string literal
  // does.
  auto route = [](const char* name, auto handler) {
    return [name, handler](const httplib::Request& req, httplib::Response& res) {
      tRoute = name;
      handler(req, res);
    };
  };
  using namespace std::placeholders;
  // A new player sends no body; taken as a stream, a POST without Content-Length is fine too.
  s.Post("/v1/players", [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader&) {
    // This handler takes a third argument that the wrapper above does not pass on, so it sets the
    // route itself.
    tRoute = "/v1/players";
    handlePlayersCreate(req, res);
  });
  s.Get("/v1/players/me", route("/v1/players/me", std::bind(&Service::handlePlayerMe, this, _1, _2)));
  s.Put("/v1/players/me/name", route("/v1/players/me/name", std::bind(&Service::handleName, this, _1, _2)));
  // Eighteen digits always fit in a signed 64-bit number. A longer id does not match and gets the
  // plain "no such route" answer.
  s.Get(R"(/v1/players/(\d{1,18}))", route("/v1/players/{id}", std::bind(&Service::handlePlayerPublic, this, _1, _2)));
  s.Post("/v1/runs", route("/v1/runs", std::bind(&Service::handleRun, this, _1, _2)));
  s.Get(R"(/v1/boards/([a-z]{1,10}))", route("/v1/boards/{board}", std::bind(&Service::handleBoard, this, _1, _2)));
  s.Get(R"(/v1/replays/(\d{1,18}))", route("/v1/replays/{id}", std::bind(&Service::handleReplay, this, _1, _2)));
  s.Get("/v1/daily", route("/v1/daily", std::bind(&Service::handleDaily, this, _1, _2)));
  s.Get("/healthz", route("/healthz", [this](const httplib::Request&, httplib::Response& res) {
          // Only the database decides the status. A verifier that is unavailable is reported in
          // the body but leaves the answer at 200.
          bool ok = store_->healthy();
          send(res, ok ? 200 : 503,
               json{{"status", ok ? "ok" : "database unavailable"},
                    {"verifier", verifier_.available() ? "ready" : "unavailable"},
                    {"schema", db::latestSchemaVersion()}});
        }));
  s.Get("/metrics", route("/metrics", [this](const httplib::Request&, httplib::Response& res) {
          res.set_content(metrics_.render(), "text/plain; version=0.0.4");
        }));
}

void Service::handlePlayersCreate(const httplib::Request& req, httplib::Response& res) {
  double wait = 0;
  // Zero players per hour skips the limit altogether.
  if (options_.playersPerHour > 0 && !newPlayers_.take(clientAddress(req), &wait)) {
    metrics_.limited("new_players");
    retryAfter(res, wait);
    return fail(res, 429, "rate_limited", "too many new players from this address; try again later");
  }
  // Only the hash is stored, so this answer is the one time the token is given out. A client that
  // loses it cannot ask for it again.
  std::string token = newToken();
  std::int64_t id = store_->createPlayer(tokenHash(token), now());
  send(res, 201, json{{"id", id}, {"token", token}});
}

namespace {
// Looks up the player's entry on four boards, for the periods current at the given time. A board
// without an entry is null, so the keys do not change.
json boardsOfPlayer(Store& store, std::int64_t player, std::int64_t at) {
  json boards = json::object();
  for (Board b : {Board::All, Board::Week, Board::Day, Board::Daily}) {
    auto e = store.entry(BoardRef{b, board::periodAt(b, at)}, player);
    boards[board::boardName(b)] = e ? json{{"rank", e->rank}, {"height", e->height}, {"replay", e->replay ? json(*e->replay) : json(nullptr)}}
                                    : json(nullptr);
  }
  return boards;
}
}  // namespace

void Service::handlePlayerMe(const httplib::Request& req, httplib::Response& res) {
  auto me = authenticate(req, res);
  if (!me) return;
  send(res, 200,
       json{{"id", me->id}, {"name", me->name ? json(*me->name) : json(nullptr)}, {"created", board::isoTime(me->createdAt)},
            {"boards", boardsOfPlayer(*store_, me->id, now())}});
}

// Needs no token. It gives the same boards as the player's own view but leaves out the creation
// time.
void Service::handlePlayerPublic(const httplib::Request& req, httplib::Response& res) {
  auto id = wholeNumber(req.matches[1], 1, INT64_MAX);
  auto p = id ? store_->player(*id) : std::nullopt;
  if (!p) return fail(res, 404, "unknown_player", "no such player");
  send(res, 200,
       json{{"id", p->id}, {"name", p->name ? json(*p->name) : json(nullptr)}, {"boards", boardsOfPlayer(*store_, p->id, now())}});
}

void Service::handleName(const httplib::Request& req, httplib::Response& res) {
  auto me = authenticate(req, res);
  if (!me) return;
  // The server-wide limit is sized for replays, so a name needs this smaller one.
  if (req.body.size() > kSmallBodyMax) return fail(res, 413, "too_large", "the request is too large");
  // Parsing with exceptions off gives a discarded value for bad JSON, which becomes a 400 here
  // instead of a 500 in the exception handler. The object test must come before the key lookup.
  json body = json::parse(req.body, nullptr, false);
  if (body.is_discarded() || !body.is_object() || !body.contains("name") || !body["name"].is_string())
    return fail(res, 400, "bad_request", "send {\"name\": \"...\"}");
  NameCheck check = checkName(body["name"].get<std::string>());
  if (!check.ok) return fail(res, 422, check.code, check.message);
  // What is stored and sent back is the name as checkName returned it, not the text from the
  // request.
  store_->setName(me->id, check.name, now());
  send(res, 200, json{{"id", me->id}, {"name", check.name}});
}

// Checks run from cheap to costly: token, server state, parameters, size, inspection, known file,
// hourly quota, and only then a worker. After the verdict come the height, same-climb and daily
// checks, and last the write.
void Service::handleRun(const httplib::Request& req, httplib::Response& res) {
  auto me = authenticate(req, res);
  if (!me) return;
  if (!verifier_.available())
    return fail(res, 503, "verification_unavailable", "verification unavailable: this server cannot play replays");
  if (stopping_) {
    retryAfter(res, 5);
    return fail(res, 503, "shutting_down", "the server is stopping; send the run again shortly");
  }
  std::string want = req.has_param("board") ? req.get_param_value("board") : "";
  if (!want.empty() && want != "all" && want != "daily")
    return fail(res, 400, "bad_request", "board is 'all' or 'daily'");
  if (req.body.empty()) return fail(res, 400, "empty", "send the replay file's bytes as the body");
  if (req.body.size() > verifier_.maxBytes()) {
    metrics_.verdict("too_large", 0);
    return fail(res, 413, "too_large", "the replay is larger than " + std::to_string(verifier_.maxBytes()) + " bytes");
  }
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(req.body.data());
  ReplayInfo info = verifier_.inspect(std::span<const std::uint8_t>(bytes, req.body.size()));
  if (info.refusal != Refusal::None) {
    // These replays never reach the pool, so their verdict is counted here, with a time of zero.
    metrics_.verdict(refusalCode(info.refusal), 0);
    return fail(res, statusOf(info.refusal), refusalCode(info.refusal), info.error);
  }

  // Read once, so the quota, the day and the stored time agree. A run sent at 23:59:58 and
  // verified three seconds later still belongs to the day it was sent.
  const std::int64_t t = now();
  const std::string sha = sha256(req.body);
  // Ranks and best come from the player's entry on the board, which may belong to an earlier and
  // higher run than this one. The main board is looked up once and reused in the list. A new run
  // gets 201, a known one 200.
  auto answer = [&](const RunRow& run, bool duplicate) {
    BoardRef primary = run.daily ? BoardRef{Board::Daily, run.day} : BoardRef{Board::All, 0};
    auto e = store_->entry(primary, me->id);
    json ranks = json::object();
    for (const BoardRef& b : boardsOf(run.daily, run.day)) {
      auto x = b.board == primary.board ? e : store_->entry(b, me->id);
      ranks[board::boardName(b.board)] = x ? json(x->rank) : json(nullptr);
    }
    send(res, duplicate ? 200 : 201,
         json{{"run", run.id},
              {"height", run.height},
              {"coins", run.coins},
              {"board", run.daily ? "daily" : "all"},
              {"date", board::isoDate(run.day)},
              {"rank", e ? json(e->rank) : json(nullptr)},
              {"best", e ? json(e->height) : json(nullptr)},
              {"ranks", ranks},
              {"improved", run.improved},
              {"duplicate", duplicate}});
  };
  auto taken = [&] {
    metrics_.refused("taken");
    fail(res, 409, "replay_taken", "this climb was already submitted by another player");
  };

  // A file already kept is answered before the quota and the workers, so a client that lost the
  // first answer can resend it at no cost.
  if (auto kept = store_->runBySha(sha)) {
    if (kept->player != me->id) return taken();
    return answer(*kept, true);
  }
  // With a limit of 30, the thirty-first attempt within the hour is refused. Zero turns the quota
  // off. The 60 seconds is only a hint, as the oldest attempt may take longer to drop out.
  if (options_.runsPerHour > 0 && store_->attemptsSince(me->id, t - 3600) >= options_.runsPerHour) {
    metrics_.limited("runs");
    retryAfter(res, 60);
    return fail(res, 429, "too_many_submissions", "too many runs submitted in the last hour; try again later");
  }
  // Noted before verifying, so replays that fail or find the workers busy also count toward the
  // hour.
  store_->addAttempt(me->id, t, "submitted");

  auto job = verifyPool_->submit(req.body);
  std::optional<Verdict> verdict;
  // No job and no verdict in time end the same way: 503, with the client asked to send the run
  // again.
  if (job) verdict = verifyPool_->wait(job, std::chrono::seconds(options_.verifyTimeoutSeconds));
  if (!verdict) {
    metrics_.limited("verify_queue");
    retryAfter(res, 5);
    return fail(res, 503, "busy", "every verification worker is busy; send the run again shortly");
  }
  if (!verdict->ok()) return fail(res, statusOf(verdict->refusal), refusalCode(verdict->refusal), verdict->error);
  if (verdict->height < 0 || verdict->height > board::kMaxHeight) {
    metrics_.refused("implausible");
    return fail(res, 422, "does_not_reproduce", "the replay's height is out of range");
  }
  // The same climb can come in a file with different bytes, which the hash above misses. Seed,
  // final state and frame count identify it here.
  if (auto climb = store_->runByClimb(verdict->seed, verdict->stateHash, verdict->frames)) {
    if (climb->player != me->id) return taken();
    return answer(*climb, true);
  }

  // The daily climb: a run recorded as one (or sent with ?board=daily) is on today's seed
  // (or yesterday's, just after midnight) and played with the default character's physics.
  const std::int64_t today = board::dayOf(t);
  // The parameter wins over the replay: "daily" forces the daily board, "all" keeps the run off
  // it, and with neither the replay's own mark decides.
  const bool daily = want == "daily" || (want != "all" && verdict->daily);
  std::int64_t runDay = today;
  if (daily) {
    // At 00:10 UTC, 600 seconds into the day, yesterday's seed still passes and the run is filed
    // under yesterday. At 00:15 exactly, 900 is no longer below the limit and it is refused.
    if (verdict->seed == store_->dailySeed(today)) {
      runDay = today;
    } else if (t - today * 86400 < kDailyGraceSeconds && verdict->seed == store_->dailySeed(today - 1)) {
      runDay = today - 1;
    } else {
      metrics_.refused("not_daily");
      return fail(res, 422, "not_daily", "this run is not on today's daily climb (that day's climb is over)");
    }
    if (!verdict->defaultPhysics) {
      metrics_.refused("daily_physics");
      return fail(res, 422, "daily_physics", "the daily climb is played with the default character's physics");
    }
  }

  // Height, coins, frames and seed are taken from the verdict, never from anything the client
  // states beside the replay.
  NewRun run;
  run.player = me->id;
  run.daily = daily;
  run.day = runDay;
  run.submittedAt = t;
  run.height = verdict->height;
  run.coins = verdict->coins;
  run.frames = verdict->frames;
  run.seed = verdict->seed;
  run.stateHash = verdict->stateHash;
  run.formatVersion = verdict->formatVersion;
  run.sha = sha;
  run.bytes = req.body;
  Recorded kept;
  try {
    kept = store_->recordRun(run);
  } catch (const db::Error& e) {
    // Only a constraint clash means another request stored the run first. Other database errors go
    // on to the exception handler and become a 503.
    if (e.kind() != db::Error::Kind::Constraint) throw;
    // The same file arrived from another player between the check above and now.
    if (auto other = store_->runBySha(sha); other && other->player == me->id) return answer(*other, true);
    return taken();
  }
  // The store can also report a duplicate without throwing, so the owner is checked once more
  // before answering.
  if (kept.duplicate && kept.run.player != me->id) return taken();
  answer(kept.run, kept.duplicate);
}

void Service::handleBoard(const httplib::Request& req, httplib::Response& res) {
  auto b = board::boardNamed(req.matches[1].str());
  if (!b) return fail(res, 404, "unknown_board", "boards are all, week, day and daily");
  // Unknown parameters are refused, so a misspelt "arround" gives an error instead of quietly
  // returning the default top list.
  for (const auto& [k, v] : req.params)
    if (k != "top" && k != "around" && k != "n" && k != "date")
      return fail(res, 400, "bad_request", "unknown parameter '" + escaped(k, 40) + "'");
  BoardRef ref{*b, board::periodAt(*b, now())};
  if (req.has_param("date")) {
    if (*b == Board::All) return fail(res, 400, "bad_request", "the all-time board has no date");
    auto day = dayNamed(req.get_param_value("date"));
    if (!day) return fail(res, 400, "bad_request", "date is YYYY-MM-DD");
    // On the week board any day of the week will do: the date is turned into the week that holds
    // it. The other dated boards use the day itself.
    ref.period = *b == Board::Week ? board::weekOfDay(*day) : *day;
  }
  if (req.has_param("top") && req.has_param("around"))
    return fail(res, 400, "bad_request", "ask for top or around, not both");
  if (req.has_param("n") && !req.has_param("around")) return fail(res, 400, "bad_request", "n goes with around");

  json out{{"board", board::boardName(*b)}, {"period", board::periodName(*b, ref.period)}};
  std::vector<EntryRow> rows;
  if (req.has_param("around")) {
    std::string who = req.get_param_value("around");
    std::int64_t player = 0;
    // Only "me" needs a token. Any other player can be asked for by id without one.
    if (who == "me") {
      auto me = authenticate(req, res);
      if (!me) return;
      player = me->id;
    } else {
      auto id = wholeNumber(who, 1, INT64_MAX);
      if (!id) return fail(res, 400, "bad_request", "around is a player id or 'me'");
      if (!store_->player(*id)) return fail(res, 404, "unknown_player", "no such player");
      player = *id;
    }
    std::int64_t n = 5;
    if (req.has_param("n")) {
      auto v = wholeNumber(req.get_param_value("n"), 0, 25);
      if (!v) return fail(res, 400, "bad_request", "n is a whole number from 0 to 25");
      n = *v;
    }
    rows = store_->around(ref, player, static_cast<int>(n));
    out["around"] = player;
  } else {
    // Without top or around the answer is the first 10 rows.
    std::int64_t n = 10;
    if (req.has_param("top")) {
      auto v = wholeNumber(req.get_param_value("top"), 1, 100);
      if (!v) return fail(res, 400, "bad_request", "top is a whole number from 1 to 100");
      n = *v;
    }
    rows = store_->top(ref, static_cast<int>(n));
  }
  out["total"] = store_->total(ref);
  json list = json::array();
  for (const auto& r : rows) list.push_back(rowJson(r));
  out["rows"] = std::move(list);
  send(res, 200, out);
}

void Service::handleReplay(const httplib::Request& req, httplib::Response& res) {
  auto id = wholeNumber(req.matches[1], 1, INT64_MAX);
  // An id of 0 passes the route's pattern but not this range, and is answered like an unknown
  // replay.
  auto bytes = id ? store_->replay(*id) : std::nullopt;
  if (!bytes) return fail(res, 404, "unknown_replay", "no such replay");
  res.status = 200;
  // A replay never changes once kept.
  res.set_header("Cache-Control", "public, max-age=31536000, immutable");
  res.set_content(std::move(*bytes), "application/octet-stream");
}

void Service::handleDaily(const httplib::Request&, httplib::Response& res) {
  std::int64_t day = board::dayOf(now());
  // The day ends at the next UTC midnight: day 20000 ends at 20001 * 86400 = 1728086400. handleRun
  // goes on taking that day's runs for the grace period after this time.
  send(res, 200,
       json{{"date", board::isoDate(day)},
            {"seed", store_->dailySeed(day)},
            {"ends_at", board::isoTime((day + 1) * 86400)},
            {"board", "daily"}});
}

}  // namespace altura::server
