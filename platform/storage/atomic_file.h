#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Replaces the file at path with bytes so that a crash at any moment leaves
// either the old or the new file there, never a torn one. The bytes go to
// path+".tmp" first and reach the disk before the swap. With keepBackup the
// replaced file survives as path+".bak" (an older backup is replaced). On
// failure the previous file is left as it was and false comes back.
bool writeFileAtomically(const std::string& path, std::string_view bytes, bool keepBackup);

// The whole file, or nullopt when it is absent or cannot be read.
std::optional<std::string> readWholeFile(const std::string& path);

bool fileExists(const std::string& path);

// Renames path to path+suffix, or to path+suffix+".1", ".2"... when that is
// taken: whatever was put aside before is never overwritten.
bool moveAside(const std::string& path, const std::string& suffix);

}  // namespace eng
