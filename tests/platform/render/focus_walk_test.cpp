#include "platform/render/focus_walk.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using eng::focus_walk::Target;
using Move = eng::Input::FocusMove;

// A start menu: a wide card on top, a big play button, a row of three round buttons
// under it and two small corner buttons above everything (y up, as on the canvas).
const std::vector<Target> kMenu = {
    {{540, 1380}, {900, 680}},   // 0 card (a button here, to test sizes)
    {{540, 420}, {760, 240}},    // 1 play
    {{280, 160}, {190, 190}},    // 2 round left
    {{540, 160}, {190, 190}},    // 3 round middle
    {{800, 160}, {190, 190}},    // 4 round right
    {{100, 1840}, {120, 120}},   // 5 corner left
    {{980, 1830}, {120, 120}},   // 6 corner right, a little lower: same row
};

TEST(FocusWalk, ReadingOrderGoesByRowsThenLeftToRight) {
  EXPECT_EQ(eng::focus_walk::readingOrder(kMenu), (std::vector<int>{5, 6, 0, 1, 2, 3, 4}));
  EXPECT_EQ(eng::focus_walk::initial(kMenu), 0) << "the largest first";
  const std::vector<Target> stack = {{{540, 900}, {680, 170}}, {{540, 1110}, {680, 170}}, {{540, 690}, {680, 170}}};
  EXPECT_EQ(eng::focus_walk::initial(stack), 1) << "among equals, the topmost";
  EXPECT_EQ(eng::focus_walk::initial({}), -1);
}

TEST(FocusWalk, ArrowsGoToTheNearestButtonThatWay) {
  struct Case {
    int from;
    Move move;
    int to;
  };
  const Case cases[] = {
      {1, Move::Down, 3},  {3, Move::Up, 1},    {3, Move::Left, 2},  {3, Move::Right, 4},
      {2, Move::Up, 1},    {1, Move::Up, 0},    {0, Move::Up, 6},    {5, Move::Right, 6},
      {4, Move::Right, 4}, {2, Move::Left, 2},  {-1, Move::Down, 0}, {1, Move::Next, 2},
      {4, Move::Next, 5},  {5, Move::Previous, 4},
      // Down from the bottom row and Up from the top wrap round the reading order.
      {4, Move::Down, 5},  {5, Move::Up, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(eng::focus_walk::step(kMenu, c.from, c.move), c.to)
        << "from " << c.from << " move " << static_cast<int>(c.move);
}

TEST(FocusWalk, DownAloneVisitsEveryButtonAndComesBack) {
  std::set<int> seen;
  int at = eng::focus_walk::initial(kMenu);
  for (std::size_t i = 0; i < 3 * kMenu.size() && seen.size() < kMenu.size(); ++i) {
    seen.insert(at);
    at = eng::focus_walk::step(kMenu, at, Move::Next);
  }
  EXPECT_EQ(seen.size(), kMenu.size());
}

}  // namespace
