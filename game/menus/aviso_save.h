#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace eng {
class Label;
}

namespace game {

// The start menu's notice that saving fails: shown while something the game saved is
// only in memory (a read-only or full disk), in the language chosen, and hidden again
// once it is written. Its own object stays active; `painel` is what shows and hides.
class AvisoSave : public eng::Component {
 public:
  eng::Ref<eng::GameObject> painel;  // configured: the notice itself
  eng::Ref<eng::Label> texto;        // configured: its caption

  static const char* caption(bool portuguese);

  void start() override;
  void update() override;
};

}  // namespace game
