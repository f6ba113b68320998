/*
 * Builds the splash screen and its progress bar. TelaInicial on the canvas holds the elapsed time
 * and the limit, and BarraAbertura reads both each frame to light the segments. The builder makes
 * the timer first, then the bar that refers to it, and last the caption list, which needs the two
 * finished labels.
 */
#include "game/scenes/abertura_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/art/colors.h"
#include "game/art/looks.h"
#include "game/menus/legendas.h"
#include "game/menus/tela_inicial.h"
#include "game/scenes/build_helpers.h"
#include "game/scenes/menu_music.h"
#include "game/scenes/scene_list.h"
#include "game/scenes/ui_pieces.h"
#include "game/services/ranking_login.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"

namespace game {
namespace {

constexpr int kSegments = 10;
constexpr float kSegmentW = 56, kSegmentGap = 8, kBarH = 64;
// Ten segments and eleven gaps, one at each end: 10 * 56 + 11 * 8 = 648 px.
constexpr float kBarW = kSegments * kSegmentW + (kSegments + 1) * kSegmentGap;

// Lights the bar segment by segment as the splash timer runs, so the wait reads as progress.
class BarraAbertura : public eng::Component {
 public:
  eng::Ref<TelaInicial> timer;
  std::vector<eng::Ref<eng::GameObject>> segments;

  void update() override {
    const TelaInicial* t = timer.get();
    // A limit of zero or less would make the division below meaningless, so the segments stay as
    // they are.
    if (!t || t->tempoLimite <= 0) return;
    const float done = std::clamp(t->tempoAtual / t->tempoLimite, 0.0f, 1.0f);
    // A segment lights once the progress reaches its middle: the first of ten at 5%, the last at
    // 95%, so the bar is full just before the time is up.
    for (std::size_t i = 0; i < segments.size(); ++i)
      if (eng::GameObject* o = segments[i].get()) o->setActive(done * segments.size() >= i + 0.5f);
  }
};

}  // namespace

void buildAbertura(eng::Engine& e) {
  eng::GameObject& cam = e.createObject("Main Camera");
  cam.addComponent<eng::Camera>();
  menuMusicPlayer(e);

  eng::GameObject& canvas = e.createObject("Canvas");
  auto& timer = canvas.addComponent<TelaInicial>();
  timer.nomeDaCena = scenes::kMenu;
  canvas.addComponent<RankingLogin>();

  eng::GameObject& sky = ui::node(canvas, "Fundo", {0, 0}, eng::kCanvasSize);
  ui::image(sky, art::backdrop(0));
  eng::GameObject& badge = ui::node(canvas, "Logo", {0, 180}, {960, 440});
  ui::image(badge, art::logo());
  ui::logoTitle(badge);

  eng::GameObject& tagline = ui::node(canvas, "Slogan", {0, -140}, {960, 110});
  eng::Label& line = build::label(tagline, "Pule, suba, não olhe para baixo!", 54, art::kInk);

  eng::GameObject& track = ui::node(canvas, "Barra", {0, -420}, {kBarW, kBarH});
  ui::image(track, art::panel(static_cast<int>(kBarW), static_cast<int>(kBarH)));
  auto& bar = canvas.addComponent<BarraAbertura>();
  bar.timer = canvas.refTo(&timer);
  const eng::LookPtr segmentLook =
      art::button(static_cast<int>(kSegmentW), static_cast<int>(kBarH - 2 * kSegmentGap), art::ButtonColor::Green);
  for (int i = 0; i < kSegments; ++i) {
    // Centres run from -324 + 8 + 28 = -288 to 288 in steps of 64, which keeps the row centred in
    // the track.
    const float x = -kBarW / 2 + kSegmentGap + kSegmentW / 2 + i * (kSegmentW + kSegmentGap);
    eng::GameObject& segment =
        ui::node(track, "Progresso" + std::to_string(i), {x, 0}, {kSegmentW, kBarH - 2 * kSegmentGap});
    ui::image(segment, segmentLook);
    segment.setActive(false);
    bar.segments.push_back(segment.ref());
  }

  eng::GameObject& studio = ui::node(canvas, "Estudio", {0, -820}, {900, 80});
  eng::Label& credit = build::label(studio, "um jogo do estúdio Altura", 40, art::kInk);

  auto& words = canvas.addComponent<Legendas>();
  // Each entry ties a label to its Portuguese and English words. The Portuguese repeats what the
  // label was built with, so change both together.
  words.textos = {
      {tagline.refTo(&line), "Pule, suba, não olhe para baixo!", "Jump, climb, don't look down!"},
      {studio.refTo(&credit), "um jogo do estúdio Altura", "a game by Altura studio"},
  };
}

}  // namespace game
