#include "app/replay_runner.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/quit_signals.h"
#include "app/window_runner.h"
#include "game/replay/replay_file.h"
#include "game/replay/verify.h"
#include "game/replay/viewer.h"
#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/sdl/sdl_backends.h"
#include "platform/storage/data_dir.h"
#include "platform/storage/prefs.h"

namespace app {
namespace {

// At most one byte past the cap is read, so a huge file is refused as such, not loaded.
bool readCapped(const std::string& path, std::vector<std::uint8_t>& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return false;
  }
  out.resize(game::replay::kMaxFileBytes + 1);
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
  out.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) {
    error = "cannot be read";
    return false;
  }
  return true;
}

// The game's replay viewer, alone in a window: an engine that keeps nothing (so a game
// running on the same saves is left alone) with no scenes, the viewer over its empty
// start. Without the run's scene the viewer offers no race; closing it ends the window.
int showInWindow(const std::vector<std::uint8_t>& bytes, const std::string& path, const Options& options) {
  eng::EngineOptions eo;
  eo.inMemory = true;
  eo.backends = &eng::sdlBackends();
  eng::Engine engine(eo);
  // The viewer speaks the language the player chose, read from the saves without touching them.
  const eng::Prefs saved(eng::resolveDataDir(options.dataDir) + "/preferences.txt", false);
  engine.prefs().setInt(game::prefs::kIdioma, saved.getInt(game::prefs::kIdioma));
  std::string error;
  if (!game::replay::watchReplay(engine, bytes, &error)) {
    std::fprintf(stderr, "altura: --replay %s: %s\n", path.c_str(), error.c_str());
    return 2;
  }
  catchQuitSignals();
  return runWindowed(engine, -1, [&engine] { return game::replay::viewerOpen(engine); }, false,
                     options.renderer.value_or(eng::RendererSetting::Auto));
}

}  // namespace

int runReplay(const Options& options) {
  const std::string& path = options.replay;
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!readCapped(path, bytes, error)) {
    std::fprintf(stderr, "altura: --replay %s: %s\n", path.c_str(), error.c_str());
    return 2;
  }
  if (!options.headless) return showInWindow(bytes, path, options);
  const game::replay::Verdict v = game::replay::verify(bytes);
  if (!v.played) {
    std::fprintf(stderr, "altura: --replay %s: %s\n", path.c_str(), v.error.c_str());
    return 2;
  }
  std::printf("height %d coins %d hash %016llx\n", v.height, v.coins, static_cast<unsigned long long>(v.stateHash));
  if (!v.ok) {
    std::fprintf(stderr, "altura: --replay %s: %s\n", path.c_str(), v.error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace app
