#include "platform/services/online_leaderboard.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "platform/core/log.h"
#include "platform/services/json.h"
#include "platform/services/main_thread_queue.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/persist.h"

namespace eng {
namespace {

using json::Value;

constexpr const char* kHeader = "altura-online 1";
constexpr int kRunTimeoutMs = 15000;
constexpr int kReadTimeoutMs = 8000;
constexpr double kFirstRetry = 2, kLongestRetry = 300;

// What the server says goes on screen as it said it, minus anything that is not printable
// text, and short enough for the screen.
std::string printable(const std::string& s, std::size_t max = 160) {
  std::string out;
  for (unsigned char c : s) {
    if (out.size() >= max) break;
    if (c >= 0x20 && c != 0x7f) out += static_cast<char>(c);
  }
  return out;
}

// A word that can sit in one line of the account file.
bool oneWord(const std::string& s) {
  return !s.empty() && s.size() <= 200 && std::all_of(s.begin(), s.end(), [](unsigned char c) {
    return c > 0x20 && c != 0x7f;
  });
}

std::uint64_t fnv1a(const std::string& bytes) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::optional<Value> parseObject(const std::string& body) {
  std::optional<Value> j = json::parse(body);
  if (!j || !j->isObject()) return std::nullopt;
  return j;
}

std::string text(const Value& j, const char* key) {
  const Value* v = j.get(key);
  return v ? v->word() : std::string();
}

std::optional<std::int64_t> integer(const Value& j, const char* key) {
  const Value* v = j.get(key);
  return v ? v->integer() : std::nullopt;
}

std::string whyNoAnswer(const HttpResponse& r) {
  if (r.status == 0) return r.error.empty() ? "no answer" : r.error;
  return "the server answered " + std::to_string(r.status);
}

}  // namespace

// The server's refusal in its own words, when the answer is the server's at all.
std::optional<std::string> OnlineLeaderboard::serverError(const HttpResponse& r) const {
  auto j = parseObject(r.body);
  if (!j) return std::nullopt;
  std::string e = printable(text(*j, "error"));
  if (e.empty()) return std::nullopt;
  if (portuguese_)
    if (std::string pt = printable(text(*j, "error_pt")); !pt.empty()) return pt;
  return e;
}

const char* OnlineLeaderboard::boardName(Board b) {
  switch (b) {
    case Board::Day: return "day";
    case Board::Week: return "week";
    case Board::All: return "all";
    case Board::Daily: return "daily";
  }
  return "all";
}

namespace {

std::string formatUtc(std::int64_t when, const char* format) {
  const std::time_t t = static_cast<std::time_t>(when);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char out[16];
  std::strftime(out, sizeof out, format, &utc);
  return out;
}

}  // namespace

std::string OnlineLeaderboard::utcDate(std::int64_t when) { return formatUtc(when, "%Y-%m-%d"); }

std::string OnlineLeaderboard::isoWeek(std::int64_t when) { return formatUtc(when, "%G-W%V"); }

OnlineLeaderboard::OnlineLeaderboard(std::string dataDir, std::string serverUrl, MainThreadQueue& mainThread,
                                     std::unique_ptr<HttpClient> http, bool writable)
    : local_(dataDir),
      dir_(std::move(dataDir)),
      server_(trimServerUrl(std::move(serverUrl))),
      mainThread_(mainThread),
      http_(std::move(http)),
      writable_(writable && !dir_.empty()) {
  now_ = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
  usable_ = isAllowedServerUrl(server_);
  loadAccount();
  if (writable_) ::mkdir((dir_ + "/" + kOutbox).c_str(), 0700);
}

OnlineLeaderboard::~OnlineLeaderboard() { *alive_ = false; }

void OnlineLeaderboard::log(const std::string& line) const {
  if (debugLogging_) debugLog("online leaderboard: " + line);
}

// The guarded set-up: the local board's steps first (so its failure setting still fails
// the whole set-up), then the address is checked.
void OnlineLeaderboard::initialise(const Configuration& configuration) {
  local_.initialise(configuration);
  std::string why;
  if (!isAllowedServerUrl(server_, &why)) {
    usable_ = false;
    throw std::runtime_error("online leaderboard: the server address is not taken: " + why);
  }
  usable_ = true;
}

void OnlineLeaderboard::setDebugLogging(bool on) {
  local_.setDebugLogging(on);
  debugLogging_ = on;
}

void OnlineLeaderboard::activate() {
  local_.activate();
  log("active, server " + server_);
}

// A player kept from before is asked after (its name may have been set elsewhere, and a
// server that lost it says so); a new one is made when there is none.
void OnlineLeaderboard::signIn(std::function<void(bool ok)> done) {
  local_.signIn({});
  auto finish = [this](std::function<void(bool ok)> done) {
    withPlayer([this, done = std::move(done)](bool ok) {
      log(ok ? "player " + playerId_ + " signed in" : "sign-in failed");
      if (ok) retryNow();
      if (done) done(ok);
    });
  };
  if (token_.empty()) {
    finish(std::move(done));
    return;
  }
  request(call("GET", "/v1/players/me", true), [this, finish, done = std::move(done)](HttpResponse r) mutable {
    if (r.status == 401 && !renewedToken_) {
      forgetPlayer();
    } else if (r.status == 200) {
      if (auto j = parseObject(r.body)) {
        const std::string n = printable(text(*j, "name"), 64);
        if (n != name_) {
          name_ = n;
          saveAccount();
          changed();
        }
      }
    }
    finish(std::move(done));
  });
}

// The best height goes on the local board at once; the world's boards get the run's replay
// through the queue, which is the only thing the server ranks.
void OnlineLeaderboard::reportScore(std::int64_t score, const std::string& boardId, std::function<void(bool ok)> done) {
  local_.reportScore(score, boardId, std::move(done));
}

void OnlineLeaderboard::showLeaderboard() { local_.showLeaderboard(); }

// The account file: a header, then "key value" lines. The token belongs to one server;
// a file written for another address is left alone and a new player made for this one.
void OnlineLeaderboard::loadAccount() {
  if (dir_.empty()) return;
  std::optional<std::string> bytes = readWholeFile(dir_ + "/" + kAccountFile);
  if (!bytes || bytes->rfind(kHeader, 0) != 0) return;
  std::istringstream in(*bytes);
  std::string line;
  std::getline(in, line);
  std::string server, id, token, name;
  while (std::getline(in, line)) {
    const std::size_t space = line.find(' ');
    const std::string key = line.substr(0, space);
    const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
    if (key == "server") server = value;
    else if (key == "player") id = value;
    else if (key == "token") token = value;
    else if (key == "name") name = printable(value, 64);
    else if (key == "daily") {
      std::istringstream w(value);
      Daily d;
      if (w >> d.date >> d.seed) daily_ = d;
    } else if (key == "best") {
      std::istringstream w(value);
      std::string k;
      std::int64_t h = 0;
      if (w >> k >> h) bests_.emplace_back(k, h);
    } else if (key == "refused") {
      refusal_ = printable(value);
    }
  }
  if (server != server_) {
    // Another server's player, daily seed and bests mean nothing here.
    daily_.reset();
    bests_.clear();
    refusal_.clear();
    return;
  }
  if (oneWord(id) && oneWord(token)) {
    playerId_ = id;
    token_ = token;
    name_ = name;
  }
}

bool OnlineLeaderboard::saveAccount() {
  if (!writable_) return false;
  std::ostringstream out;
  out << kHeader << '\n' << "server " << server_ << '\n';
  if (!token_.empty()) out << "player " << playerId_ << '\n' << "token " << token_ << '\n';
  if (!name_.empty()) out << "name " << name_ << '\n';
  if (daily_) out << "daily " << daily_->date << ' ' << daily_->seed << '\n';
  for (const auto& [k, h] : bests_) out << "best " << k << ' ' << h << '\n';
  if (!refusal_.empty()) out << "refused " << refusal_ << '\n';
  if (writeFileAtomically(dir_ + "/" + kAccountFile, out.str(), false, true)) return true;
  debugLog("online leaderboard: could not write " + std::string(kAccountFile));
  return false;
}

HttpRequest OnlineLeaderboard::call(const std::string& method, const std::string& path, bool authorised) const {
  HttpRequest r;
  r.method = method;
  r.url = server_ + path;
  r.timeoutMs = kReadTimeoutMs;
  if (authorised && !token_.empty()) r.headers.emplace_back("Authorization", "Bearer " + token_);
  return r;
}

// Every answer comes back through here on the main thread; one for a client already gone
// is dropped.
void OnlineLeaderboard::request(HttpRequest r, std::function<void(HttpResponse)> done) {
  if (!usable_) {
    HttpResponse none;
    none.error = "no usable server address";
    mainThread_.post([done = std::move(done), none] { done(none); });
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  http_->send(std::move(r), [this, alive, done = std::move(done)](HttpResponse response) {
    if (alive.expired()) return;
    const bool reached = response.status != 0;
    if (reached != reachable_) changed();
    reachable_ = reached;
    done(std::move(response));
  });
}

void OnlineLeaderboard::withPlayer(std::function<void(bool ok)> then) {
  if (!token_.empty()) {
    then(true);
    return;
  }
  waitingForPlayer_.push_back(std::move(then));
  if (creatingPlayer_) return;
  creatingPlayer_ = true;
  HttpRequest r = call("POST", "/v1/players", false);
  r.contentType = "application/json";
  r.body = "{}";
  request(std::move(r), [this](HttpResponse response) {
    creatingPlayer_ = false;
    bool ok = false;
    if (response.status >= 200 && response.status < 300) {
      if (auto j = parseObject(response.body)) {
        const std::string id = text(*j, "id"), token = text(*j, "token");
        if (oneWord(id) && oneWord(token)) {
          playerId_ = id;
          token_ = token;
          name_ = printable(text(*j, "name"), 64);
          saveAccount();
          ok = true;
          changed();
        }
      }
    }
    if (!ok) log("no player: " + whyNoAnswer(response));
    auto waiting = std::move(waitingForPlayer_);
    waitingForPlayer_.clear();
    for (auto& w : waiting) w(ok);
  });
}

void OnlineLeaderboard::refresh(Board board) {
  View& v = views_[static_cast<int>(board)];
  if (v.state == Fetch::Loading) return;
  v.state = Fetch::Loading;
  changed();
  const std::string path = std::string("/v1/boards/") + boardName(board);
  request(call("GET", path + "?top=" + std::to_string(kTopRows), false), [this, board, path](HttpResponse response) {
    View& v = views_[static_cast<int>(board)];
    auto rowsOf = [this](const HttpResponse& r) -> std::optional<std::vector<Row>> {
      if (r.status != 200) return std::nullopt;
      auto j = parseObject(r.body);
      const Value* list = j ? j->get("rows") : nullptr;
      if (!list || !list->isArray()) return std::nullopt;
      std::vector<Row> rows;
      for (const Value& e : list->items) {
        if (!e.isObject()) continue;
        Row row;
        row.rank = integer(e, "rank").value_or(0);
        row.player = text(e, "player");
        row.name = printable(text(e, "name"), 40);
        row.height = integer(e, "height").value_or(0);
        row.date = printable(text(e, "date"), 32);
        row.replay = printable(text(e, "replay"), 80);  // null: it cannot be watched
        row.mine = !playerId_.empty() && row.player == playerId_;
        rows.push_back(std::move(row));
        if (rows.size() >= 100) break;
      }
      return rows;
    };
    auto top = rowsOf(response);
    if (!top) {
      v.state = Fetch::Failed;
      v.stale = false;
      v.error = response.status == 0 ? whyNoAnswer(response) : serverError(response).value_or(whyNoAnswer(response));
      changed();
      return;
    }
    v.top = std::move(*top);
    if (playerId_.empty() || std::any_of(v.top.begin(), v.top.end(), [](const Row& r) { return r.mine; })) {
      v.around.clear();
      v.state = std::exchange(v.stale, false) ? Fetch::Idle : Fetch::Ready;
      v.error.clear();
      changed();
      retryNow();  // the server is there: what waits goes now
      return;
    }
    request(call("GET", path + "?around=" + playerId_ + "&n=" + std::to_string(kAroundRows), false),
            [this, board, rowsOf](HttpResponse response) {
              View& v = views_[static_cast<int>(board)];
              auto around = rowsOf(response);
              v.around.clear();
              if (around)
                for (Row& r : *around)
                  if (std::none_of(v.top.begin(), v.top.end(), [&](const Row& t) { return t.player == r.player; }))
                    v.around.push_back(std::move(r));
              v.state = std::exchange(v.stale, false) ? Fetch::Idle : Fetch::Ready;
              v.error.clear();
              changed();
              retryNow();
            });
  });
}

const OnlineLeaderboard::View& OnlineLeaderboard::view(Board board) const { return views_[static_cast<int>(board)]; }

void OnlineLeaderboard::setDisplayName(const std::string& name,
                                       std::function<void(bool ok, const std::string& message)> done) {
  withPlayer([this, name, done = std::move(done)](bool ok) {
    if (!ok) {
      if (done) done(false, "");
      return;
    }
    HttpRequest r = call("PUT", "/v1/players/me/name", true);
    r.contentType = "application/json";
    r.body = "{\"name\":" + json::quote(name) + "}";
    request(std::move(r), [this, name, done](HttpResponse response) {
      if (response.status >= 200 && response.status < 300) {
        std::string taken = name;
        if (auto j = parseObject(response.body))
          if (std::string n = printable(text(*j, "name"), 64); !n.empty()) taken = n;
        name_ = printable(taken, 64);
        saveAccount();
        for (View& v : views_)
          for (auto* rows : {&v.top, &v.around})
            for (Row& row : *rows)
              if (row.mine) row.name = name_;
        changed();
        if (done) done(true, "");
        return;
      }
      // The server's own words when it refused; nothing when it could not be asked.
      if (done) done(false, response.status == 0 ? "" : serverError(response).value_or(whyNoAnswer(response)));
    });
  });
}

std::optional<OnlineLeaderboard::Daily> OnlineLeaderboard::daily() const {
  if (daily_ && daily_->date == utcDate(now_())) return daily_;
  return std::nullopt;
}

void OnlineLeaderboard::fetchDaily(std::function<void(std::optional<Daily>)> done) {
  if (auto d = daily()) {
    if (done) done(d);
    return;
  }
  request(call("GET", "/v1/daily", false), [this, done = std::move(done)](HttpResponse response) {
    std::optional<Daily> got;
    if (response.status == 200)
      if (auto j = parseObject(response.body)) {
        Daily d;
        d.date = text(*j, "date");
        const Value* seed = j->get("seed");
        if (auto n = seed ? seed->unsignedInteger() : std::nullopt; n && oneWord(d.date)) {
          d.seed = *n;
          got = d;
        }
      }
    if (got) {
      daily_ = got;
      saveAccount();
      changed();
    }
    if (done) done(got);
  });
}

void OnlineLeaderboard::fetchReplay(const std::string& id,
                                    std::function<void(std::optional<std::string>, std::string)> done) {
  // The id goes into the address: digits only, so nothing in it can reach another route.
  if (id.empty() || id.size() > 19 || !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    mainThread_.post([done = std::move(done), pt = portuguese_] {
      done(std::nullopt, pt ? "não é uma corrida do servidor" : "not a run the server keeps");
    });
    return;
  }
  HttpRequest r = call("GET", "/v1/replays/" + id, false);
  r.timeoutMs = kRunTimeoutMs;
  request(std::move(r), [this, id, done = std::move(done)](HttpResponse response) {
    if (response.status == 200 && !response.body.empty()) {
      done(std::move(response.body), "");
      return;
    }
    log("replay " + id + ": " + whyNoAnswer(response));
    // Said to the player, in the game's language (the server's refusals in its own words).
    if (response.status == 0) {
      done(std::nullopt, portuguese_ ? "sem conexão" : "no connection");
      return;
    }
    done(std::nullopt, serverError(response).value_or((portuguese_ ? "o servidor respondeu " : "the server answered ") +
                                                      std::to_string(response.status)));
  });
}

bool OnlineLeaderboard::beatsAnyBest(std::int64_t height, bool dailyClimb) const {
  auto best = [this](const std::string& key) -> std::int64_t {
    for (const auto& [k, h] : bests_)
      if (k == key) return h;
    return -1;
  };
  const std::int64_t when = now_();
  // The daily climb counts on its own board only; every other run on the three others.
  if (dailyClimb) return height > best("daily:" + utcDate(when));
  return height > best("all") || height > best("day:" + utcDate(when)) || height > best("week:" + isoWeek(when));
}

void OnlineLeaderboard::noteRun(std::int64_t height, bool dailyClimb) {
  const std::int64_t when = now_();
  const std::vector<std::string> keys =
      dailyClimb ? std::vector<std::string>{"daily:" + utcDate(when)}
                 : std::vector<std::string>{"all", "day:" + utcDate(when), "week:" + isoWeek(when)};
  for (const std::string& key : keys) {
    auto it = std::find_if(bests_.begin(), bests_.end(), [&](const auto& b) { return b.first == key; });
    if (it == bests_.end()) bests_.emplace_back(key, height);
    else it->second = std::max(it->second, height);
  }
  // Only this day's and this week's entries matter again; older ones are dropped.
  std::erase_if(bests_, [&](const auto& b) {
    return b.first != "all" && b.first != "day:" + utcDate(when) && b.first != "week:" + isoWeek(when) &&
           b.first != "daily:" + utcDate(when);
  });
  saveAccount();
}

std::vector<std::string> OnlineLeaderboard::outboxFiles() const {
  std::vector<std::string> names;
  if (dir_.empty()) return names;
  DIR* d = ::opendir((dir_ + "/" + kOutbox).c_str());
  if (!d) return names;
  while (dirent* e = ::readdir(d)) {
    const std::string n = e->d_name;
    if (n.size() > 4 && n.compare(n.size() - 4, 4, ".run") == 0 && n.find(".tmp.") == std::string::npos)
      names.push_back(n);
  }
  ::closedir(d);
  std::sort(names.begin(), names.end());  // the names start with the time they were queued
  return names;
}

std::size_t OnlineLeaderboard::waitingRuns() const { return outboxFiles().size(); }

bool OnlineLeaderboard::queueRun(const std::string& replay) {
  if (!writable_ || replay.empty()) return false;
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv1a(replay)));
  std::vector<std::string> waiting = outboxFiles();
  // The same replay twice is one run.
  if (std::any_of(waiting.begin(), waiting.end(), [&](const std::string& n) { return n.find(hash) != std::string::npos; }))
    return true;
  char name[64];
  std::snprintf(name, sizeof name, "%012lld-%04llu-%s.run", static_cast<long long>(now_()),
                static_cast<unsigned long long>(sequence_++ % 10000), hash);
  const std::string dir = dir_ + "/" + kOutbox;
  ::mkdir(dir.c_str(), 0700);
  if (!writeFileAtomically(dir + "/" + name, replay, false)) {
    debugLog("online leaderboard: a run could not be kept for sending");
    return false;
  }
  log("run queued (" + std::to_string(replay.size()) + " bytes)");
  waiting.push_back(name);
  // A queue that never drains (a server gone for good) stays bounded: the oldest go.
  while (waiting.size() > kMaxWaiting) {
    ::unlink((dir + "/" + waiting.front()).c_str());
    waiting.erase(waiting.begin());
  }
  persistDataChanges();
  changed();
  retryNow();
  return true;
}

