/*
 * Turns a moment into the number of the period a board shows, and that number back into a UTC
 * name. Day and Daily share day numbers, so a period means something only together with its board.
 */
#include "server/board/calendar.h"

#include <cstdio>
#include <ctime>

namespace altura::server::board {

std::optional<Board> boardNamed(std::string_view name) {
  if (name == "all") return Board::All;
  if (name == "week") return Board::Week;
  if (name == "day") return Board::Day;
  if (name == "daily") return Board::Daily;
  return std::nullopt;
}

const char* boardName(Board b) {
  switch (b) {
    case Board::All:
      return "all";
    case Board::Week:
      return "week";
    case Board::Day:
      return "day";
    case Board::Daily:
      return "daily";
  }
  return "all";
}

std::int64_t periodAt(Board b, std::int64_t unixSeconds) {
  switch (b) {
    case Board::All:
      return 0;
    case Board::Week:
      // Second 345600 is day 4, Monday 1970-01-05, and (4 + 3) / 7 gives week 1; firstDayOfWeek(1)
      // leads back to day 4.
      return weekOfDay(dayOf(unixSeconds));
    case Board::Day:
    case Board::Daily:
      return dayOf(unixSeconds);
  }
  return 0;
}

std::string isoTime(std::int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

// Formats the day's midnight and keeps the ten characters of the date, which holds for four-digit
// years.
std::string isoDate(std::int64_t day) { return isoTime(day * 86400).substr(0, 10); }

std::string periodName(Board b, std::int64_t period) {
  switch (b) {
    case Board::All:
      return "all";
    case Board::Week:
      return isoDate(firstDayOfWeek(period));
    case Board::Day:
    case Board::Daily:
      return isoDate(period);
  }
  return "all";
}

}  // namespace altura::server::board
