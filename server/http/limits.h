// Token buckets by key (an address, a player): a steady rate with a burst on top. The map is
// bounded: full buckets are forgotten first, and a key never seen costs one entry.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace altura::server {

class RateLimiter {
 public:
  // `perSecond` tokens refill each second up to `burst`; 0 per second turns the limit off.
  RateLimiter(double perSecond, double burst, std::size_t maxKeys = 100000);
  // Takes one token; false (and the seconds until one is back) when there is none.
  bool take(const std::string& key, double* retryAfter = nullptr);
  // For tests: a clock of one's own.
  bool takeAt(const std::string& key, double now, double* retryAfter = nullptr);

 private:
  struct Bucket {
    double tokens;
    double at;
  };
  void prune(double now);

  double rate_, burst_;
  std::size_t maxKeys_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace altura::server
