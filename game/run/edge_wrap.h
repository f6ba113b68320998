#pragma once
#include "platform/core/component.h"

namespace game {

// The left edge area: sends the character to the right side.
class Esquerda : public eng::Component {
 public:
  void onTriggerEnter(eng::Collider& other) override;
};

// The right edge area: sends the character to the left side.
class Direita : public eng::Component {
 public:
  void onTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
