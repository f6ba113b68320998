#pragma once
#include "platform/audio/clip.h"
#include "platform/core/component.h"

namespace eng {

// A sound an object plays through the engine's Audio; it falls silent when the object
// is hidden or destroyed.
class SoundSource : public Component {
 public:
  ClipPtr clip;
  float volume = 1;
  bool loop = false;
  bool playOnStart = false;  // also plays again each time the object is shown

  // Starts the clip from the beginning, cutting off what this source was playing.
  void play();
  void stop();
  bool isPlaying() const;
  void setVolume(float v);  // reaches the sound already playing too
  float getVolume() const { return volume; }

  void onCreate() override;
  void onActiveInHierarchyChanged(bool active) override;
  void onDestroy() override;

 private:
  int voice_ = -1;
};

}  // namespace eng
