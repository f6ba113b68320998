#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/ui.h"

namespace game {

// The settings row of the game server's address: shows the address in use ("off" when
// the leaderboard is this device's), and opens the panel that changes it.
class EnderecoServidor : public eng::Component {
 public:
  void Editar();
  void update() override;
  eng::Ref<eng::Label> texto;
  bool portugues = true;
};

}  // namespace game
