#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// No record or settings file comes near this; anything larger is read as damage
// instead of being loaded into memory.
inline constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;  // 1 MiB

// Replaces the file at path with bytes so that a crash at any moment leaves
// either the old or the new file there, never a torn one. The bytes go to a
// temporary file of a fresh name beside it (created exclusively, so nothing that
// already lies there, a planted link least of all, is ever opened) and reach the
// disk before the swap. With keepBackup the replaced file survives as
// path+".bak" (an older backup is replaced); a backup that cannot be made is
// logged and the new file still goes in. On failure the previous file is left as
// it was and false comes back.
// ownerOnly: readable by the owner alone from the moment the file exists (a secret).
bool writeFileAtomically(const std::string& path, std::string_view bytes, bool keepBackup, bool ownerOnly = false);

// The whole file, or nullopt when it is absent, unreadable, not a regular file
// (a directory, a FIFO, a device: never opened in a way that could block) or
// larger than kMaxFileBytes.
std::optional<std::string> readWholeFile(const std::string& path);

// Whether anything at all is at path, a dangling link included.
bool fileExists(const std::string& path);

// Renames path to path+suffix, or to path+suffix+".1", ".2"... when that is
// taken: whatever was put aside before is never overwritten.
bool moveAside(const std::string& path, const std::string& suffix);

// The same, but path stays where it is and a copy is put aside.
bool copyAside(const std::string& path, const std::string& suffix);

// Removes what interrupted saves left in dir: regular files named like this
// layer's temporaries. Links and anything else are left alone. Only safe while
// no other process saves into dir.
void removeStaleTemporaries(const std::string& dir);

}  // namespace eng
