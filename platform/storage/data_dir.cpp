/*
 * Picks and creates the directory for saves, and vets names that become files in it. The first
 * non-empty source wins, and the trimmed path comes back even when the directory cannot be
 * created.
 */
#include "platform/storage/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/log.h"

namespace eng {
namespace {

std::string envOrEmpty(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string homeDir() {
  std::string home = envOrEmpty("HOME");
  if (!home.empty()) return home;
  // A service started without HOME still has a password-file entry.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  // Relative, so the data then lands under the process's working directory.
  return ".";
}

// The size test spares the root: "///" ends as "/", while "/data//" becomes "/data".
std::string withoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string chooseDataDir(const std::string& overrideDir) {
  if (!overrideDir.empty()) return overrideDir;
  // Like the override, this names the directory itself, so no "/altura" is added.
  if (std::string dir = envOrEmpty("ALTURA_DATA_DIR"); !dir.empty()) return dir;
  if (std::string xdg = envOrEmpty("XDG_DATA_HOME"); !xdg.empty()) {
    return withoutTrailingSlashes(xdg) + "/altura";
  }
  return withoutTrailingSlashes(homeDir()) + "/.local/share/altura";
}

}  // namespace

std::string resolveDataDir(const std::string& overrideDir) {
  std::string dir = withoutTrailingSlashes(chooseDataDir(overrideDir));
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // Saving will fail and say so on its own; the game still runs without saves.
  if (ec) debugLog("storage: cannot create data dir " + dir + ": " + ec.message());
  return dir;
}

bool isSafeFileStem(const std::string& stem) {
  if (stem.size() > kMaxFileStemBytes) return false;
  if (stem == "." || stem.find("..") != std::string::npos) return false;
  // Unsigned, or where char is signed UTF-8 bytes from 0x80 up would count as below 0x20 and be
  // refused.
  for (unsigned char c : stem) {
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

}  // namespace eng
