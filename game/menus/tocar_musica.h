#pragma once
#include "platform/core/component.h"

namespace game {

// Sets the music volume of its object's sound source once, from "Musica", as its scene
// starts; later changes of the setting reach it only when it starts again.
class TocarMusica : public eng::Component {
 public:
  int Music = 0;

  void start() override;
};

}  // namespace game
