/*
 * Limits how often a key may act, with a token bucket for each key that refills with time. Buckets
 * are created full on first use and topped up only when asked, so no timer is needed.
 */
#include "server/http/limits.h"

#include <algorithm>
#include <cmath>

namespace altura::server {

// A burst below 1 could never hold the whole token that a request costs.
RateLimiter::RateLimiter(double perSecond, double burst, std::size_t maxKeys)
    : rate_(perSecond), burst_(std::max(1.0, burst)), maxKeys_(std::max<std::size_t>(16, maxKeys)) {}

bool RateLimiter::take(const std::string& key, double* retryAfter) {
  double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  return takeAt(key, now, retryAfter);
}

bool RateLimiter::takeAt(const std::string& key, double now, double* retryAfter) {
  if (rate_ <= 0) return true;
  std::lock_guard lock(mutex_);
  auto it = buckets_.find(key);
  if (it == buckets_.end()) {
    if (buckets_.size() >= maxKeys_) prune(now);
    it = buckets_.emplace(key, Bucket{burst_, now}).first;
  }
  Bucket& b = it->second;
  // At 2 tokens a second, 0.5 left and 0.1 s later gives 0.7: refused, with retryAfter (1 - 0.7) /
  // 2 = 0.15 s.
  b.tokens = std::min(burst_, b.tokens + (now - b.at) * rate_);
  b.at = now;
  if (b.tokens >= 1) {
    b.tokens -= 1;
    return true;
  }
  if (retryAfter) *retryAfter = (1 - b.tokens) / rate_;
  return false;
}

// Runs with mutex_ already held by takeAt.
void RateLimiter::prune(double now) {
  // Buckets that have refilled are the same as no bucket at all.
  for (auto it = buckets_.begin(); it != buckets_.end();) {
    if (it->second.tokens + (now - it->second.at) * rate_ >= burst_)
      it = buckets_.erase(it);
    else
      ++it;
  }
  // Still full of busy keys: forget half of them rather than grow without end.
  if (buckets_.size() >= maxKeys_) {
    std::size_t drop = buckets_.size() / 2;
    for (auto it = buckets_.begin(); it != buckets_.end() && drop > 0; --drop) it = buckets_.erase(it);
  }
}

}  // namespace altura::server
