#pragma once
#include <cstddef>
#include <string>

namespace eng {

// Where saves and settings live: overrideDir when given, else $ALTURA_DATA_DIR,
// else $XDG_DATA_HOME/altura, else $HOME/.local/share/altura (an empty variable
// counts as unset). The directory is created with its parents; the path comes
// back without a trailing slash.
std::string resolveDataDir(const std::string& overrideDir);

// The longest file-name stem taken: with a record suffix, ".bak" and a temporary's
// tail it still fits the 255 bytes a file name may have.
inline constexpr std::size_t kMaxFileStemBytes = 200;

// True when a name read from a file can be used as a file-name stem inside the
// data directory without reaching outside it, and is short enough for a file
// name. Empty is fine: the file is then the suffix alone.
bool isSafeFileStem(const std::string& stem);

}  // namespace eng
