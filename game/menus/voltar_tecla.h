#pragma once
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace eng {
class Button;
}

namespace game {

// The back key (Escape, the phone's back button) does what the screen's back button
// does: it presses the first of `botoes` that is shown, and without one runs `senao`.
// It answers after every per-frame call, so an overlay that took the key first wins.
class VoltarTecla : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Button>> botoes;  // configured, most specific first
  std::function<void()> senao;                // configured: what the key does otherwise

  void lateUpdate() override;
};

}  // namespace game
