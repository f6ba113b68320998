#pragma once
#include <string>

#include "platform/core/component.h"

namespace game {

// The scene buttons: load a named scene, or step back to the previous one in build order.
class MudarCena : public eng::Component {
 public:
  std::string nomeDaCena;  // configured: the scene the button loads

  void ChangeS();
  // Loads `nomeDaCena` and asks the next scene to open its rubies panel on arrival.
  void CenaLoRubis();
  // Loads the scene one build index before the active one; at build index 0 there is
  // none, and the tap does nothing beyond a debug line.
  void VolarC();
};

}  // namespace game
