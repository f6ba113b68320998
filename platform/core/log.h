#pragma once
#include <string_view>

namespace eng {

// The debug log: one plain-text line per call on stderr, off unless switched on
// (`--log` or ALTURA_LOG=1). Lines carry no behaviour.
void setLogEnabled(bool on);
bool logEnabled();
void debugLog(std::string_view line);

}  // namespace eng
