#include "app/page_probe.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <sstream>
#include <string>

#include "app/print_state.h"
#include "game/run/control_player.h"
#include "game/run/tags.h"
#include "game/scenes/menu_music.h"
#include "game/scenes/scene_list.h"
#include "platform/audio/audio.h"
#include "platform/audio/sound_source.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/canvas.h"
#include "platform/render/ui.h"
#include "platform/storage/storage.h"

namespace {

eng::Engine* probed = nullptr;

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (const char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    if (static_cast<unsigned char>(c) < 0x20) continue;
    out += c;
  }
  return out + "\"";
}

}  // namespace

// JSON: {"scene", "frame", "timeScale", "menuTune" (whether the menu tune is on its player),
// "sound": {"device", "streams", "makingMs", "meanMakingMs", "callbackMs", "late", "toStart"} (whether the
// sound device is open (it opens on the player's first tap or key), the tunes playing, the longest and the
// mean frame's making of the tunes, the longest sound callback, samples the tunes were late with once playing and took
// to start: Audio::work()),
// "saveFailing" (what the start menu's "saving failed" notice follows),
// "hero": {"x","y","vx","vy"} or null, "state": the text of --print-state}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* altura_probe() {
  static std::string json;
  if (!probed) return "null";
  eng::Engine& e = *probed;
  std::ostringstream state;
  app::printState(e, state);
  std::ostringstream out;
  out << "{\"scene\":" << quoted(e.scenes().active().name) << ",\"frame\":" << e.frameCount()
      << ",\"timeScale\":" << e.clock().timeScale();
  const eng::GameObject* player = e.find(game::kMenuMusicPlayer);
  const eng::SoundSource* tune = player ? player->getComponent<eng::SoundSource>() : nullptr;
  const eng::Audio::Work sound = e.audio().work();
  out << ",\"menuTune\":" << (tune && tune->clip ? "true" : "false") << ",\"sound\":{\"device\":" << (e.audio().deviceOpen() ? "true" : "false")
      << ",\"streams\":" << e.audio().streamsPlaying() << ",\"makingMs\":" << sound.longestMakingMs << ",\"meanMakingMs\":" << sound.meanMakingMs
      << ",\"callbackMs\":" << sound.longestCallbackMs << ",\"late\":" << sound.lateSamples << ",\"toStart\":" << sound.startSamples << "}"
      << ",\"saveFailing\":" << (e.storage().failing() ? "true" : "false") << ",\"hero\":";
  if (const eng::GameObject* hero = e.findWithTag(game::tags::kPlay)) {
    const eng::Rigidbody* body = hero->getComponent<eng::Rigidbody>();
    const eng::Vec2 v = body ? body->velocity() : eng::Vec2{};
    out << "{\"x\":" << hero->position().x << ",\"y\":" << hero->position().y << ",\"vx\":" << v.x
        << ",\"vy\":" << v.y << "}";
  }
  else
    out << "null";
  out << ",\"state\":" << quoted(state.str()) << "}";
  json = out.str();
  return json.c_str();
}

// Where the named button is, as fractions of the game's 9:16 view from its top left:
// "[u,v]", or "null" when there is no such button shown.
extern "C" EMSCRIPTEN_KEEPALIVE const char* altura_where(const char* name) {
  static std::string json;
  const eng::GameObject* o = probed && name ? probed->find(name) : nullptr;
  const eng::UiRect* rect = o && o->activeInHierarchy() && o->getComponent<eng::Button>() ? o->getComponent<eng::UiRect>() : nullptr;
  if (!rect) return "null";
  const eng::Vec2 c = rect->canvasCenter();
  std::ostringstream out;
  out << "[" << c.x / eng::kCanvasSize.x << "," << 1 - c.y / eng::kCanvasSize.y << "]";
  json = out.str();
  return json.c_str();
}

// 1 while the player is in a run that has not ended (the run's scene, no game over yet).
extern "C" EMSCRIPTEN_KEEPALIVE int altura_in_run() {
  if (!probed || probed->scenes().active().name != game::scenes::kJogo) return 0;
  const eng::GameObject* hero = probed->findWithTag(game::tags::kPlay);
  const game::ControlPlayer* control = hero ? hero->getComponent<game::ControlPlayer>() : nullptr;
  return control && !control->GameOver ? 1 : 0;
}

// Quits the game for good, as closing the desktop game's window does: every component's
// quit step (the wallet pays an ended run), the saves that are still owed, the window.
// The page copies the saves to its storage afterwards and hands the game to another tab.
extern "C" EMSCRIPTEN_KEEPALIVE void altura_quit() {
  if (!probed) return;
  emscripten_cancel_main_loop();
  eng::Engine* engine = probed;
  probed = nullptr;
  // The frames' own pointer to it is never used again: the loop is cancelled.
  delete engine;
}

void app::exposeToPage(eng::Engine& engine) { probed = &engine; }

#else

void app::exposeToPage(eng::Engine&) {}

#endif
