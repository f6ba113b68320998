#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

// Opens and closes the rubies panel. A scene that sends the player to buy rubies asks
// for the panel with "RubiAct" = 1; the first RubiManager that starts afterwards opens
// it and clears the request, so it opens once.
class RubiManager : public eng::Component {
 public:
  eng::Ref<eng::GameObject> TelaRubis;  // the panel
  int PodeAtivar = 0;                   // "RubiAct" as read on creation

  void onCreate() override;
  void start() override;

  // Button actions.
  void AbrirRubis();
  void FecharTelaRubis();
};

}  // namespace game
