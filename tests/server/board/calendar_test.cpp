/*
 * Probes the calendar arithmetic on both sides of a UTC midnight and of a Monday, then takes board
 * names to text and back.
 */
#include "server/board/calendar.h"

#include <gtest/gtest.h>

using namespace altura::server::board;

TEST(Calendar, DaysAndWeeksTurnAtUtcMidnightAndOnMondays) {
  // 2026-12-25 is a Friday; its week began on Monday 2026-12-21.
  const std::int64_t fri = 1798156800;  // 2026-12-25T00:00:00Z
  EXPECT_EQ(isoDate(dayOf(fri)), "2026-12-25");
  EXPECT_EQ(isoDate(dayOf(fri - 1)), "2026-12-24");
  // 3661 seconds are one hour, one minute and one second, so every time field reads 01.
  EXPECT_EQ(isoTime(fri + 3661), "2026-12-25T01:01:01Z");
  std::int64_t week = weekOfDay(dayOf(fri));
  EXPECT_EQ(periodName(Board::Week, week), "2026-12-21");
  const std::int64_t monday = fri - 4 * 86400;
  EXPECT_EQ(weekOfDay(dayOf(monday)), week);
  EXPECT_EQ(weekOfDay(dayOf(monday - 1)), week - 1) << "Sunday 23:59:59 is the week before";
  // Monday plus 604799 seconds is Sunday's last second, still in the same week.
  EXPECT_EQ(weekOfDay(dayOf(monday + 7 * 86400 - 1)), week);
  EXPECT_EQ(periodAt(Board::All, fri), 0);
  EXPECT_EQ(periodAt(Board::Daily, fri), periodAt(Board::Day, fri));
}

TEST(Calendar, BoardNames) {
  for (auto b : {Board::All, Board::Week, Board::Day, Board::Daily}) EXPECT_EQ(boardNamed(boardName(b)), b);
  for (const char* bad : {"", "ALL", "month", "all "}) EXPECT_FALSE(boardNamed(bad)) << bad;
}
