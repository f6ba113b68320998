#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

// Keeps the camera 1 unit below a climbing character; it never goes down.
class CameraFollow : public eng::Component {
 public:
  void start() override;
  void lateUpdate() override;

 private:
  eng::Ref<eng::GameObject> alvo;
};

}  // namespace game
