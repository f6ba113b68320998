#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// A leaderboard service client. Answers arrive on the main thread. The set-up steps
// throw std::runtime_error when the service cannot be set up.
class Leaderboard {
 public:
  struct Configuration {};  // default settings: the game passes no options

  virtual ~Leaderboard() = default;
  virtual Configuration buildConfiguration() { return {}; }
  virtual void initialise(const Configuration& configuration) = 0;
  virtual void setDebugLogging(bool on) = 0;
  // Later calls (sign-in, reports, the screen) go to this client.
  virtual void activate() = 0;
  virtual void signIn(std::function<void(bool ok)> done) = 0;
  virtual void reportScore(std::int64_t score, const std::string& boardId,
                           std::function<void(bool ok)> done = {}) = 0;
  // The service's own leaderboard screen over the game.
  virtual void showLeaderboard() = 0;
  virtual bool signedIn() const = 0;
};

// The client that works offline: it keeps the reported scores with their dates in a file
// of the data directory (written atomically, so a crash never loses the list), signs in
// the local player, and shows its screen through what the game hands it.
class LocalLeaderboard : public Leaderboard {
 public:
  struct Entry {
    std::int64_t score = 0;
    std::int64_t when = 0;  // seconds since 1970, UTC
  };
  // What the screen shows: one board, best first, at most kShown entries.
  struct Board {
    std::string boardId;
    std::vector<Entry> best;
    bool signedIn = false;
  };
  static constexpr std::size_t kShown = 10;
  static constexpr std::size_t kKept = 100;  // per board; the rest can never reach the screen
  static constexpr const char* kFileName = "leaderboard.txt";

  // `dataDir` empty: kept in memory only. ALTURA_LEADERBOARD_FAIL=1 makes every call fail.
  explicit LocalLeaderboard(std::string dataDir = {});

  void initialise(const Configuration& configuration) override;
  void setDebugLogging(bool on) override;
  void activate() override;
  void signIn(std::function<void(bool ok)> done) override;
  void reportScore(std::int64_t score, const std::string& boardId, std::function<void(bool ok)> done = {}) override;
  void showLeaderboard() override;
  bool signedIn() const override { return signedIn_; }

  // Every call fails as a service out of reach would: set-up steps throw, answers say no.
  void setFailEveryCall(bool fail) { fail_ = fail; }
  bool failEveryCall() const { return fail_; }
  void setClock(std::function<std::int64_t()> now) { now_ = std::move(now); }
  void setScreen(std::function<void(const Board&)> screen) { screen_ = std::move(screen); }
  const std::function<void(const Board&)>& screen() const { return screen_; }
  // What the service shows instead of its screen while it is out of reach (a short notice).
  void setOutOfReach(std::function<void()> notice) { outOfReach_ = std::move(notice); }

  // The board as the screen would show it; the most recently reported board when empty.
  Board board(const std::string& boardId = {}) const;
  // Every entry kept for a board, best first (up to kKept).
  std::vector<Entry> entries(const std::string& boardId) const;
  // Every report call of this session, answered yes or no, oldest first.
  struct Report {
    std::string boardId;
    std::int64_t score;
  };
  const std::vector<Report>& reports() const { return reports_; }

 private:
  struct Stored {
    std::string boardId;
    std::vector<Entry> entries;  // best first
  };
  void load();
  bool save() const;

 public:
  // Where the list is written: by default straight to its file; the engine hands the
  // writes to its store, so a refused write is kept and tried again like every save.
  using Saver = std::function<bool(const std::string& path, const std::string& bytes)>;
  void setSaver(Saver saver) { saver_ = std::move(saver); }

 private:
  Saver saver_;
  void log(const std::string& line) const;

  std::string path_;
  std::vector<Stored> boards_;  // most recently reported last
  bool fail_ = false;
  bool debugLogging_ = false;
  bool initialised_ = false;
  bool signedIn_ = false;
  std::vector<Report> reports_;
  std::function<std::int64_t()> now_;
  std::function<void(const Board&)> screen_;
  std::function<void()> outOfReach_;
};

}  // namespace eng
