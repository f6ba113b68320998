#include "platform/storage/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "platform/core/log.h"
#include "platform/storage/persist.h"
#include "platform/storage/storage_seam.h"

namespace eng {
namespace {

using storage_seam::Step;

constexpr std::string_view kTempMark = ".tmp.";
constexpr std::size_t kTempTail = 6;  // random characters after the mark

void logFailure(const std::string& what, const std::string& path) {
  debugLog("storage: " + what + " " + path + ": " + std::strerror(errno));
}

// A file descriptor that is closed however the function that holds it ends.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // Closes now and says whether the close went well (it can report a failed write).
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::string freshTempName(const std::string& base) {
  static std::mt19937_64 rng{std::random_device{}()};
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name = base + std::string(kTempMark);
  for (std::size_t i = 0; i < kTempTail; ++i) name += kChars[rng() % (sizeof kChars - 1)];
  return name;
}

bool isTempName(std::string_view name) {
  if (name.size() > 4 && name.substr(name.size() - 4) == ".tmp") return true;  // left by older builds
  if (name.size() < kTempMark.size() + kTempTail + 1) return false;
  return name.substr(name.size() - kTempTail - kTempMark.size(), kTempMark.size()) == kTempMark;
}

// Each change to the disk first asks the seam, which may fail it or stop here.
bool allowed(Step step, const std::string& path) { return storage_seam::before(step, path) == 0; }

bool writeAll(int fd, std::string_view bytes, const std::string& path) {
  if (!allowed(Step::Write, path)) return false;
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

// Opens a temporary beside base under a name nobody has used: O_EXCL with
// O_NOFOLLOW refuses anything already there, a link included.
Fd createTemp(const std::string& base, std::string& name, mode_t mode = 0644) {
  if (!allowed(Step::CreateTemp, base)) return Fd();
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = freshTempName(base);
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) return Fd(fd);
    if (errno != EEXIST) return Fd();
  }
  return Fd();
}

bool unlinkPath(const std::string& path) { return allowed(Step::Unlink, path) && ::unlink(path.c_str()) == 0; }

// The new bytes in a fresh file of their own, on disk, before anything is renamed.
// Returns the file's name, or "" after a failure (nothing is left behind then).
std::string writeDurably(const std::string& base, std::string_view bytes, mode_t mode = 0644) {
  std::string name;
  Fd fd = createTemp(base, name, mode);
  if (!fd) {
    logFailure("cannot create a temporary file for", base);
    return "";
  }
  bool ok = writeAll(fd.get(), bytes, name) && allowed(Step::Sync, name) && ::fsync(fd.get()) == 0;
  if (!ok) logFailure("cannot write", name);
  if (!fd.close() && ok) {
    logFailure("cannot close", name);
    ok = false;
  }
  if (!ok) {
    ::unlink(name.c_str());
    return "";
  }
  return name;
}

bool renamePath(const std::string& from, const std::string& to) {
  return allowed(Step::Rename, to) && ::rename(from.c_str(), to.c_str()) == 0;
}

bool linkPath(const std::string& from, const std::string& to) {
  return allowed(Step::Link, to) && ::link(from.c_str(), to.c_str()) == 0;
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
  if (!allowed(Step::SyncDirectory, dir)) return;
  Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd || ::fsync(fd.get()) != 0) logFailure("cannot sync directory", dir);
}

