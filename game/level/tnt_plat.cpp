#include "game/level/tnt_plat.h"

#include "game/run/tags.h"
#include "game/state/pref_keys.h"
#include "platform/audio/sound_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animation_flags.h"
#include "platform/storage/prefs.h"

namespace game {

void Tnt_Plat::start() {
  eng::GameObject& o = gameObject();
  if (auto* flags = o.getComponent<eng::AnimationFlags>()) anime = o.refTo(flags);
  if (eng::GameObject* p = engine().findWithTag(tags::kPlay)) Player = p->ref();
  // The first frame's physics steps come before its update: they need the body already.
  update();
}

void Tnt_Plat::update() {
  eng::GameObject* p = Player.get();
  eng::Rigidbody* body = p ? p->getComponent<eng::Rigidbody>() : nullptr;
  rb = body ? p->refTo(body) : eng::Ref<eng::Rigidbody>();
}

void Tnt_Plat::onTriggerEnter(eng::Collider& other) {
  if (!other.gameObject().compareTag(tags::kBody)) return;
  eng::Rigidbody* body = rb.get();
  // Only a fall onto it counts; the character jumping up through it leaves it intact.
  if (!body || !(body->velocity().y < 0)) return;
  if (eng::AnimationFlags* flags = anime.get()) flags->set("Explosao", true);
  if (aceso) return;
  eng::debugLog("Tnt_Plat: landed on, exploding");  // once: a bounce during the fuse is no news
  aceso = true;
  engine().destroy(&gameObject(), kFuse);
  if (engine().prefs().getInt(prefs::kEfc) == 0)
    if (auto* bang = gameObject().getComponent<eng::SoundSource>()) bang->play();
}

}  // namespace game
