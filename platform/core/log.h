#pragma once
#include <functional>
#include <string_view>

namespace eng {

// The debug log: one plain-text line per call on stderr, off unless switched on
// (`--log` or ALTURA_LOG=1). Lines carry no behaviour.
void setLogEnabled(bool on);
bool logEnabled();
void debugLog(std::string_view line);
// Tests read the lines instead: while a sink is set, every line goes to it, on or off.
void setLogSink(std::function<void(std::string_view)> sink);

}  // namespace eng
