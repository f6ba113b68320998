/*
 * Keeps the window's size as two numbers in a text file, and reads back a zero size, meaning not
 * known, when there is no usable file.
 */
#include "platform/render/window_size.h"

#include <sstream>

#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"

namespace eng {

namespace {

constexpr const char* kFile = "/window.txt";
// Past any screen made; a bigger number is a damaged file.
constexpr int kLargest = 16384;

}  // namespace

WindowSize loadWindowSize(const std::string& dataDir) {
  const auto text = readWholeFile(dataDir + kFile);
  // No file is an ordinary case, so unlike a damaged one it is not logged.
  if (!text) return {};
  std::istringstream in(*text);
  WindowSize s;
  if (!(in >> s.width >> s.height) || s.width <= 0 || s.height <= 0 || s.width > kLargest || s.height > kLargest) {
    debugLog("window size file unreadable, using the default size");
    return {};
  }
  return s;
}

bool saveWindowSize(const std::string& dataDir, WindowSize size) {
  // A size that is not known must not replace a kept one.
  if (size.width <= 0 || size.height <= 0) return false;
  return writeFileAtomically(dataDir + kFile, std::to_string(size.width) + " " + std::to_string(size.height) + "\n",
                             false);
}

}  // namespace eng
