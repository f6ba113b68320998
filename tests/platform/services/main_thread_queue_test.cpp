/*
 * Checks that jobs posted from several threads wait until the main thread runs them, and that a
 * job posted by a running job joins the same pass. The vectors the jobs fill have no lock: the
 * posting threads are joined first, and the jobs must then run on the main thread alone.
 */
#include "platform/services/main_thread_queue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(MainThreadQueue, WorkPostedOnOtherThreadsRunsOnlyWhenTheMainThreadAsksAndOnlyThere) {
  eng::MainThreadQueue q;
  const std::thread::id main = std::this_thread::get_id();
  std::vector<std::pair<int, int>> ran;  // (thread, sequence)
  std::vector<std::thread::id> where;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&q, &ran, &where, t] {
      for (int i = 0; i < 50; ++i)
        q.post([&ran, &where, t, i] {
          ran.emplace_back(t, i);
          where.push_back(std::this_thread::get_id());
        });
    });
  // Joining first makes the count exact: 4 threads times 50 jobs is 200 pending.
  for (auto& th : threads) th.join();
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(q.pending(), 200u);

  q.runPending();
  ASSERT_EQ(ran.size(), 200u);
  for (auto id : where) EXPECT_EQ(id, main);
  // Each thread's work keeps the order it was posted in.
  std::vector<int> next(4, 0);
  // next[t] is the number due from thread t. Jobs of different threads may interleave, but each
  // thread's own must count 0, 1, 2 up to 49.
  for (auto [t, i] : ran) EXPECT_EQ(i, next[t]++);
}

TEST(MainThreadQueue, WorkPostedByWorkRunsInTheSamePassAndOtherThreadsCannotRunIt) {
  eng::MainThreadQueue q;
  int steps = 0;
  q.post([&] {
    ++steps;
    q.post([&] { ++steps; });
  });
  std::thread([&q] { q.runPending(); }).join();  // refused off the main thread
  EXPECT_EQ(steps, 0);
  q.runPending();
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(q.pending(), 0u);
}

}  // namespace
