/*
 * Sets up a one-scene engine around the game's character. The constructor registers the scene,
 * loads it at once so that its callback spawns the hero, and then looks up the components tests
 * use.
 */
#include "support/character_scene.h"

#include "game/scenes/feel.h"
#include "game/scenes/jogo_templates.h"
#include "platform/physics/physics.h"

namespace testsupport {

CharacterScene::CharacterScene(eng::Vec3 start, std::function<void(eng::Engine&)> extra) {
  e.scenes().add("T", 0, [&, start, extra](eng::Engine& en) {
    en.physics().setGravity({0, game::feel::kWorldGravity});
    hero = en.spawn(game::templates::character(0), start);
    if (extra) extra(en);
  });
  // Runs the callback above, which sets hero; the two lookups below dereference it.
  e.loadSceneNow("T");
  control = hero->getComponent<game::ControlPlayer>();
  rb = hero->getComponent<eng::Rigidbody>();
}

eng::GameObject& CharacterScene::platform(eng::Engine& e, eng::Vec3 at, const char* tag) {
  eng::GameObject& p = e.createObject("plat");
  p.setTag(tag);
  p.setPosition(at);
  auto& box = p.addComponent<eng::BoxCollider>();
  box.size = {game::feel::kPlatformWidth, game::feel::kPlatformThickness};
  box.oneWay = true;
  return p;
}

}  // namespace testsupport
