/*
 * Reads the address from two places, passes both through firstLine so they compare like for like,
 * and writes the file only when they differ.
 */
#include "platform/services/server_address.h"

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"

namespace eng {
namespace {

std::string firstLine(const std::string& s) {
  // With no newline, find gives npos and substr takes the whole string; "abc \r\nxyz" comes out as
  // "abc".
  std::string line = s.substr(0, s.find('\n'));
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

}  // namespace

std::string configuredServerUrl(const std::string& dataDir, bool writable) {
  const std::string path = dataDir + "/" + kServerFile;
  std::string kept;
  if (!dataDir.empty())
    if (auto bytes = readWholeFile(path)) kept = firstLine(*bytes);
  const char* env = std::getenv("ALTURA_SERVER_URL");
  if (env && *env) {
    const std::string url = firstLine(env);
    // A failed write is only logged: the variable's address still serves this launch.
    if (url != kept && writable && !dataDir.empty()) keepServerUrl(dataDir, url);
    return url;
  }
  return kept;
}

bool keepServerUrl(const std::string& dataDir, const std::string& url) {
  if (dataDir.empty()) return false;
  // An empty address becomes an empty file, which reads back as no server.
  if (writeFileAtomically(dataDir + "/" + kServerFile, url.empty() ? std::string() : url + "\n", false)) return true;
  debugLog("server address: could not keep it in " + std::string(kServerFile));
  return false;
}

}  // namespace eng
