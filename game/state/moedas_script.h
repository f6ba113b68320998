#pragma once
#include "game/state/records.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace game {

// The wallet keeper. Every scene that shows or changes a balance holds one; in the
// run scene it also moves the run's coins into the wallet once, a frame after the end.
//
// Reach the wallet through `instance` from first-frame, per-frame or button calls
// only: on creation the keeper of the new scene may not have loaded yet. After a
// balance change call SaveM() at once, before saving any other record, so a crash
// can never leave a bought thing without its payment on disk.
class MoedasScript : public eng::Component {
 private:
  eng::Ref<eng::GameObject> Player;  // the character, found before the first frame

 public:
  MoedasData activeCoins;  // configured initial record, replaced by the file's on creation
  static thread_local MoedasScript* instance;  // the keeper created last (on this thread: each engine runs on one)
  eng::SceneHandle CenaAtual;
  eng::SceneHandle CenaJogo;  // invalid outside the run scene
  bool GO = false;   // the end of the run has been seen
  bool Add = false;  // the run's coins are waiting to be added

  ~MoedasScript() override;
  void onCreate() override;
  void start() override;
  void update() override;
  // A quit in the frame the run ends still pays the run's coins, a frame early.
  void onQuit() override;

  void LoadM();
  void SaveM();
};

}  // namespace game
