#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/ui.h"

namespace game {

// The steering hint of the run: a short line saying how to steer in the mode in force on
// this device (tilt the phone; the arrow keys or A/D where there is no motion sensor; the
// on-screen arrows; a side of the screen held), shown until the player first steers that way. Each way steered is
// remembered ("DicaControle"), so the hint comes back only for a way not tried yet.
class DicaControle : public eng::Component {
 public:
  eng::Ref<eng::GameObject> Dica;  // configured: the hint, hidden once steered
  eng::Ref<eng::Label> Texto;      // configured: its words

  // The ways to steer, as bits of "DicaControle".
  enum Way : int { kTiltSensor = 1, kTiltKeys = 2, kArrows = 4, kTouch = 8 };
  // The way in force: steering mode and whether a motion sensor reads.
  Way way() const;
  // The words for `way`; on a phone (a motion sensor reads) the arrows and halves need no keys.
  static const char* words(Way way, bool portuguese, bool phone);

  void update() override;

 private:
  bool steered_ = false;
};

}  // namespace game
