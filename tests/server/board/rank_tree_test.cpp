/*
 * Checks the tree of counts behind the ranks against a plain loop over all heights, then checks
 * how many nodes one query or update touches. Updates are gathered as changes per node and applied
 * to a map that plays the database table.
 */
#include "server/board/rank_tree.h"

#include <gtest/gtest.h>

#include <random>

using namespace altura::server::board;

namespace {
// Applies node changes the way the database does.
void applyChanges(std::map<std::int64_t, std::int64_t>& tree, const std::map<std::int64_t, std::int64_t>& changes) {
  // A node not yet in the map starts at zero, so a change can be added without creating the node
  // first.
  for (auto [n, d] : changes) tree[n] += d;
}
}  // namespace

TEST(RankTree, CountsAboveMatchAPlainCountThroughMovesAndTies) {
  std::mt19937_64 rng(42);
  std::vector<std::int64_t> heights;
  std::map<std::int64_t, std::int64_t> tree;
  auto check = [&](std::int64_t h) {
    std::int64_t brute = 0;
    // Strictly higher only: players tied at one height do not push each other down.
    for (auto x : heights) brute += x > h;
    ASSERT_EQ(countAbove(h, tree), brute) << "height " << h;
  };
  for (int i = 0; i < 400; ++i) {
    // Heights cluster low, like real boards, with a few at the extremes.
    std::int64_t h = i % 50 == 0 ? kMaxHeight : i % 37 == 0 ? 0 : static_cast<std::int64_t>(rng() % 3000);
    std::map<std::int64_t, std::int64_t> ch;
    if (i % 3 == 2 && !heights.empty()) {
      // A player improves: the entry moves up.
      auto& old = heights[rng() % heights.size()];
      // The cap can leave now equal to old at the top height; the -1 and +1 must then cancel out.
      std::int64_t now = std::min(kMaxHeight, old + static_cast<std::int64_t>(rng() % 500) + 1);
      addAt(old, -1, ch);
      addAt(now, +1, ch);
      old = now;
    } else {
      addAt(h, +1, ch);
      heights.push_back(h);
    }
    applyChanges(tree, ch);
    check(h);
    check(static_cast<std::int64_t>(rng() % 3000));
  }
  for (std::int64_t h : {std::int64_t{0}, std::int64_t{1}, kMaxHeight - 1, kMaxHeight}) check(h);
  // A move takes one away and adds one, so only new entries raise the total.
  EXPECT_EQ(tree[kTotalNode], static_cast<std::int64_t>(heights.size()));
}

TEST(RankTree, EveryQueryAndUpdateTouchesAtMostTwentyFiveNodes) {
  for (std::int64_t h : {std::int64_t{0}, std::int64_t{1}, std::int64_t{777}, std::int64_t{65535}, kMaxHeight}) {
    EXPECT_LE(nodesAbove(h).size(), 24u);
    std::map<std::int64_t, std::int64_t> ch;
    addAt(h, 1, ch);
    EXPECT_LE(ch.size(), 25u);
    EXPECT_EQ(ch.count(kTotalNode), 1u) << "every entry counts in the total";
  }
  EXPECT_TRUE(nodesAbove(kMaxHeight).empty()) << "nothing is higher than the highest height";
}
