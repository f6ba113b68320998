/*
 * Hands a line to the sink if one is set, otherwise to stderr when logging is on.
 */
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
std::function<void(std::string_view)> g_sink;
}  // namespace

void setLogEnabled(bool on) { g_enabled = on; }
bool logEnabled() { return g_enabled; }

void setLogSink(std::function<void(std::string_view)> sink) { g_sink = std::move(sink); }

void debugLog(std::string_view line) {
  if (g_sink) return g_sink(line);
  if (!g_enabled) return;
  // A string_view need not end in a null character, so its length is passed along.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace eng