bool isRegularFile(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The current file becomes the backup while staying in place: a hard link
// costs no copy, and renaming it over the old backup is atomic.
bool keepAsBackup(const std::string& path) {
  const std::string backup = path + ".bak";
  std::string staging;
  for (int attempt = 0; attempt < 100 && staging.empty(); ++attempt) {
    std::string candidate = freshTempName(backup);
    if (linkPath(path, candidate)) {
      staging = candidate;
    } else if (errno != EEXIST) {
      break;
    }
  }
  if (staging.empty()) {
    // Some file systems have no hard links; a copy does the same job slower.
    std::optional<std::string> old = readWholeFile(path);
    if (old) staging = writeDurably(backup, *old);
    if (staging.empty()) {
      logFailure("cannot back up", path);
      return false;
    }
  }
  if (!renamePath(staging, backup)) {
    logFailure("cannot back up", path);
    ::unlink(staging.c_str());
    return false;
  }
  return true;
}

bool putAside(const std::string& path, const std::string& suffix, bool keepOriginal) {
  if (!fileExists(path)) return false;
  const std::string base = path + suffix;
  for (int n = 0; n < 10000; ++n) {
    const std::string target = n == 0 ? base : base + "." + std::to_string(n);
    // link() refuses an existing name, so nothing put aside earlier is lost
    // even if two movers race for the same number.
    if (linkPath(path, target)) {
      if (keepOriginal || unlinkPath(path)) return true;
      logFailure("cannot move aside", path);
      ::unlink(target.c_str());
      return false;
    }
    if (errno == EEXIST) continue;
    if (fileExists(target)) continue;
    // No hard link possible (no support, or a directory): rename onto a name just
    // seen free, or for a copy write the bytes out.
    if (!keepOriginal) {
      if (renamePath(path, target)) return true;
    } else if (std::optional<std::string> bytes = readWholeFile(path)) {
      const std::string temp = writeDurably(target, *bytes);
      if (!temp.empty() && renamePath(temp, target)) return true;
      if (!temp.empty()) ::unlink(temp.c_str());
    }
    logFailure(keepOriginal ? "cannot copy aside" : "cannot move aside", path);
    return false;
  }
  debugLog("storage: no free name to put aside " + path);
  return false;
}

}  // namespace

bool writeFileAtomically(const std::string& path, std::string_view bytes, bool keepBackup, bool ownerOnly) {
  const std::string tmp = writeDurably(path, bytes, ownerOnly ? 0600 : 0644);
  if (tmp.empty()) return false;
  // Without a backup the next damage has nothing to fall back on, but the new
  // bytes are whole on disk: keeping the old file instead would lose them.
  if (keepBackup && isRegularFile(path) && !keepAsBackup(path))
    debugLog("storage: saving " + path + " without a fresh backup");
  if (!renamePath(tmp, path)) {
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
  // The type is checked before opening, since opening a FIFO or a device can block
  // or act on hardware, and again on what was opened, in case it was swapped.
  struct stat before {};
  if (::stat(path.c_str(), &before) != 0) return std::nullopt;
  if (!S_ISREG(before.st_mode)) {
    debugLog("storage: " + path + " is not a regular file");
    return std::nullopt;
  }
  if (static_cast<unsigned long long>(before.st_size) > kMaxFileBytes) {
    debugLog("storage: " + path + " is larger than any file of the game (" + std::to_string(before.st_size) +
             " bytes)");
    return std::nullopt;
  }
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd) return std::nullopt;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_ino != before.st_ino ||
      st.st_dev != before.st_dev) {
    debugLog("storage: " + path + " changed while it was opened");
    return std::nullopt;
  }
  std::string bytes;
  bytes.reserve(static_cast<size_t>(st.st_size));
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    bytes.append(buf, static_cast<size_t>(n));
    if (bytes.size() > kMaxFileBytes) {
      debugLog("storage: " + path + " grew past any file of the game while it was read");
      return std::nullopt;
    }
  }
  return bytes;
}

bool fileExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool moveAside(const std::string& path, const std::string& suffix) { return putAside(path, suffix, false); }

bool copyAside(const std::string& path, const std::string& suffix) { return putAside(path, suffix, true); }

void removeStaleTemporaries(const std::string& dir) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  while (const dirent* entry = ::readdir(d)) {
    const std::string name = entry->d_name;
    if (!isTempName(name)) continue;
    const std::string path = dir + "/" + name;
    if (isRegularFile(path) && ::unlink(path.c_str()) == 0) debugLog("storage: removed the leftover " + path);
  }
  ::closedir(d);
}

}  // namespace eng
