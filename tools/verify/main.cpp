// altura_verify: plays replays again with the simulation alone (no SDL, no window, no data
// directory) and prints, per file, "NAME height H coins C hash X" or why it was refused.
// With --expect LIST, compares with LIST's lines of the same form: the golden replays'
// check, run by the native tests and, built for Node, by the browser test.
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/replay/replay_file.h"
#include "game/replay/verify.h"

namespace {

std::string baseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<std::uint8_t> readFile(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  std::vector<std::uint8_t> bytes(game::replay::kMaxFileBytes + 1);
  if (ok) in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(ok ? static_cast<std::size_t>(in.gcount()) : 0);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> expected;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--expect" && i + 1 < argc) {
      std::ifstream list(argv[++i]);
      if (!list) {
        std::fprintf(stderr, "altura_verify: cannot read %s\n", argv[i]);
        return 2;
      }
      std::string line;
      while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name;
        words >> name;
        std::string rest;
        std::getline(words, rest);
        expected[name] = rest.substr(rest.find_first_not_of(' '));
      }
    } else {
      files.push_back(a);
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "usage: altura_verify [--expect LIST] FILE.replay...\n");
    return 2;
  }
  int failures = 0;
  for (const std::string& path : files) {
    bool readable = false;
    const auto bytes = readFile(path, readable);
    const std::string name = baseName(path);
    std::string got;
    if (!readable) {
      got = "unreadable";
    } else {
      const game::replay::Verdict v = game::replay::verify(bytes);
      char line[96];
      std::snprintf(line, sizeof line, "height %d coins %d hash %016llx", v.height, v.coins,
                    static_cast<unsigned long long>(v.stateHash));
      got = v.ok ? line : std::string(v.played ? line : "refused") + " (" + v.error + ")";
    }
    std::printf("%s %s\n", name.c_str(), got.c_str());
    if (!expected.empty()) {
      const auto it = expected.find(name);
      if (it == expected.end() || it->second != got) {
        std::fprintf(stderr, "altura_verify: %s: expected '%s'\n", name.c_str(),
                     it == expected.end() ? "(not listed)" : it->second.c_str());
        ++failures;
      }
    } else if (got.rfind("height", 0) != 0 || got.find('(') != std::string::npos) {
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