void OnlineLeaderboard::retryNow() {
  retryIn_ = 0;
  if (!sending_) sendNext();
}

void OnlineLeaderboard::advance(float realDt) {
  if (sending_ || retryIn_ <= 0) return;
  retryIn_ -= realDt;
  if (retryIn_ <= 0) sendNext();
}

void OnlineLeaderboard::backOff(int hintSeconds) {
  ++failures_;
  double wait = kFirstRetry;
  for (int i = 1; i < failures_ && wait < kLongestRetry; ++i) wait *= 2;
  retryIn_ = std::min(kLongestRetry, std::max(wait, static_cast<double>(hintSeconds)));
  log("runs wait; next try in " + std::to_string(static_cast<int>(retryIn_)) + " s");
}

void OnlineLeaderboard::sendNext() {
  if (!writable_ || !usable_ || sending_ || retryIn_ > 0) return;
  const std::vector<std::string> waiting = outboxFiles();
  if (waiting.empty()) return;
  const std::string file = dir_ + "/" + kOutbox + "/" + waiting.front();
  std::optional<std::string> bytes = readWholeFile(file);
  if (!bytes || bytes->empty()) {
    // Nothing readable to send: set aside, so it never blocks the runs behind it.
    moveAside(file, ".damaged");
    mainThread_.post([w = std::weak_ptr<bool>(alive_), this] {
      if (!w.expired()) sendNext();
    });
    return;
  }
  sending_ = true;
  withPlayer([this, file, bytes = std::move(*bytes)](bool ok) mutable {
    if (!ok) {
      sending_ = false;
      backOff(0);
      return;
    }
    HttpRequest r = call("POST", "/v1/runs", true);
    r.contentType = "application/octet-stream";
    r.body = std::move(bytes);
    r.timeoutMs = kRunTimeoutMs;
    request(std::move(r), [this, file](HttpResponse response) { onRunAnswer(file, response); });
  });
}

