#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/replay/side_run.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/ui.h"

namespace eng {
class Engine;
}

namespace game::replay {

inline constexpr const char* kReplayViewer = "AssistirCorrida";

// Opens the replay viewer over whatever screen is showing: the run in `bytes` plays in
// the window at its own pace (pause, x2, x4, restart, race it, close) and closing it
// (its button, the back key) returns to that screen as it was. False, with a reason in
// `error` and nothing opened, when the bytes are not a replay this build reads.
bool watchReplay(eng::Engine& engine, std::span<const std::uint8_t> bytes, std::string* error = nullptr);
// Whether the viewer is open (screens under it leave it the back key).
bool viewerOpen(const eng::Engine& engine);

// A leaderboard row's play button: shows the replay kept at `arquivo` (a short notice
// instead when it can no longer be read).
class AssistirArquivo : public eng::Component {
 public:
  std::string arquivo;
  void Assistir();
};

// The viewer itself: plays its side run one recorded frame after another at the pace the
// frames were recorded at (times the speed), and shows that engine's picture under its
// own controls.
class AssistirCorrida : public eng::Component {
 public:
  void Pausar();
  void Continuar();
  void Velocidade();  // x1, x2, x4, x1, ...
  void Reiniciar();
  void Desafiar();    // races the run shown
  void Fechar();

  void start() override;
  void update() override;
  void onDestroy() override;

  int speed() const { return speed_; }
  bool paused() const { return paused_; }
  SideRun* run() { return run_.get(); }

  // Configured by the builder.
  std::unique_ptr<SideRun> run_;
  std::vector<std::uint8_t> bytes;
  bool portugues = true;
  eng::Ref<eng::GameObject> pausar, continuar, denovo;  // the pause, resume and play-again buttons
  eng::Ref<eng::Label> velocidade;  // "x1"
  eng::Ref<eng::Label> tempo;       // "0:42 / 3:10"
  eng::Ref<eng::Label> altura;      // the run's height so far, "24m"
  eng::Ref<eng::Label> moedas;      // its coins so far
  eng::Ref<eng::GameObject> progresso;  // the bar's filled part
  float progressoLargura = 0;

 private:
  void show();
  double owed_ = 0;
  int speed_ = 1;
  bool paused_ = false;
};

}  // namespace game::replay
