/*
 * Runs two timers on the same frame time: TempoAtual hides the gun at its limit, and TimeShot
 * spaces the shots. The character and gun are looked up once, in start.
 */
#include "game/pickups/bullet_item.h"

#include "game/run/control_player.h"
#include "game/run/tags.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"

namespace game {

void BulletItem::start() {
  if (eng::GameObject* p = engine().findWithTag(tags::kPlay)) {
    Player = p->ref();
    if (eng::GameObject* gun = p->child(3)) Tiro = gun->ref();
  }
}

void BulletItem::shootBullet() {
  eng::GameObject* p = Player.get();
  if (!p) return;
  eng::GameObject* shot = engine().spawn(bulletTemplate, {});
  if (shot) shot->setPosition(p->position());
}

void BulletItem::update() {
  const float dt = engine().clock().deltaTime();
  TempoAtual += dt;
  if (TempoAtual >= TempoLimite) {
    // Cleared as the gun hides, so the next showing gets its full time.
    TempoAtual = 0;
    if (eng::GameObject* gun = Tiro.get()) gun->setActive(false);
  }
  eng::GameObject* p = Player.get();
  eng::Rigidbody* body = p ? p->getComponent<eng::Rigidbody>() : nullptr;
  rbp = body ? p->refTo(body) : eng::Ref<eng::Rigidbody>();
  TimeShot += dt;
  auto* control = p ? p->getComponent<ControlPlayer>() : nullptr;
  // TimeShot is cleared only by a shot, so it keeps growing while firing is barred.
  if (TimeShot > LimeShot && control && !control->GameOver) {
    shootBullet();
    TimeShot = 0;
  }
}

}  // namespace game
