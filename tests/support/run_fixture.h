#pragma once
#include <map>
#include <string>

#include "game/level/gerar_plat.h"
#include "platform/core/engine.h"
#include "support/test_engine.h"

namespace testsupport {

// The smallest run scene the generator and the platforms need: a camera at the origin
// (half-height 8), a "Game_Controller" with the run controller and a generator whose
// templates are bare named objects with their tags, a stand-in character tagged "Play"
// whose height tests set directly, and the platform cap.
struct GeneratorScene {
  TestEngine t;
  eng::Engine& e = t.engine;
  eng::GameObject* player = nullptr;
  eng::GameObject* camera = nullptr;
  game::GerarPlat* gen = nullptr;

  explicit GeneratorScene(std::uint64_t seed = 1, bool withPlatformComponent = false);
  void setPlayerY(float y);
  // How many live objects each template name has, "(Clone)" left off.
  std::map<std::string, int> countByName() const;
};

}  // namespace testsupport
