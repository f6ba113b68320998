#include "platform/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng {
namespace {
bool initialLogState() {
  const char* v = std::getenv("ALTURA_LOG");
  return v && std::strcmp(v, "1") == 0;
}
bool g_enabled = initialLogState();
}  // namespace

void setLogEnabled(bool on) { g_enabled = on; }
bool logEnabled() { return g_enabled; }

void debugLog(std::string_view line) {
  if (!g_enabled) return;
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace eng
