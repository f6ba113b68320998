#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace game {

// The menu tune's player, kept from screen to screen: it falls silent in the scenes that
// play a tune of their own (the run), starts again from the top when a menu screen comes
// back, and follows the music switch at once, so "off" is never a tune playing on.
class MusicaDeFundo : public eng::Component {
 public:
  std::vector<std::string> cenasComMusica;  // configured: scenes with their own tune
  float volume = 0.3f;                      // configured: the volume while music is on

  void update() override;

 private:
  int ouvido_ = -1;  // the "Musica" value last applied
};

}  // namespace game
