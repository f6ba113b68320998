/*
 * Loads the run scene for the tests and lets them reach into it by name or tag. Lookups ask the
 * engine afresh on each call, so they still hold after a reload, and tap() goes through the
 * renderer's pointer handling as a finger would.
 */
#include "game/run/real_run.h"

#include "game/run/tags.h"
#include "game/scenes/jogo_scene.h"
#include "game/scenes/run_interface.h"
#include "game/state/pref_keys.h"
#include "platform/render/renderer.h"
#include "platform/render/ui.h"
#include "platform/storage/prefs.h"

namespace testsupport {

RealRun::RealRun(bool withMenu) {
  // The loaders capture this, so a RealRun must stay at its address as long as scenes may load.
  e.scenes().add("Jogo", 0, [this](eng::Engine& en) {
    ++runLoads;
    game::buildJogo(en);
  });
  if (withMenu) e.scenes().add("Menu", 1, [this](eng::Engine&) { ++menuLoads; });
  e.loadSceneNow("Jogo");
}

eng::GameObject* RealRun::hero() const { return e.findWithTag(game::tags::kPlay); }

game::ControlPlayer* RealRun::control() const {
  eng::GameObject* h = hero();
  return h ? h->getComponent<game::ControlPlayer>() : nullptr;
}

eng::Rigidbody* RealRun::heroBody() const {
  eng::GameObject* h = hero();
  return h ? h->getComponent<eng::Rigidbody>() : nullptr;
}

void RealRun::holdHero() {
  e.prefs().setInt(game::prefs::kCont, 3);  // no steering
  if (eng::Rigidbody* rb = heroBody()) {
    // Both are needed: with gravity left on it would start falling again, and with its velocity
    // kept it would drift on.
    rb->gravityScale = 0;
    rb->setVelocity({0, 0});
  }
}

namespace {

// Depth first, starting with the object itself; of several objects with one name the first met is
// returned.
eng::GameObject* below(eng::GameObject& o, const std::string& name) {
  if (o.name() == name) return &o;
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (eng::GameObject* found = below(*o.child(i), name)) return found;
  return nullptr;
}

}  // namespace

eng::GameObject* RealRun::findIn(eng::GameObject& root, const std::string& name) { return below(root, name); }

eng::GameObject* RealRun::find(const std::string& name) const {
  if (eng::GameObject* o = e.find(name)) return o;
  eng::GameObject* canvas = e.find(game::runui::kCanvas);
  // The walk does not ask whether a child is active, so hidden panels are found too.
  return canvas ? below(*canvas, name) : nullptr;
}

bool RealRun::shown(const std::string& name) const {
  eng::GameObject* o = find(name);
  return o && o->activeInHierarchy();
}

bool RealRun::tap(const std::string& name) {
  eng::GameObject* o = find(name);
  if (!o || !o->activeInHierarchy() || !o->getComponent<eng::Button>()) return false;
  const eng::Vec2 at = o->getComponent<eng::UiRect>()->canvasCenter();
  // Down and up follow with no frame between, so the button has acted by the time tap returns.
  e.renderer().pointerDown(0, at);
  e.renderer().pointerUp(0, at);
  return true;
}

}  // namespace testsupport
