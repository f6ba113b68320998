#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

// Keeps its object alive across scene loads, once: a copy that a scene brings along
// when it loads again removes itself, so the first one goes on (the menu tune keeps
// playing from screen to screen).
class Persistir : public eng::Component {
 public:
  static thread_local eng::Ref<Persistir> pr;  // per thread: each engine runs on one

  void onCreate() override;
};

}  // namespace game
