#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/http_client.h"
#include "platform/services/leaderboard.h"

namespace eng {

class MainThreadQueue;

// The leaderboard on a game server. It speaks the same operations as the local client and
// keeps a local one inside (the same file), so the local board goes on growing and is what
// the screen shows whenever the server is out of reach.
//
// The player is created on the server, anonymously, the first time one is needed; its id
// and secret token are kept in "online.txt" in the data directory (written atomically,
// readable by the owner only, never logged). Runs go through a queue in the data
// directory ("outbox/"): each replay is written there before anything is sent, so a quit
// or a kill loses none, and leaves it only once the server has ranked it or refused it for
// good. Nothing ever waits: every exchange is answered on the main thread at the start of a
// frame, and a failed one is tried again later, further apart each time.
class OnlineLeaderboard : public Leaderboard {
 public:
  enum class Board { Day, Week, All, Daily };
  static const char* boardName(Board b);

  struct Row {
    std::int64_t rank = 0;
    std::string player;
    std::string name;
    std::int64_t height = 0;
    std::string date;
    std::string replay;  // the id to fetch it by; empty when it cannot be watched
    bool mine = false;
  };
  enum class Fetch { Idle, Loading, Ready, Failed };
  struct View {
    Fetch state = Fetch::Idle;
    std::vector<Row> top;
    std::vector<Row> around;  // the window around the player, rows already in `top` left out
    std::string error;        // why the last read failed
    bool stale = false;       // a run was ranked while it was being read: read it again
  };
  struct Daily {
    std::string date;  // YYYY-MM-DD, UTC
    std::uint64_t seed = 0;
  };
  // The server's word on the latest run it ranked.
  struct Ranked {
    std::int64_t height = 0;
    std::int64_t rank = 0;
    std::string board;
  };

  static constexpr const char* kAccountFile = "online.txt";
  static constexpr const char* kOutbox = "outbox";
  static constexpr std::size_t kMaxWaiting = 50;  // runs kept for sending; the lowest go first
  static constexpr int kTopRows = 10;
  static constexpr int kAroundRows = 1;  // asked for on either side of the player

  // `writable` false: another copy of the game owns the data directory; this one reads its
  // boards but neither sends runs nor writes files.
  OnlineLeaderboard(std::string dataDir, std::string serverUrl, MainThreadQueue& mainThread,
                    std::unique_ptr<HttpClient> http, bool writable = true);
  ~OnlineLeaderboard() override;

  // The operations every leaderboard client has.
  void initialise(const Configuration& configuration) override;
  void setDebugLogging(bool on) override;
  void activate() override;
  void signIn(std::function<void(bool ok)> done) override;
  void reportScore(std::int64_t score, const std::string& boardId, std::function<void(bool ok)> done = {}) override;
  void showLeaderboard() override;
  bool signedIn() const override { return !token_.empty(); }

  LocalLeaderboard& local() { return local_; }
  const std::string& serverUrl() const { return server_; }
  // Whether the last exchange reached the server (any answer from it counts).
  bool reachable() const { return reachable_; }
  // Whether the address was taken at set-up; an address refused leaves the client offline.
  bool usable() const { return usable_; }
  const std::string& playerId() const { return playerId_; }
  const std::string& displayName() const { return name_; }

  // The server's words for a refusal in Portuguese when it has them (its "error_pt").
  void setPortuguese(bool on) { portuguese_ = on; }

  // Asks for a board's top rows and the player's window; view() has them when they arrive.
  void refresh(Board board);
  const View& view(Board board) const;
  // Grows whenever something a screen shows has changed: a board, a result, a refusal.
  std::uint64_t changes() const { return changes_; }

  // The server checks the name; `done(false, its words)` when it refuses.
  void setDisplayName(const std::string& name, std::function<void(bool ok, const std::string& message)> done);

  // A run's replay by the id a board row carries (`Row::replay`): `done(bytes, "")` with the
  // file as the server keeps it, or `done(nullopt, why)` in a few words for the player (in
  // the language of setPortuguese). An id that is not the server's (digits) is refused
  // without asking.
  void fetchReplay(const std::string& id, std::function<void(std::optional<std::string> bytes, std::string why)> done);

  // Today's climb (UTC): the cached answer when it is today's, else asked for.
  std::optional<Daily> daily() const;
  void fetchDaily(std::function<void(std::optional<Daily>)> done);

  // Hands a finished run's replay to the queue: kept on disk first, sent when the network
  // allows. False when it could not be kept (and it is not sent then either).
  bool queueRun(const std::string& replay);
  std::size_t waitingRuns() const;
  // The server's last refusal of a run, as it put it ("" when none since the last accepted).
  const std::string& lastRefusal() const { return refusal_; }
  const std::optional<Ranked>& lastRanked() const { return ranked_; }
  // Whether a run of `height` today would be a new best for any of the player's boards.
  bool beatsAnyBest(std::int64_t height, bool dailyClimb) const;
  // Records a run as the player's on its boards (the game calls it when it queues one).
  void noteRun(std::int64_t height, bool dailyClimb);

  // The engine's start of frame: what is due to be tried again is tried.
  void advance(float realDt);
  // Send what waits now, whatever the backoff says (the network came back).
  void retryNow();

  // Tests: the wall clock (seconds since 1970, UTC) and the waits between tries.
  void setClock(std::function<std::int64_t()> now) {
    now_ = std::move(now);
    local_.setClock(now_);
  }
  std::int64_t now() const { return now_(); }
  double secondsUntilRetry() const { return retryIn_; }
  bool sending() const { return sending_; }
  HttpClient& http() { return *http_; }

  static std::string utcDate(std::int64_t when);  // YYYY-MM-DD
  static std::string isoWeek(std::int64_t when);  // YYYY-Www

 private:
  void loadAccount();
  bool saveAccount();
  // The server answered 401 for this player: forget it so the next call makes a new one.
  void forgetPlayer();
  void log(const std::string& line) const;
  void request(HttpRequest r, std::function<void(HttpResponse)> done);
  HttpRequest call(const std::string& method, const std::string& path, bool authorised) const;
  void withPlayer(std::function<void(bool ok)> then);
  void sendNext();
  void onRunAnswer(const std::string& file, const HttpResponse& response);
  void backOff(int hintSeconds);
  std::vector<std::string> outboxFiles() const;  // oldest first
  void changed() { ++changes_; }
  std::optional<std::string> serverError(const HttpResponse& r) const;

  LocalLeaderboard local_;
  std::string dir_;
  std::string server_;
  MainThreadQueue& mainThread_;
  std::unique_ptr<HttpClient> http_;
  bool writable_ = true;
  bool usable_ = false;
  bool debugLogging_ = false;
  bool reachable_ = false;
  bool portuguese_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  std::string playerId_, token_, name_;
  std::optional<Daily> daily_;
  std::vector<std::pair<std::string, std::int64_t>> bests_;  // "all", "day:DATE", "week:WEEK", "daily:DATE"
  bool creatingPlayer_ = false;
  std::vector<std::function<void(bool)>> waitingForPlayer_;
  bool renewedToken_ = false;

  View views_[4];
  std::uint64_t changes_ = 0;
  std::string refusal_;
  std::optional<Ranked> ranked_;
  bool sending_ = false;
  double retryIn_ = 0;
  int failures_ = 0;
  std::uint64_t sequence_ = 0;
  std::function<std::int64_t()> now_;
};

}  // namespace eng
