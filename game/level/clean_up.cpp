/*
 * Trigger areas that keep the level from filling up. Each handler looks only at the tag of the
 * object that entered, and either destroys it or moves it to the opposite side; objects with other
 * tags pass through untouched.
 */
#include "game/level/clean_up.h"

#include "game/run/tags.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"

namespace game {
namespace {
bool isPlatform(const eng::GameObject& o) { return o.compareTag(tags::kPlat) || o.compareTag(tags::kPlat2); }
}  // namespace

void TheDestroyer::onTriggerEnter(eng::Collider& other) {
  eng::GameObject& o = other.gameObject();
  if (isPlatform(o) || o.compareTag(tags::kEnemy)) engine().destroy(&o);
}

void DestroyObj::onTriggerEnter(eng::Collider& other) {
  eng::GameObject& o = other.gameObject();
  if (isPlatform(o) || o.compareTag(tags::kObj)) engine().destroy(&o);
}

void Babaeste::onTriggerEnter(eng::Collider& other) {
  eng::GameObject& o = other.gameObject();
  // The height is kept, so the decor comes back in level with where it left.
  if (o.compareTag(tags::kObj)) o.setPosition({5.1f, o.position().y, -5.2f});
}

void Bbaeste2::onTriggerEnter(eng::Collider& other) {
  eng::GameObject& o = other.gameObject();
  if (o.compareTag(tags::kObj)) o.setPosition({-4.1f, o.position().y, 5.2f});
}

void DestroyObjFora::onTriggerEnter(eng::Collider& other) {
  eng::GameObject& o = other.gameObject();
  if (o.compareTag(tags::kObj)) engine().destroy(&o);
}

}  // namespace game
