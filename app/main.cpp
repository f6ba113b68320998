/*
 * Refused arguments print the reason and the usage on stderr and exit with 2, help exits with 0,
 * and otherwise app::run's result is the exit code.
 */
#include <cstdio>

#include "app/options.h"
#include "app/runner.h"
#include "platform/core/memory.h"

int main(int argc, char** argv) {
  eng::mapLargeBlocksApart();
  const app::ParseResult parsed = app::parseOptions(argc, argv);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "altura: %s\n%s", parsed.error.c_str(), app::usage().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(app::usage().c_str(), stdout);
    return 0;
  }
  return app::run(parsed.options);
}
