/*
 * Works out which tree nodes to read for a rank and which to change for an entry; keeping the
 * values is left to the caller.
 */
#include "server/board/rank_tree.h"

#include <algorithm>

namespace altura::server::board {

namespace {
// The clamp keeps slots within 1..kSlots: at slot 0, addAt would add 0 to its index and never end.
std::int64_t slotOf(std::int64_t height) { return kSlots - std::clamp<std::int64_t>(height, 0, kMaxHeight); }
}  // namespace

std::vector<std::int64_t> nodesAbove(std::int64_t height) {
  std::vector<std::int64_t> out;
  // Starting one slot lower leaves out ties: slot 8 reads nodes 7, 6 and 4.
  for (std::int64_t i = slotOf(height) - 1; i > 0; i -= i & -i) out.push_back(i);
  return out;
}

void addAt(std::int64_t height, std::int64_t delta, std::map<std::int64_t, std::int64_t>& into) {
  for (std::int64_t i = slotOf(height); i <= kSlots; i += i & -i) {
    auto& v = into[i];
    v += delta;
  }
}

std::int64_t countAbove(std::int64_t height, const std::map<std::int64_t, std::int64_t>& nodes) {
  std::int64_t sum = 0;
  for (std::int64_t i = slotOf(height) - 1; i > 0; i -= i & -i) {
    auto it = nodes.find(i);
    if (it != nodes.end()) sum += it->second;
  }
  return sum;
}

}  // namespace altura::server::board
