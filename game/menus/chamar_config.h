#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace game {

// The music and effects switches of a settings panel, and the volume of the music the
// object's own sound source plays (quieter once the run is over).
class ChamarConfig : public eng::Component {
 public:
  eng::Ref<eng::GameObject> musica0;  // configured: shown while music is on
  eng::Ref<eng::GameObject> musica1;  // configured: shown while music is off
  eng::Ref<eng::GameObject> Efc0;     // configured: shown while effects are on
  eng::Ref<eng::GameObject> Efc1;     // configured: shown while effects are off
  int Musica = 0;
  int Efects = 0;

  void onCreate() override;
  void update() override;

  void ligarSon();
  void desligarSon();
  void LigarEfc();
  void desligarEfc();

 private:
  void LoadPrefs();
  void SavePrefs();

  eng::Ref<eng::GameObject> Player;
  eng::SceneHandle cenaAtual;
  eng::SceneHandle Jogo;
};

}  // namespace game
