/*
 * Puts awkward files on disk for storage tests, and runs work that might hang on one of them under
 * a time limit. The makers throw when the file cannot be made, so a test does not go on without
 * it.
 */
#include "support/hostile_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <stdexcept>
#include <thread>

namespace testsupport {

void makeFifo(const std::string& path) {
  if (::mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo " + path);
}

void makeSparseFile(const std::string& path, long long bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::ftruncate(fd, bytes) != 0) throw std::runtime_error("sparse file " + path);
  ::close(fd);
}

void makeLink(const std::string& target, const std::string& path) {
  std::filesystem::create_symlink(target, path);
}

bool returnsWithoutBlocking(const std::function<void()>& work, const std::string& fifoPath) {
  std::promise<void> done;
  std::future<void> finished = done.get_future();
  std::thread worker([&] {
    work();
    done.set_value();
  });
  const bool inTime = finished.wait_for(std::chrono::seconds(3)) == std::future_status::ready;
  // Goes on until the work ends, because the thread refers to locals of this function and must be
  // joined. A non-blocking open for writing fails while the FIFO has no reader; once it succeeds,
  // the stuck reader is let go, and closing gives it end of file.
  while (finished.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
    const int fd = ::open(fifoPath.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  }
  worker.join();
  return inTime;
}

std::vector<std::string> namesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (name != "altura.lock") names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace testsupport
