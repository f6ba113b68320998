#include "game/scenes/run_interface.h"


#include <functional>
#include <string>
#include <utility>

#include "game/art/colors.h"
#include "game/art/looks.h"
#include "game/art/sounds.h"
#include "game/menus/chamar_config.h"
#include "game/menus/control.h"
#include "game/menus/idioma_game.h"
#include "game/menus/legendas.h"
#include "game/menus/mudar_cena.h"
#include "game/menus/voltar_tecla.h"
#include "game/menus/setas_control.h"
#include "game/pickups/moedas_txt.h"
#include "game/run/auto_pause.h"
#include "game/run/chamar_game_over.h"
#include "game/run/dica_controle.h"
#include "game/run/pause.h"
#include "game/run/reset_button.h"
#include "game/run/score.h"
#include "game/scenes/build_helpers.h"
#include "game/scenes/settings_rows.h"
#include "game/state/pref_keys.h"
#include "platform/audio/sound_source.h"
#include "platform/input/input.h"
#include "platform/render/animation_flags.h"
#include "platform/render/canvas.h"
#include "platform/storage/prefs.h"

namespace game {
namespace {

// A child rect sits at its parent's anchor and moves with the parent's offset, so every
// offset below a panel is measured from that panel's centre.
constexpr eng::Vec2 kCentre{0.5f, 0.5f};
constexpr eng::Vec2 kTopLeft{0.0f, 1.0f};
constexpr eng::Vec2 kTopRight{1.0f, 1.0f};
constexpr eng::Vec2 kTop{0.5f, 1.0f};
constexpr eng::Vec2 kBottomLeft{0.0f, 0.0f};
constexpr eng::Vec2 kBottomRight{1.0f, 0.0f};
constexpr eng::Vec2 kBottom{0.5f, 0.0f};

constexpr float kButtonW = 680, kButtonH = 170;
// Sizes the looks painted ahead for a run (runLooksAhead) share with the builders below.
constexpr eng::Vec2 kGameOverCard{900, 1240};
constexpr eng::Vec2 kBanner{800, 180};
constexpr float kButtonIcon = 110;
constexpr float kGameOverCoin = 100;
constexpr eng::Vec2 kScorePlate{400, 160}, kPurse{270, 140}, kHint{980, 120};
constexpr float kPurseCoin = 84, kPauseButtonSide = 150, kTouchMark = 160, kArrowSide = 300;
constexpr eng::Color kGold = art::rgb(0xFF9F1C);

struct Words {
  const char* paused;
  const char* resume;
  const char* restart;
  const char* menu;
  const char* gameOver;
};
constexpr Words kPortugues{"Pausado", "Continuar", "Recomeçar", "Menu", "Fim de jogo"};
constexpr Words kEnglish{"Paused", "Resume", "Restart", "Menu", "Game over"};

// Plays the game-over tune the first time its panel is shown, unless effects are off.
class EndTune : public eng::Component {
 public:
  void start() override {
    if (engine().prefs().getInt(prefs::kEfc) == 1) return;
    if (auto* tune = gameObject().getComponent<eng::SoundSource>()) tune->play();
  }
};

// What every piece of the interface reaches: the words in force and the run's controls.
struct Ui {
  eng::Engine& e;
  const Words& words;
  eng::Ref<Pause> pause;
  eng::Ref<Reset_Button> reset;
  eng::Ref<eng::SoundSource> click;
  eng::Ref<MudarCena> menu;
};

eng::Image& image(eng::GameObject& o, eng::LookPtr look) {
  auto& i = o.addComponent<eng::Image>();
  i.look = std::move(look);
  return i;
}

eng::GameObject& node(eng::GameObject& parent, const char* name, eng::Vec2 anchor, eng::Vec2 offset,
                      eng::Vec2 size) {
  eng::GameObject& o = parent.engine().createObject(name, &parent);
  build::uiRect(o, anchor, offset, size);
  return o;
}

eng::Ref<eng::Label> refOf(eng::Label& l) { return l.gameObject().refTo(&l); }

// The button's look follows the finger, and a press clicks unless effects are off.
eng::Button& pressable(const Ui& ui, eng::GameObject& b, std::function<void()> action) {
  auto& flags = b.addComponent<eng::AnimationFlags>();
  auto& button = b.addComponent<eng::Button>();
  const eng::Ref<eng::AnimationFlags> look = b.refTo(&flags);
  button.onPress = [look, click = ui.click, &e = ui.e] {
    if (auto* f = look.get()) f->set("Pressed", true);
    if (e.prefs().getInt(prefs::kEfc) != 1)
      if (auto* s = click.get()) s->play();
  };
  button.onRelease = [look] {
    if (auto* f = look.get()) f->set("Pressed", false);
  };
  button.onClick = std::move(action);
  return button;
}

eng::Button& wideButton(const Ui& ui, eng::GameObject& panel, const char* name, float y, art::ButtonColor color,
                        art::Icon icon, const char* caption, std::function<void()> action) {
  eng::GameObject& b = node(panel, name, kCentre, {0, y}, {kButtonW, kButtonH});
  image(b, art::button(static_cast<int>(kButtonW), static_cast<int>(kButtonH), color));
  eng::Button& button = pressable(ui, b, std::move(action));
  eng::GameObject& mark = node(b, "Icone", kCentre, {-kButtonW / 2 + 105, 0}, {kButtonIcon, kButtonIcon});
  image(mark, art::icon(icon, static_cast<int>(kButtonIcon)));
  eng::GameObject& words = node(b, "Texto", kCentre, {55, 0}, {kButtonW - 230, kButtonH});
  build::label(words, caption, 74, art::kWhite).fit = true;  // "Recomeçar" is the widest
  return button;
}

// Dims the run behind a panel and keeps taps from reaching it. A card's look stretched well past the canvas leaves only
// its flat middle on screen, tinted down to a veil.
void veil(eng::GameObject& panel) {
  eng::GameObject& v = node(panel, "Veu", kCentre, {0, 0}, eng::kCanvasSize + eng::Vec2{600, 600});
  image(v, art::veil()).tint = art::withAlpha(art::kInk, 165);
  // Takes the taps that miss the card, so nothing behind the panel can be pressed.
  v.addComponent<eng::Button>().interactable = false;
}

eng::GameObject& card(eng::GameObject& panel, eng::Vec2 size, const char* title,
                      eng::Ref<eng::Label>* titleLabel = nullptr) {
  eng::GameObject& c = node(panel, "Cartao", kCentre, {0, 0}, size);
  image(c, art::panel(static_cast<int>(size.x), static_cast<int>(size.y)));
  eng::GameObject& ribbon = node(c, "Titulo", kCentre, {0, size.y / 2 - 10}, kBanner);
  image(ribbon, art::titleBanner(static_cast<int>(kBanner.x), static_cast<int>(kBanner.y)));
  eng::GameObject& words = node(ribbon, "TituloTexto", kCentre, {0, 12}, {560, 130});
  eng::Label& caption = build::label(words, title, 76, art::kWhite);
  caption.fit = true;
  if (titleLabel) *titleLabel = refOf(caption);
  return c;
}

// Leaving the run from anywhere first gives game time back, so the next run never
// starts frozen behind a pause panel it can no longer show.
std::function<void()> leaving(const Ui& ui, std::function<void(Reset_Button&)> go) {
  return [pause = ui.pause, reset = ui.reset, go = std::move(go)] {
    if (Pause* p = pause.get()) p->ResumeGame();
    if (Reset_Button* r = reset.get()) go(*r);
  };
}

std::function<void()> toMenu(const Ui& ui) {
  return [pause = ui.pause, reset = ui.reset, menu = ui.menu] {
    if (Pause* p = pause.get()) p->ResumeGame();
    MudarCena* m = menu.get();
    if (m && m->engine().scenes().has(m->nomeDaCena))
      m->ChangeS();
    else if (Reset_Button* r = reset.get())
      r->RestartGame();
  };
}

std::function<void()> restart(const Ui& ui) {
  return leaving(ui, [](Reset_Button& r) { r.RestartGame(); });
}

// Anchors are fractions of the whole canvas, so what sits on a plate at the top takes the
// plate's own anchor and an offset from the plate's centre.
// Touch steering: a finger (or the mouse) held on the left or the right half of the screen
// drives the "Horizontal" axis like the arrows. The halves come first in the HUD, so every
// button drawn over them (the pause button) takes its taps before they do.
eng::GameObject& touchHalves(const Ui& ui, eng::GameObject& h) {
  eng::GameObject& group = ui.e.createObject(runui::kTouchHalves, &h);
  for (const float direction : {-1.0f, 1.0f}) {
    const char* name = direction < 0 ? "ToqueEsquerda" : "ToqueDireita";
    eng::GameObject& half = node(group, name, kCentre, {direction * eng::kCanvasSize.x / 4, 0},
                                 {eng::kCanvasSize.x / 2, eng::kCanvasSize.y});
    auto& button = half.addComponent<eng::Button>();
    button.onPress = [&e = ui.e, name, direction] { e.input().setVirtualAxis("Horizontal", name, direction); };
    button.onRelease = [&e = ui.e, name] { e.input().setVirtualAxis("Horizontal", name, 0); };
    button.focusable = false;
    build::describe(button, "Horizontal.Hold", direction < 0 ? "-1" : "1");
    // A faint arrow low on each half says where to hold.
    eng::GameObject& mark = node(half, "Marca", kCentre, {direction * 180, -700}, {kTouchMark, kTouchMark});
    image(mark, art::icon(direction < 0 ? art::Icon::Left : art::Icon::Right, static_cast<int>(kTouchMark))).tint = {
        255, 255, 255, 90};
  }
  group.setActive(false);
  return group;
}

eng::GameObject& hud(const Ui& ui, eng::GameObject& canvas, Score& score, eng::Ref<eng::Label>& coins,
                     eng::Ref<eng::GameObject>& halves) {
  eng::GameObject& h = ui.e.createObject(runui::kHud, &canvas);
  halves = touchHalves(ui, h).ref();

  eng::GameObject& plate = node(h, "PlacaScore", kTop, {0, -115}, kScorePlate);
  image(plate, art::panel(static_cast<int>(kScorePlate.x), static_cast<int>(kScorePlate.y)));
  eng::GameObject& shown = node(plate, runui::kScore, kTop, {0, 4}, {360, 130});
  // Both numbers grow without bound over a long climb: they shrink to their plates rather
  // than run into each other.
  eng::Label& height = build::label(shown, "0m", 88, art::kInk);
  height.fit = true;
  score.Score0 = refOf(height);

  eng::GameObject& purse = node(h, "PlacaMoedas", kTopLeft, {160, -115}, kPurse);
  image(purse, art::panel(static_cast<int>(kPurse.x), static_cast<int>(kPurse.y)));
  eng::GameObject& coin = node(purse, "MoedasIcone", kTopLeft, {-65, 3}, {kPurseCoin, kPurseCoin});
  image(coin, art::icon(art::Icon::Coin, static_cast<int>(kPurseCoin)));
  eng::GameObject& count = node(purse, runui::kCoinsHud, kTopLeft, {50, 3}, {130, 100});
  eng::Label& counted = build::label(count, "0", 68, art::kInk, eng::Label::Align::Left);
  counted.fit = true;
  coins = refOf(counted);

  eng::GameObject& pauseButton =
      node(h, runui::kPauseButton, kTopRight, {-115, -115}, {kPauseButtonSide, kPauseButtonSide});
  image(pauseButton, art::iconButton(art::Icon::Pause, static_cast<int>(kPauseButtonSide), art::ButtonColor::Blue));
  eng::Button& pausing = pressable(ui, pauseButton, [pause = ui.pause] {
    if (Pause* p = pause.get()) p->PausarGame();
  });
  build::describe(pausing, "Pause.PausarGame");
  // Escape and a pad's Start pause; the arrows steer, so the ring keeps off the run's controls.
  pausing.focusable = false;
  return h;
}

// An arrow drives the "Horizontal" axis while a finger holds it; both held cancel out.
void arrow(const Ui& ui, eng::GameObject& group, const char* name, eng::Vec2 anchor, eng::Vec2 offset,
           art::Icon icon, float direction) {
  eng::GameObject& b = node(group, name, anchor, offset, {kArrowSide, kArrowSide});
  // See-through, so the platforms and the hero at the bottom of the view show under them.
  image(b, art::iconButton(icon, static_cast<int>(kArrowSide), art::ButtonColor::Blue)).tint = {255, 255, 255, 105};
  auto& button = b.addComponent<eng::Button>();
  button.onPress = [&e = ui.e, name, direction] { e.input().setVirtualAxis("Horizontal", name, direction); };
  button.onRelease = [&e = ui.e, name] { e.input().setVirtualAxis("Horizontal", name, 0); };
  build::describe(button, "Horizontal.Hold", direction < 0 ? "-1" : "1");
}

eng::GameObject& arrows(const Ui& ui, eng::GameObject& hud) {
  eng::GameObject& group = ui.e.createObject("Setas", &hud);
  arrow(ui, group, "SetaEsquerda", kBottomLeft, {200, 220}, art::Icon::Left, -1);
  arrow(ui, group, "SetaDireita", kBottomRight, {-200, 220}, art::Icon::Right, 1);
  group.setActive(false);
  return group;
}

// How to steer, over the bottom of the view until the player steers.
void steeringHint(eng::GameObject& canvas, eng::GameObject& hud) {
  eng::GameObject& hint = node(hud, "DicaControle", kBottom, {0, 470}, kHint);
  image(hint, art::panel(static_cast<int>(kHint.x), static_cast<int>(kHint.y))).tint = art::withAlpha(art::kInk, 190);
  eng::GameObject& words = node(hint, "DicaTexto", kBottom, {0, 0}, {920, 100});
  eng::Label& text = build::label(words, "", 52, art::kWhite);
  text.fit = true;
  auto& dica = canvas.addComponent<DicaControle>();
  dica.Dica = hint.ref();
  dica.Texto = refOf(text);
  hint.setActive(false);
}

// The pause panel: the run's settings switches over the three ways on.
eng::GameObject& pausePanel(const Ui& ui, eng::GameObject& canvas, ChamarConfig& config, Control& control,
                            IdiomaGame& captions, Legendas& words) {
  eng::GameObject& panel = node(canvas, runui::kPausePanel, kCentre, {0, 0}, eng::kCanvasSize);
  veil(panel);
  eng::GameObject& c = card(panel, {900, 1400}, ui.words.paused, &captions.pausado);
  // Three rows a page over the pager; the run's buttons below.
  ui::SettingsPages pages(c, {470, 145, 3, 40, 130}, words, ui.click);
  const ui::SettingsCaptions rows = ui::soundAndSteeringRows(pages, config, control);
  captions.musica = rows.musica;
  captions.efeitos = rows.efeitos;
  captions.controls = rows.controles;
  ui::comfortRows(pages);
  pages.finish();
  build::describe(wideButton(ui, c, runui::kResumeButton, -115, art::ButtonColor::Green, art::Icon::Play,
                             ui.words.resume,
                             [pause = ui.pause] {
                               if (Pause* p = pause.get()) p->ResumeGame();
                             }),
                  "Pause.ResumeGame");
  build::describe(wideButton(ui, c, runui::kPauseRestartButton, -305, art::ButtonColor::Blue, art::Icon::Restart,
                             ui.words.restart, restart(ui)),
                  "Reset_Button.RestartGame");
  build::describe(wideButton(ui, c, runui::kPauseMenuButton, -495, art::ButtonColor::Orange, art::Icon::Home,
                             ui.words.menu, toMenu(ui)),
                  "MudarCena.ChangeS", runui::kMenuScene);
  panel.setActive(false);
  return panel;
}

eng::GameObject& gameOverPanel(const Ui& ui, eng::GameObject& canvas, Score& score, eng::Ref<eng::Label>& coins) {
  eng::GameObject& panel = node(canvas, runui::kGameOverPanel, kCentre, {0, 0}, eng::kCanvasSize);
  panel.addComponent<eng::SoundSource>().clip = art::sounds::gameOver();
  panel.addComponent<EndTune>();
  veil(panel);
  eng::GameObject& c = card(panel, kGameOverCard, ui.words.gameOver);

  // Empty until the run passes the best: the tag only appears for a new best.
  eng::GameObject& tag = node(c, runui::kNewBest, kCentre, {0, 380}, {760, 100});
  score.Novo = refOf(build::label(tag, "", 72, kGold));
  eng::GameObject& height = node(c, runui::kRunHeight, kCentre, {0, 265}, {800, 130});
  eng::Label& climbed = build::label(height, "", 90, art::kInk);
  climbed.fit = true;
  score.topScoreGameOver_text = refOf(climbed);
  eng::GameObject& best = node(c, runui::kBestHeight, kCentre, {0, 145}, {800, 100});
  eng::Label& kept = build::label(best, "", 60, art::kInk);
  kept.fit = true;
  score.topScoreSalvoGO_text = refOf(kept);

  eng::GameObject& coin = node(c, "MoedasIcone", kCentre, {-70, 20}, {kGameOverCoin, kGameOverCoin});
  image(coin, art::icon(art::Icon::Coin, static_cast<int>(kGameOverCoin)));
  eng::GameObject& count = node(c, runui::kCoinsGameOver, kCentre, {80, 20}, {200, 110});
  eng::Label& earned = build::label(count, "0", 80, art::kInk, eng::Label::Align::Left);
  earned.fit = true;
  coins = refOf(earned);

  build::describe(wideButton(ui, c, runui::kRestartButton, -210, art::ButtonColor::Green, art::Icon::Restart,
                             ui.words.restart, restart(ui)),
                  "Reset_Button.RestartGame");
  build::describe(wideButton(ui, c, runui::kMenuButton, -420, art::ButtonColor::Orange, art::Icon::Home,
                             ui.words.menu, toMenu(ui)),
                  "MudarCena.ChangeS", runui::kMenuScene);
  panel.setActive(false);
  return panel;
}

// A button anywhere under `root`, shown or not.
eng::Button* buttonNamed(eng::GameObject& root, const char* name) {
  if (root.name() == name)
    if (auto* b = root.getComponent<eng::Button>()) return b;
  for (std::size_t i = 0; i < root.childCount(); ++i)
    if (eng::GameObject* c = root.child(i))
      if (eng::Button* b = buttonNamed(*c, name)) return b;
  return nullptr;
}

}  // namespace

std::vector<eng::LooksAhead::Ahead> runLooksAhead() {
  auto side = [](float s) { return static_cast<int>(s); };
  auto square = [](float s) { return eng::Vec2{s, s}; };
  std::vector<eng::LooksAhead::Ahead> looks = {
      // The run's interface as it starts.
      {art::panel(side(kScorePlate.x), side(kScorePlate.y)), kScorePlate},
      {art::panel(side(kPurse.x), side(kPurse.y)), kPurse},
      {art::icon(art::Icon::Coin, side(kPurseCoin)), square(kPurseCoin)},
      {art::iconButton(art::Icon::Pause, side(kPauseButtonSide), art::ButtonColor::Blue), square(kPauseButtonSide)},
      {art::panel(side(kHint.x), side(kHint.y)), kHint},
      {art::icon(art::Icon::Left, side(kTouchMark)), square(kTouchMark)},
      {art::icon(art::Icon::Right, side(kTouchMark)), square(kTouchMark)},
      {art::iconButton(art::Icon::Left, side(kArrowSide), art::ButtonColor::Blue), square(kArrowSide)},
      {art::iconButton(art::Icon::Right, side(kArrowSide), art::ButtonColor::Blue), square(kArrowSide)},
      // The game-over panel, which every run ends on.
      {art::panel(side(kGameOverCard.x), side(kGameOverCard.y)), kGameOverCard},
      {art::titleBanner(side(kBanner.x), side(kBanner.y)), kBanner},
      {art::icon(art::Icon::Coin, side(kGameOverCoin)), square(kGameOverCoin)},
      {art::button(side(kButtonW), side(kButtonH), art::ButtonColor::Green), {kButtonW, kButtonH}},
      {art::button(side(kButtonW), side(kButtonH), art::ButtonColor::Orange), {kButtonW, kButtonH}},
      {art::icon(art::Icon::Restart, side(kButtonIcon)), square(kButtonIcon)},
      {art::icon(art::Icon::Home, side(kButtonIcon)), square(kButtonIcon)},
  };
  return looks;
}

void buildRunInterface(eng::Engine& e) {
  eng::GameObject& canvas = e.createObject(runui::kCanvas);
  auto& score = canvas.addComponent<Score>();
  auto& pause = canvas.addComponent<Pause>();
  auto& reset = canvas.addComponent<Reset_Button>();
  auto& end = canvas.addComponent<ChamarGameOver>();
  auto& click = canvas.addComponent<eng::SoundSource>();
  click.clip = art::sounds::button();

  const bool portugues = e.prefs().getInt(prefs::kIdioma) == 0;
  auto& menu = canvas.addComponent<MudarCena>();
  menu.nomeDaCena = runui::kMenuScene;
  const Ui ui{e,
              portugues ? kPortugues : kEnglish,
              canvas.refTo(&pause),
              canvas.refTo(&reset),
              canvas.refTo(&click),
              canvas.refTo(&menu)};

  auto& coins = canvas.addComponent<Moedas_Txt>();
  eng::Ref<eng::GameObject> halves;
  eng::GameObject& h = hud(ui, canvas, score, coins.moedasTxt, halves);
  auto& steering = canvas.addComponent<SetasControl>();
  steering.Setas = arrows(ui, h).ref();
  steering.Toque = halves;
  steeringHint(canvas, h);
  // The run's tune, on an object of its own that is always shown: its volume follows the
  // music switch and drops once the run is over.
  eng::GameObject& music = e.createObject(runui::kRunMusic);
  auto& tune = music.addComponent<eng::SoundSource>();
  tune.clip = art::sounds::runMusic();
  tune.loop = true;
  tune.volume = 0;
  tune.playOnStart = true;
  auto& config = music.addComponent<ChamarConfig>();
  auto& control = canvas.addComponent<Control>();
  auto& captions = canvas.addComponent<IdiomaGame>();
  auto& words = canvas.addComponent<Legendas>();
  eng::GameObject& paused = pausePanel(ui, canvas, config, control, captions, words);
  eng::GameObject& over = gameOverPanel(ui, canvas, score, coins.moedasGoTxt);
  pause.pause_Txt = paused.ref();
  end.Botao = over.ref();
  end.Botao2 = h.ref();

  auto& away = canvas.addComponent<AutoPause>();
  away.pause = canvas.refTo(&pause);
  away.playing = h.ref();

  // The back key: to the menu once the run is over, back into the run from the pause
  // panel, and onto the pause panel while playing.
  auto& back = canvas.addComponent<VoltarTecla>();
  for (const char* name : {runui::kMenuButton, runui::kResumeButton, runui::kPauseButton})
    if (eng::Button* b = buttonNamed(canvas, name)) back.botoes.push_back(b->gameObject().refTo(b));
}

}  // namespace game
