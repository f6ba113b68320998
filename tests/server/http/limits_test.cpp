/*
 * Drives the rate limiter with explicit times in seconds instead of a real clock, so refills can
 * be worked out exactly.
 */
#include "server/http/limits.h"

#include <gtest/gtest.h>

using altura::server::RateLimiter;

TEST(RateLimiter, BurstThenSteadyRatePerKey) {
  RateLimiter l(2, 4);  // 2 a second, 4 at once
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(l.takeAt("a", 0));
  double wait = 0;
  EXPECT_FALSE(l.takeAt("a", 0, &wait));
  // The bucket is empty and refills at 2 a second, so the next token is 1 / 2 = 0.5 seconds away.
  EXPECT_NEAR(wait, 0.5, 1e-9);
  EXPECT_TRUE(l.takeAt("b", 0)) << "another key has its own bucket";
  EXPECT_TRUE(l.takeAt("a", 0.5));
  EXPECT_FALSE(l.takeAt("a", 0.5));
  EXPECT_TRUE(l.takeAt("a", 100));
}

TEST(RateLimiter, ZeroRateIsNoLimitAndManyKeysStayBounded) {
  RateLimiter off(0, 1);
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(off.takeAt("a", 0));
  RateLimiter l(1, 1, 100);
  for (int i = 0; i < 10000; ++i) l.takeAt("k" + std::to_string(i), 0);
  // Still answering, and a busy key is still limited.
  EXPECT_TRUE(l.takeAt("busy", 1));
  // With a burst of 1, the call just before spent the only token for this second.
  EXPECT_FALSE(l.takeAt("busy", 1));
}
