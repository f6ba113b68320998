#pragma once
#include <fstream>
#include <string>
#include <string_view>

#include "support/test_engine.h"

// A fresh directory per test, removed with everything in it afterwards.
class ScratchDir : public testsupport::TempDir {
 public:
  std::string file(std::string_view name) const { return path() + "/" + std::string(name); }
};

inline void writeRaw(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
