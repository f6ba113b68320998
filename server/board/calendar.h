// Days and weeks of the boards, in UTC: a day is a whole number of days since 1970-01-01,
// a week starts on Monday.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace altura::server::board {

enum class Board { All, Week, Day, Daily };

std::optional<Board> boardNamed(std::string_view name);
const char* boardName(Board b);

inline std::int64_t dayOf(std::int64_t unixSeconds) {
  return unixSeconds >= 0 ? unixSeconds / 86400 : (unixSeconds - 86399) / 86400;
}
// 1970-01-01 was a Thursday: three days on, weeks begin on Mondays.
inline std::int64_t weekOfDay(std::int64_t day) { return day >= -3 ? (day + 3) / 7 : (day + 3 - 6) / 7; }
inline std::int64_t firstDayOfWeek(std::int64_t week) { return week * 7 - 3; }

// The period a board shows at a moment: 0 for all time, the week or the day otherwise.
std::int64_t periodAt(Board b, std::int64_t unixSeconds);

std::string isoDate(std::int64_t day);                // 2026-12-25
std::string isoTime(std::int64_t unixSeconds);        // 2026-12-25T10:23:30Z
// How a board's period is named in answers: "all", a week by its Monday's date, a day by its date.
std::string periodName(Board b, std::int64_t period);

}  // namespace altura::server::board
