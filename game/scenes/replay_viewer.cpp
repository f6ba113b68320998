/*
 * Puts together the screen that plays back a recorded run, and the button that opens a recording
 * from its path. The builder takes ownership of the run and the bytes, stores them in one
 * component on the screen object, then gives that component references to the labels, the progress
 * fill and the buttons that share a place. The controls are bound to the same component's methods.
 * The picture of the run's own renderer is attached last, which needs the run to be stored
 * already.
 */
#include "game/scenes/replay_viewer.h"

#include <string>
#include <utility>

#include "game/art/colors.h"
#include "game/art/looks.h"
#include "game/art/sounds.h"
#include "game/replay/viewer.h"
#include "game/scenes/build_helpers.h"
#include "game/scenes/scene_list.h"
#include "game/scenes/ui_pieces.h"
#include "game/state/pref_keys.h"
#include "platform/audio/sound_source.h"
#include "platform/core/engine.h"
#include "platform/render/canvas.h"
#include "platform/render/renderer.h"
#include "platform/storage/prefs.h"

namespace game {
namespace {

using replay::AssistirCorrida;

constexpr float kBarH = 340;
constexpr float kTrackW = 960;
constexpr float kRoundSize = 150;
constexpr float kButtonsY = -70;

// A button with a text caption in place of an icon. It returns the object, so callers fetch its
// Button with getComponent; one that must reach the text later passes caption to receive the
// label.
eng::GameObject& pill(eng::GameObject& parent, const std::string& name, eng::Vec2 at, eng::Vec2 size,
                      art::ButtonColor color, const std::string& text, float fontSize, eng::Ref<eng::SoundSource> click,
                      eng::Label** caption = nullptr) {
  eng::GameObject& b = ui::node(parent, name, at, size);
  ui::image(b, art::button(static_cast<int>(size.x), static_cast<int>(size.y), color));
  ui::pushButton(b, std::move(click));
  eng::GameObject& words = ui::node(b, "Texto", {0, 0}, {size.x - 24, size.y});
  eng::Label& l = build::label(words, text, fontSize, art::kWhite);
  l.fit = true;
  l.outlineWidth = 2;
  l.outline = art::withAlpha(art::kInk, 160);
  if (caption) *caption = &l;
  return b;
}

}  // namespace

void replayButton(eng::GameObject& row, const std::string& path, eng::Vec2 at, float size, eng::Ref<eng::SoundSource> click) {
  eng::Button& b = ui::roundButton(row, "Assistir", at, size, art::Icon::Play, art::ButtonColor::Green, std::move(click));
  auto& watch = b.gameObject().addComponent<replay::AssistirArquivo>();
  watch.arquivo = path;
  // The component keeps the full path, while the bind is given only the file name: "runs/a.bin"
  // becomes "a.bin", and a path with no slash is passed whole.
  const std::size_t slash = path.find_last_of('/');
  build::bind(b, watch, &replay::AssistirArquivo::Assistir, "AssistirArquivo.Assistir",
              slash == std::string::npos ? path : path.substr(slash + 1));
}

void buildReplayViewer(eng::Engine& e, std::unique_ptr<replay::SideRun> run, std::vector<std::uint8_t> bytes) {
  const bool pt = e.prefs().getInt(prefs::kIdioma) == 0;
  eng::GameObject& screen = e.createObject(replay::kReplayViewer);
  build::uiRect(screen, ui::kCentre, {0, 0}, eng::kCanvasSize);
  auto& viewer = screen.addComponent<AssistirCorrida>();
  viewer.portugues = pt;
  viewer.bytes = std::move(bytes);
  // Read before the next line moves run away and leaves it null. The run must not be null on
  // entry.
  const int recorded = run->file().result.height;
  viewer.run_ = std::move(run);
  auto& click = screen.addComponent<eng::SoundSource>();
  click.clip = art::sounds::button();
  // One sound source serves the controls, which share this reference.
  const eng::Ref<eng::SoundSource> clickRef = screen.refTo(&click);

  // The run's height and coins where the run shows them.
  constexpr float kTopY = eng::kCanvasSize.y / 2 - 115;
  eng::GameObject& plate = ui::node(screen, "PlacaScore", {0, kTopY}, {400, 160});
  ui::image(plate, art::panel(400, 160));
  eng::GameObject& shown = ui::node(plate, "Score", {0, 4}, {360, 130});
  eng::Label& hl = build::label(shown, "0m", 88, art::kInk);
  hl.fit = true;
  viewer.altura = shown.refTo(&hl);
  eng::GameObject& purse = ui::node(screen, "PlacaMoedas", {-eng::kCanvasSize.x / 2 + 160, kTopY}, {270, 140});
  ui::image(purse, art::panel(270, 140));
  eng::GameObject& coin = ui::node(purse, "MoedasIcone", {-65, 3}, {84, 84});
  ui::image(coin, art::icon(art::Icon::Coin, 84));
  eng::GameObject& count = ui::node(purse, "Moedas", {50, 3}, {130, 100});
  eng::Label& cl = build::label(count, "0", 68, art::kInk, eng::Label::Align::Left);
  cl.fit = true;
  viewer.moedas = count.refTo(&cl);

  // The controls on a dark strip along the bottom, under the run's own counters at the top.
  eng::GameObject& bar = ui::node(screen, "Controles", {0, -eng::kCanvasSize.y / 2 + kBarH / 2}, {eng::kCanvasSize.x, kBarH});
  // The strip, the track and the fill use the same panel look and differ in tint and size.
  ui::image(bar, art::panel(256, 256)).tint = art::withAlpha(art::kInk, 200);
  bar.addComponent<eng::Button>().interactable = false;  // taps on the strip stop there

  eng::GameObject& title = ui::node(bar, "Titulo", {-220, 110}, {560, 70});
  build::label(title, (pt ? "Repetição · " : "Replay · ") + std::to_string(recorded) + " m", 44, art::kWhite,
               eng::Label::Align::Left)
      .fit = true;
  eng::GameObject& time = ui::node(bar, "Tempo", {300, 110}, {380, 70});
  eng::Label& tl = build::label(time, "0:00 / 0:00", 44, art::kWhite, eng::Label::Align::Right);
  tl.fit = true;
  viewer.tempo = time.refTo(&tl);

  eng::GameObject& track = ui::node(bar, "Barra", {0, 50}, {kTrackW, 18});
  ui::image(track, art::panel(256, 256)).tint = art::withAlpha(art::kWhite, 70);
  // Rects are placed by their centres, so the empty fill sits at the track's left end, x = -480.
  // Its width of 0 says nothing of the full length, which is why the viewer is also given kTrackW.
  eng::GameObject& fill = ui::node(track, "Progresso", {-kTrackW / 2, 0}, {0, 18});
  ui::image(fill, art::panel(256, 256)).tint = art::rgb(0xFF9F1C);
  viewer.progresso = fill.ref();
  viewer.progressoLargura = kTrackW;

  // A race needs the run's scene (a viewer in a window of its own has none): without it the
  // four other buttons spread over the strip.
  const bool race = e.scenes().has(scenes::kJogo);
  // With a race button, the first three buttons stand 180 apart at -420, -240 and -60, leaving 40
  // to 300 for the race button and 335 to 485 for close. Without it, the four stand 220 apart from
  // -330 to 330.
  const float restartX = race ? -420 : -330, pauseX = race ? -240 : -110, speedX = race ? -60 : 110,
              closeX = race ? 410 : 330;
  build::bind(ui::roundButton(bar, "Reiniciar", {restartX, kButtonsY}, kRoundSize, art::Icon::Restart, art::ButtonColor::Blue,
                              clickRef),
              viewer, &AssistirCorrida::Reiniciar, "AssistirCorrida.Reiniciar");
  // Pause, resume and again share one spot, so just one of them should be active at a time. Pause
  // starts active, and the viewer gets references to all three.
  eng::Button& pause = ui::roundButton(bar, "Pausar", {pauseX, kButtonsY}, kRoundSize, art::Icon::Pause,
                                       art::ButtonColor::Green, clickRef);
  build::bind(pause, viewer, &AssistirCorrida::Pausar, "AssistirCorrida.Pausar");
  viewer.pausar = pause.gameObject().ref();
  eng::Button& resume = ui::roundButton(bar, "Continuar", {pauseX, kButtonsY}, kRoundSize, art::Icon::Play,
                                        art::ButtonColor::Green, clickRef);
  build::bind(resume, viewer, &AssistirCorrida::Continuar, "AssistirCorrida.Continuar");
  viewer.continuar = resume.gameObject().ref();
  resume.gameObject().setActive(false);
  // At the end the same place plays the run again.
  eng::Button& again = ui::roundButton(bar, "DeNovo", {pauseX, kButtonsY}, kRoundSize, art::Icon::Restart,
                                       art::ButtonColor::Green, clickRef);
  build::bind(again, viewer, &AssistirCorrida::Reiniciar, "AssistirCorrida.Reiniciar");
  viewer.denovo = again.gameObject().ref();
  again.gameObject().setActive(false);

  eng::Label* speed = nullptr;
  eng::GameObject& speedButton =
      pill(bar, "Velocidade", {speedX, kButtonsY}, {kRoundSize, kRoundSize}, art::ButtonColor::Blue, "×1", 60, clickRef, &speed);
  build::bind(*speedButton.getComponent<eng::Button>(), viewer, &AssistirCorrida::Velocidade, "AssistirCorrida.Velocidade");
  viewer.velocidade = speed->gameObject().refTo(speed);

  if (race) {
    eng::GameObject& raceButton = pill(bar, "Desafiar", {170, kButtonsY}, {260, 130}, art::ButtonColor::Orange,
                                 pt ? "Desafiar" : "Race it", 52, clickRef);
    build::bind(*raceButton.getComponent<eng::Button>(), viewer, &AssistirCorrida::Desafiar, "AssistirCorrida.Desafiar");
  }

  build::bind(ui::roundButton(bar, "Fechar", {closeX, kButtonsY}, kRoundSize, art::Icon::Close, art::ButtonColor::Red,
                              clickRef),
              viewer, &AssistirCorrida::Fechar, "AssistirCorrida.Fechar");

  // The run has its own engine, and it is that engine's renderer that is passed, not the one of e.
  // It is reached through the viewer because run was emptied by the move above.
  e.renderer().showPictureOf(&screen, &viewer.run()->engine().renderer());
}

}  // namespace game
