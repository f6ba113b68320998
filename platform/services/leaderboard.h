#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// A leaderboard service client. Answers arrive on the main thread.
class Leaderboard {
 public:
  virtual ~Leaderboard() = default;
  virtual void signIn(std::function<void(bool ok)> done) = 0;
  virtual void reportScore(std::int64_t score, const std::string& boardId,
                           std::function<void(bool ok)> done = {}) = 0;
  virtual bool signedIn() const = 0;
};

// The client that works offline: it keeps what was reported, best first per board.
class LocalLeaderboard : public Leaderboard {
 public:
  struct Report {
    std::string boardId;
    std::int64_t score;
  };
  void signIn(std::function<void(bool ok)> done) override;
  void reportScore(std::int64_t score, const std::string& boardId, std::function<void(bool ok)> done = {}) override;
  bool signedIn() const override { return signedIn_; }
  const std::vector<Report>& reports() const { return reports_; }

 private:
  bool signedIn_ = false;
  std::vector<Report> reports_;
};

}  // namespace eng
