#pragma once
#include "platform/core/component.h"

namespace game {

// The platform cap: requests are allowed while at most 20 ordinary platforms live.
class LimiteSu : public eng::Component {
 public:
  static constexpr int kMaxPlats = 20;
  bool Plats = true;

  void start() override { Plats = true; }
  void update() override;
};

}  // namespace game
