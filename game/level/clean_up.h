#pragma once
#include "platform/core/component.h"

namespace game {

// Clean-up area below the view: removes platforms and enemies.
class TheDestroyer : public eng::Component {
 public:
  void onTriggerEnter(eng::Collider& other) override;
};

// Clean-up area below the view: removes platforms and decor.
class DestroyObj : public eng::Component {
 public:
  void onTriggerEnter(eng::Collider& other) override;
};

// Side area at the left edge: decor drifting out reappears on the right.
class Babaeste : public eng::Component {
 public:
  void onTriggerEnter(eng::Collider& other) override;
};

// Side area at the right edge: decor drifting out reappears on the left.
class Bbaeste2 : public eng::Component {
 public:
  void onTriggerEnter(eng::Collider& other) override;
};

// Beyond the side areas, and above anything placed: decor that got there drifted out of
// sight where no side area could bring it back (above the view while the camera stood
// still, or rising), and is removed so it no longer holds the decor cap.
class DestroyObjFora : public eng::Component {
 public:
  void onTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
