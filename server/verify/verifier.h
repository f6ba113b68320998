// Playing a submitted replay again: the seam between the server and the game's simulation,
// and the bounded pool of workers that does it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace altura::server {

// Why a replay was refused; each has its own answer and its own count in the metrics.
enum class Refusal {
  None,
  Malformed,        // not a replay file, or damaged, or cut short
  UnknownVersion,   // a format version this server cannot play
  TooLarge,         // over the size or frame cap
  DoesNotReproduce, // played again, it does not reach the result it records
};
const char* refusalCode(Refusal r);

// What a replay says about itself, read without playing it.
struct ReplayInfo {
  Refusal refusal = Refusal::None;
  std::string error;
  std::int64_t formatVersion = 0;
  std::uint64_t seed = 0;
  std::int64_t frames = 0;
  bool daily = false;          // recorded as the daily climb
  bool defaultPhysics = true;  // played with the default character's physics
};

// The result of playing it again.
struct Verdict {
  Refusal refusal = Refusal::None;
  std::string error;
  std::int64_t height = 0;
  std::int64_t coins = 0;
  std::int64_t frames = 0;
  std::int64_t formatVersion = 0;
  std::uint64_t seed = 0;
  std::uint64_t stateHash = 0;
  bool daily = false;
  bool defaultPhysics = true;
  bool ok() const { return refusal == Refusal::None; }
};

class Verifier {
 public:
  virtual ~Verifier() = default;
  // False while the server has no simulation to play replays with: runs are then refused
  // with 503, never ranked on trust.
  virtual bool available() const = 0;
  virtual std::size_t maxBytes() const = 0;
  virtual ReplayInfo inspect(std::span<const std::uint8_t> bytes) const = 0;
  virtual Verdict verify(std::span<const std::uint8_t> bytes) const = 0;
};

// The game's own simulation.
std::unique_ptr<Verifier> gameVerifier();

// A fixed number of worker threads and a bounded queue in front of them.
class VerifyPool {
 public:
  VerifyPool(const Verifier& verifier, int workers, int queueCap);
  ~VerifyPool();

  struct Job;
  // Nothing when the queue is full (the caller answers "busy").
  std::shared_ptr<Job> submit(std::string bytes);
  // Waits for the verdict; a job still queued when the wait ends is dropped and gets nothing.
  std::optional<Verdict> wait(const std::shared_ptr<Job>& job, std::chrono::milliseconds timeout);

  // Finishes every queued and running job, then stops the workers.
  void drain();

  int queued() const { return queued_.load(); }
  int running() const { return running_.load(); }
  int workers() const { return static_cast<int>(threads_.size()); }

  // Called after each verdict (for the metrics): refusal and seconds taken.
  std::function<void(Refusal, double)> onVerdict;

 private:
  void work();

  const Verifier& verifier_;
  int cap_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::shared_ptr<Job>> jobs_;
  bool stopping_ = false;
  std::atomic<int> queued_{0}, running_{0};
  std::vector<std::thread> threads_;
};

}  // namespace altura::server
