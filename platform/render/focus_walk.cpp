/*
 * Chooses the next button from centres and sizes alone, and answers with an index into the
 * caller's list. step scores the targets lying in the asked direction and turns to readingOrder
 * when Up or Down finds none; Next and Previous use that order at once. An index outside the list
 * is answered by initial. Nothing is kept between calls, so an index only has meaning for the list
 * it came from.
 */
#include "platform/render/focus_walk.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace eng::focus_walk {

namespace {

using Move = Input::FocusMove;

// The centres may differ by half the smaller height: 30 for heights of 100 and 60.
bool sameRow(const Target& a, const Target& b) {
  return std::fabs(a.center.y - b.center.y) <= 0.5f * std::min(a.size.y, b.size.y);
}

int neighbourInOrder(const std::vector<Target>& targets, int from, int by) {
  const std::vector<int> order = readingOrder(targets);
  const auto it = std::find(order.begin(), order.end(), from);
  if (it == order.end()) return initial(targets);
  const int n = static_cast<int>(order.size());
  const int at = static_cast<int>(it - order.begin());
  // Adding n keeps the place from going negative, as -1 % 5 is -1 in C++: one back from place 0 of
  // 5 is place 4.
  return order[static_cast<std::size_t>(((at + by) % n + n) % n)];
}

}  // namespace

std::vector<int> readingOrder(const std::vector<Target>& targets) {
  std::vector<int> order(targets.size());
  std::iota(order.begin(), order.end(), 0);
  // Rows first, by their topmost member; then left to right inside a row.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return targets[static_cast<std::size_t>(a)].center.y > targets[static_cast<std::size_t>(b)].center.y; });
  std::vector<int> rowOf(targets.size(), -1);
  int rows = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    // The topmost target without a row sets the band for its whole row. Comparing with it, not
    // with the last one added, keeps a staircase of buttons from chaining into one row.
    const int t = order[i];
    if (rowOf[static_cast<std::size_t>(t)] >= 0) continue;
    rowOf[static_cast<std::size_t>(t)] = rows;
    for (std::size_t k = i + 1; k < order.size(); ++k) {
      const int u = order[k];
      if (rowOf[static_cast<std::size_t>(u)] < 0 && sameRow(targets[static_cast<std::size_t>(t)], targets[static_cast<std::size_t>(u)]))
        rowOf[static_cast<std::size_t>(u)] = rows;
    }
    ++rows;
  }
  // Sorts by the row numbers because sameRow is not transitive and could not serve as a sort
  // order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const int ra = rowOf[static_cast<std::size_t>(a)], rb = rowOf[static_cast<std::size_t>(b)];
    if (ra != rb) return ra < rb;
    return targets[static_cast<std::size_t>(a)].center.x < targets[static_cast<std::size_t>(b)].center.x;
  });
  return order;
}

int initial(const std::vector<Target>& targets) {
  int best = -1;
  float bestArea = -1;
  for (int i : readingOrder(targets)) {
    const Target& t = targets[static_cast<std::size_t>(i)];
    const float area = t.size.x * t.size.y;
    // A later target must be over 1% larger, so near equals leave the earlier one chosen. Starting
    // at -1 lets even a zero area win.
    if (area > bestArea * 1.01f) {
      best = i;
      bestArea = area;
    }
  }
  return best;
}

int step(const std::vector<Target>& targets, int from, Move move) {
  if (targets.empty()) return -1;
  if (from < 0 || from >= static_cast<int>(targets.size())) return initial(targets);
  if (move == Move::Next) return neighbourInOrder(targets, from, 1);
  if (move == Move::Previous) return neighbourInOrder(targets, from, -1);
  Vec2 dir{0, 0};
  switch (move) {
    case Move::Up: dir = {0, 1}; break;
    case Move::Down: dir = {0, -1}; break;
    case Move::Left: dir = {-1, 0}; break;
    case Move::Right: dir = {1, 0}; break;
    default: break;
  }
  const Target& here = targets[static_cast<std::size_t>(from)];
  int best = -1;
  float bestScore = 0;
  for (int i = 0; i < static_cast<int>(targets.size()); ++i) {
    if (i == from) continue;
    const Vec2 d = targets[static_cast<std::size_t>(i)].center - here.center;
    const float ahead = d.x * dir.x + d.y * dir.y;
    // Far enough that way to count as being there rather than beside.
    const float needed = 0.25f * (dir.x != 0 ? here.size.x : here.size.y);
    // From a button 200 wide, Right needs a centre at least 50 further along.
    if (ahead < needed) continue;
    const float aside = std::fabs(d.x * dir.y - d.y * dir.x);
    // Within a cone about the way asked: Right from the bottom row is not the top corner.
    if (aside > 2 * ahead) continue;
    // The lowest score wins, and sideways distance weighs 2.5 times: 300 straight ahead scores 300
    // and beats 100 ahead with 100 aside, which scores 350. On a tie the lower index stays.
    const float score = ahead + 2.5f * aside;
    if (best < 0 || score < bestScore) {
      best = i;
      bestScore = score;
    }
  }
  if (best >= 0) return best;
  if (move == Move::Down) return neighbourInOrder(targets, from, 1);
  if (move == Move::Up) return neighbourInOrder(targets, from, -1);
  return from;
}

}  // namespace eng::focus_walk
