/*
 * Finds the character once at start, then raises its own object after it in lateUpdate.
 */
#include "game/run/camera_follow.h"

#include "game/run/tags.h"
#include "platform/core/engine.h"

namespace game {

void CameraFollow::start() {
  if (eng::GameObject* p = engine().findWithTag(tags::kPlay)) alvo = p->ref();
}

void CameraFollow::lateUpdate() {
  eng::GameObject* target = alvo.get();
  if (!target) return;
  const float y = target->position().y;
  const eng::Vec3 cam = gameObject().position();
  // With the camera at 10, a target at 11 changes nothing, while 11.5 lifts the camera to 10.5.
  if (y > cam.y + 1) gameObject().setPosition({cam.x, y - 1, cam.z});
}

}  // namespace game