void OnlineLeaderboard::forgetPlayer() {
  renewedToken_ = true;  // once: a server that refuses every player is not asked forever
  log("the server does not know this player; a new one is made");
  playerId_.clear();
  token_.clear();
  name_.clear();
  saveAccount();
}

// Gone from the queue only when the server has ranked the run or refused it in its own
// words; anything else (no answer, a failure on its side, an answer that is not its) keeps
// it for a later try. Sending the same replay again is safe: the server ranks a replay once.
void OnlineLeaderboard::onRunAnswer(const std::string& file, const HttpResponse& response) {
  sending_ = false;
  const int s = response.status;
  if (s >= 200 && s < 300) {
    auto j = parseObject(response.body);
    auto height = j ? integer(*j, "height") : std::nullopt;
    if (height) {
      ranked_ = Ranked{*height, j ? integer(*j, "rank").value_or(0) : 0, printable(text(*j, "board"), 16)};
      refusal_.clear();
      ::unlink(file.c_str());
      persistDataChanges();
      failures_ = 0;
      saveAccount();
      log("run ranked: " + std::to_string(ranked_->height) + " m, rank " + std::to_string(ranked_->rank));
      for (View& v : views_)
        if (v.state == Fetch::Ready) v.state = Fetch::Idle;  // stale now
        else if (v.state == Fetch::Loading) v.stale = true;  // the answer on its way may be older
      changed();
      sendNext();
      return;
    }
    log("run sent, but the answer was not the server's; kept");
    backOff(0);
    return;
  }
  if (s == 401 && !renewedToken_) {
    // The server no longer knows this player (its database was replaced): a new one, once.
    forgetPlayer();
    sendNext();
    return;
  }
  if (s >= 400 && s < 500 && s != 408 && s != 429) {
    if (auto why = serverError(response)) {
      refusal_ = *why;
      ::unlink(file.c_str());
      persistDataChanges();
      saveAccount();
      log("run refused: " + refusal_);
      changed();
      sendNext();
      return;
    }
  }
  log("run not sent: " + whyNoAnswer(response));
  backOff(response.retryAfterSeconds);
}

}  // namespace eng
