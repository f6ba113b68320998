#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace eng {
class Label;
}

namespace game {

// The steering keys of the keyboard, chosen on a settings panel: a tap on a side's button
// waits for the next key, which becomes that side's key ("teclaEsquerda", "teclaDireita";
// A and D until chosen). The back key gives up waiting; keys that do other work (the
// arrows, Enter, Space, Tab, P) are not taken. The labels show the keys' names.
class TeclasControle : public eng::Component {
 public:
  eng::Ref<eng::Label> esquerda;  // configured
  eng::Ref<eng::Label> direita;   // configured
  int esperando = 0;              // the side waiting for its key: -1, 1, or 0 for none

  void update() override;
  void onActiveInHierarchyChanged(bool active) override;

  void MudarEsquerda();
  void MudarDireita();
};

}  // namespace game
