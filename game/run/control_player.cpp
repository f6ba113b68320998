#include "game/run/control_player.h"

#include <algorithm>

#include "game/run/corpo_script.h"
#include "game/run/tags.h"
#include "game/state/ajustes.h"
#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animation_flags.h"
#include "platform/storage/prefs.h"

namespace game {

void ControlPlayer::onCreate() {
  animacao = gameObject().getComponent<eng::AnimationFlags>();
  GameOver = false;
  if (eng::GameObject* body = engine().findWithTag(tags::kBody)) corpo = body->ref();
}

void ControlPlayer::start() { engine().input().setScreenSleepTimeout(-1); }

void ControlPlayer::update() {
  eng::Rigidbody* rb = Rigid.get();
  controler = engine().prefs().getInt(prefs::kCont);
  // A refused motion sensor leaves the arrows, shown for it by SetasControl.
  if (controler == 0 && engine().input().tiltRefused()) controler = 1;
  if (rb && controler == 0) {
    dirX = ajustes::shapeTilt(engine().input().tiltX(), engine().prefs()) * Movement_Speed;
    const eng::Vec3 p = gameObject().position();
    const eng::Vec3 clamped{std::clamp(p.x, kMinX, kMaxX), p.y, 0};
    // Setting an unchanged position would only disturb the body's contacts.
    if (!(clamped == p)) gameObject().setPosition(clamped);
    rb->setVelocity({dirX, rb->velocity().y});
  } else if (rb && (controler == 1 || controler == 2)) {
    // The arrows and the halves of the screen both hold the "Horizontal" axis.
    dX = engine().input().axis("Horizontal") * 10;
    rb->setVelocity({dX, rb->velocity().y});
  }
  if (eng::GameObject* body = corpo.get())
    if (auto* cs = body->getComponent<Corpo_Script>()) GaOv = cs->GaO;
  if (animacao) {
    animacao->set("Subindo", rb && rb->velocity().y > 0);
    if (GaOv) animacao->set("Morreu", true);
  }
}

void ControlPlayer::fixedUpdate() {
  eng::Rigidbody* rb = Rigid.get();
  if (!rb) return;
  const float y = gameObject().position().y;
  if (rb->velocity().y > 0 && y > static_cast<float>(topScore)) topScore = static_cast<int>(y);
  if (topScore > topScoreSalvo) topScoreSalvo = topScore;
}

void ControlPlayer::onCollisionEnter(const eng::Collision& contact) {
  eng::Rigidbody* rb = Rigid.get();
  if (!rb || !contact.other) return;
  bool bounced = false;
  if (contact.other->compareTag(tags::kPlat) && rb->velocity().y <= 1) rb->addImpulse({0, 15}), bounced = true;
  if (contact.other->compareTag(tags::kPlat2) && rb->velocity().y <= 1) rb->addImpulse({0, 20}), bounced = true;
  // A short buzz on each bounce, where the player asked for it and the device has it.
  if (bounced && ajustes::vibracao(engine().prefs())) engine().input().vibrate(kBounceBuzzMs);
}

void ControlPlayer::onTriggerEnter(eng::Collider& other) {
  if (other.gameObject().compareTag(tags::kDestroyer)) GameOver = true;
}

}  // namespace game
