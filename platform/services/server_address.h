#pragma once
#include <string>

namespace eng {

// The game server's address: ALTURA_SERVER_URL when set (and then kept, so later launches
// use it without the variable), else what was kept in "server.txt" of the data directory,
// else none: the game plays offline on its local leaderboard.
inline constexpr const char* kServerFile = "server.txt";
std::string configuredServerUrl(const std::string& dataDir, bool writable);

// Keeps `url` as the address (empty: none, offline). False when it could not be written.
bool keepServerUrl(const std::string& dataDir, const std::string& url);

}  // namespace eng
