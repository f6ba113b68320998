#include "platform/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/log.h"
#include "platform/storage/persist.h"

namespace eng {
namespace {

void logFailure(const std::string& what, const std::string& path) {
  debugLog("storage: " + what + " " + path + ": " + std::strerror(errno));
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The new bytes in a file of their own, on disk, before anything is renamed.
bool writeDurably(const std::string& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    logFailure("cannot create", path);
    return false;
  }
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  if (!ok) logFailure("cannot write", path);
  if (::close(fd) != 0 && ok) {
    logFailure("cannot close", path);
    ok = false;
  }
  if (!ok) ::unlink(path.c_str());
  return ok;
}

std::string directoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Without this the renames may still sit in the page cache when power goes.
void syncDirectory(const std::string& path) {
  std::string dir = directoryOf(path);
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) logFailure("cannot sync directory", dir);
  if (fd >= 0) ::close(fd);
}

// The current file becomes the backup while staying in place: a hard link
// costs no copy, and renaming it over the old backup is atomic.
bool keepAsBackup(const std::string& path) {
  const std::string backup = path + ".bak";
  const std::string staging = backup + ".tmp";
  ::unlink(staging.c_str());
  if (::link(path.c_str(), staging.c_str()) != 0) {
    // Some file systems have no hard links; a copy does the same job slower.
    std::optional<std::string> old = readWholeFile(path);
    if (!old || !writeDurably(staging, *old)) {
      logFailure("cannot back up", path);
      return false;
    }
  }
  if (::rename(staging.c_str(), backup.c_str()) != 0) {
    logFailure("cannot back up", path);
    ::unlink(staging.c_str());
    return false;
  }
  return true;
}

}  // namespace

bool writeFileAtomically(const std::string& path, std::string_view bytes, bool keepBackup) {
  const std::string tmp = path + ".tmp";
  if (!writeDurably(tmp, bytes)) return false;
  if (keepBackup && fileExists(path) && !keepAsBackup(path)) {
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    logFailure("cannot replace", path);
    ::unlink(tmp.c_str());
    return false;
  }
  // The new file is in place by now; a directory that cannot be synced only
  // weakens the guarantee against power loss, so it does not count as failure.
  syncDirectory(path);
  persistDataChanges();
  return true;
}

std::optional<std::string> readWholeFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string bytes;
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return bytes;
}

bool fileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

bool moveAside(const std::string& path, const std::string& suffix) {
  if (!fileExists(path)) return false;
  const std::string base = path + suffix;
  for (int n = 0; n < 10000; ++n) {
    const std::string target = n == 0 ? base : base + "." + std::to_string(n);
    // link() refuses an existing name, so nothing put aside earlier is lost
    // even if two movers race for the same number.
    if (::link(path.c_str(), target.c_str()) == 0) {
      if (::unlink(path.c_str()) == 0) return true;
      logFailure("cannot move aside", path);
      ::unlink(target.c_str());
      return false;
    }
    if (errno == EEXIST) continue;
    if (fileExists(target)) continue;
    // No hard links here: a rename onto a name just seen free is the fallback.
    if (::rename(path.c_str(), target.c_str()) == 0) return true;
    logFailure("cannot move aside", path);
    return false;
  }
  debugLog("storage: no free name to move aside " + path);
  return false;
}

}  // namespace eng
