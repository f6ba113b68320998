// altura-server-verify-bench: how many replays one core verifies a second, as the server's
// workers do it (the game's simulation, one engine per replay).
//   altura-server-verify-bench [--seconds S] FILE...
#include "server/verify/verifier.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  double seconds = 3;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
      seconds = std::atof(argv[++i]);
    else
      files.push_back(argv[i]);
  }
  if (files.empty()) {
    std::fprintf(stderr, "usage: altura-server-verify-bench [--seconds S] FILE...\n");
    return 2;
  }
  auto verifier = altura::server::gameVerifier();
  if (!verifier->available()) {
    std::fprintf(stderr, "altura-server-verify-bench: this build has no simulation\n");
    return 1;
  }
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string bytes = s.str();
    std::span<const std::uint8_t> span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    auto first = verifier->verify(span);
    if (!first.ok() && !first.frames) {
      std::fprintf(stderr, "%s: %s\n", f.c_str(), first.error.c_str());
      return 1;
    }
    // A run that plays to another end costs the same to play: still measured, and said.
    if (!first.ok()) std::fprintf(stderr, "%s: refused (%s); timed all the same\n", f.c_str(), first.error.c_str());
    int n = 0;
    auto t0 = std::chrono::steady_clock::now();
    std::clock_t c0 = std::clock();
    double wall = 0;
    do {
      verifier->verify(span);
      ++n;
      wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    } while (wall < seconds);
    double cpu = static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
    std::printf("%s: %lld frames (%.0f s of play), %.1f verifications a second of one core's CPU (%.1f a second of wall time), %.2f ms CPU each\n",
                f.c_str(), static_cast<long long>(first.frames), static_cast<double>(first.frames) / 60.0, n / cpu, n / wall,
                cpu * 1000 / n);
  }
  return 0;
}
