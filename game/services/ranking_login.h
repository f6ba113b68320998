#pragma once
#include "platform/core/component.h"

namespace game {

// Sets the leaderboard service up and signs the player in as its scene starts. Any step
// that fails skips the rest with one debug line; the game plays on without the service.
class RankingLogin : public eng::Component {
 public:
  void start() override;
};

}  // namespace game
