// A player's rank without a scan: every board keeps a Fenwick tree of entry counts by
// height in the table rank_nodes (board, period, node) -> n. Heights are laid out highest
// first (slot = kSlots - height), so the count of entries strictly higher than h is a prefix
// sum over at most 24 nodes, and an entry moving from one height to another changes at most
// 2 x 25 nodes. A rank is 1 + the count of entries strictly higher: ties share a rank.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace altura::server::board {

inline constexpr std::int64_t kSlots = std::int64_t{1} << 24;
// The highest height a tree can hold (16,777 km: far past any run the frame cap allows).
inline constexpr std::int64_t kMaxHeight = kSlots - 1;

// The nodes whose sum is the count of entries higher than `height`.
std::vector<std::int64_t> nodesAbove(std::int64_t height);
// The node holding the count of every entry (the tree's total).
inline constexpr std::int64_t kTotalNode = kSlots;

// node -> change, for adding `delta` entries at `height` (merged into `into`).
void addAt(std::int64_t height, std::int64_t delta, std::map<std::int64_t, std::int64_t>& into);

// The count above `height`, given the values of the nodes (missing ones are 0).
std::int64_t countAbove(std::int64_t height, const std::map<std::int64_t, std::int64_t>& nodes);

}  // namespace altura::server::board
