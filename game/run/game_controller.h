#pragma once
#include <string>

#include "game/state/records.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/vec.h"

namespace eng {
class Rigidbody;
}

namespace game {

// The run controller: loads the best height, saves and reports a beaten best at the
// end of a run, and records where the view started for the platforms.
class GameController : public eng::Component {
 public:
  static thread_local GameController* instance;  // on this thread: each engine runs on one

  bool hasLoaded = false;
  bool GO = false;
  eng::Ref<eng::Rigidbody> rb;
  int currentTopScoreS = 0;
  int ts = 0;
  int TopScoreS = 0;
  SaveData activeSave;  // configured initial record, replaced by the file's on creation

  ~GameController() override;
  void onCreate() override;
  void start() override;
  void update() override;

  void LoadS();
  void SaveS();
  float Get_DestroyDistance() const { return Camera_Pos.y + Top_Left.y; }

 private:
  eng::Ref<eng::GameObject> Player;
  std::string filePath;
  eng::Vec3 Top_Left{};
  eng::Vec3 Camera_Pos{};
  eng::SceneHandle Atual;
  eng::SceneHandle Jogo;
};

}  // namespace game
