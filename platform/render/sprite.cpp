#include "platform/render/sprite.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/animation_flags.h"
#include "platform/render/renderer.h"

namespace eng {

void Sprite::onCreate() { engine().renderer().addSprite(this); }

void Sprite::onDestroy() { engine().renderer().removeSprite(this); }

const AnimationFlags* Sprite::flags() const {
  // Components stay until their object goes, so the first one found can be kept.
  if (!flags_) flags_ = gameObject().getComponent<AnimationFlags>();
  return flags_;
}

}  // namespace eng
