#include "game/scenes/menu_scene.h"

#include <vector>

#include "game/art/colors.h"
#include "game/art/looks.h"
#include "game/menus/inicio_moedas.h"
#include "game/menus/mudar_cena.h"
#include "game/run/game_controller.h"
#include "game/scenes/banner_setup.h"
#include "game/scenes/build_helpers.h"
#include "game/scenes/initial_records.h"
#include "game/scenes/menu_music.h"
#include "game/scenes/menu_panels.h"
#include "game/scenes/run_interface.h"
#include "game/scenes/save_notice.h"
#include "game/scenes/ui_pieces.h"
#include "game/services/desafio_do_dia.h"
#include "game/state/atualizar_save.h"
#include "game/state/moedas_script.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"

namespace game {
namespace {

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

// A child rect sits at its parent's anchor and moves with the parent's offset, so
// every offset below a panel is measured from that panel's centre.
constexpr eng::Vec2 kCentre{0.5f, 0.5f};

eng::Image& image(eng::GameObject& o, eng::LookPtr look) {
  auto& i = o.addComponent<eng::Image>();
  i.look = std::move(look);
  return i;
}

void keepers(eng::Engine& e) {
  // Holds the best height for this screen; outside the run it only loads the record.
  eng::GameObject& gc = e.createObject("Game_Controller");
  gc.addComponent<GameController>().activeSave = initialRecords().save;

  eng::GameObject& wallet = e.createObject("Carteira");
  wallet.addComponent<MoedasScript>().activeCoins = initialRecords().coins;
}

void title(eng::GameObject& canvas) {
  eng::Engine& e = canvas.engine();
  eng::GameObject& badge = e.createObject("Logo", &canvas);
  build::uiRect(badge, {0.5f, 1.0f}, {0, -395}, {960, 440});
  image(badge, art::logo());
  ui::logoTitle(badge);
}

// One row of the card: an icon, then a number read off the wallet or the record.
eng::Label& cardRow(eng::GameObject& card, const char* name, art::Icon icon, float y, float iconSize, float fontSize) {
  eng::Engine& e = card.engine();
  eng::GameObject& pic = e.createObject(std::string(name) + "Icone", &card);
  build::uiRect(pic, kCentre, {-290, y}, {iconSize, iconSize});
  image(pic, art::icon(icon, static_cast<int>(iconSize)));
  eng::GameObject& value = e.createObject(name, &card);
  build::uiRect(value, kCentre, {80, y}, {560, fontSize * 1.4f});
  return build::label(value, "0", fontSize, art::kInk, eng::Label::Align::Left);
}

void card(eng::GameObject& canvas, InicioMoedas& shown) {
  eng::GameObject& panel = canvas.engine().createObject("Cartao", &canvas);
  build::uiRect(panel, kCentre, {0, 50}, {900, 560});
  image(panel, art::panel(900, 560));

  eng::Label& best = cardRow(panel, "MaiorAltura", art::Icon::Trophy, 140, 160, 140);
  shown.MaxScoreTxt = best.gameObject().refTo(&best);
  eng::Label& coins = cardRow(panel, "Moedas", art::Icon::Coin, -55, 110, 96);
  shown.scoreTxt = coins.gameObject().refTo(&coins);
  eng::Label& rubies = cardRow(panel, "Rubis", art::Icon::Ruby, -185, 110, 96);
  shown.rubiTxt = rubies.gameObject().refTo(&rubies);
}

void playButton(eng::GameObject& canvas) {
  eng::Engine& e = canvas.engine();
  eng::GameObject& play = e.createObject(menu::kPlayButton, &canvas);
  build::uiRect(play, kCentre, {0, -465}, {760, 200});
  image(play, art::button(760, 200, art::ButtonColor::Green));
  auto& go = play.addComponent<MudarCena>();
  go.nomeDaCena = scenes::kJogo;
  build::bind(play.addComponent<eng::Button>(), go, &MudarCena::ChangeS, "MudarCena.ChangeS", go.nomeDaCena);
  eng::GameObject& mark = e.createObject("JogarIcone", &play);
  build::uiRect(mark, kCentre, {0, 0}, {170, 170});
  image(mark, art::icon(art::Icon::Play, 170));
}

// The daily climb, between the card and Play: a calendar, its caption, and a check once
// today's is climbed.
void dailyButton(eng::GameObject& canvas) {
  eng::Engine& e = canvas.engine();
  eng::GameObject& b = e.createObject(menu::kDailyButton, &canvas);
  build::uiRect(b, kCentre, {0, -285}, {640, 120});
  image(b, art::button(640, 120, art::ButtonColor::Orange));
  auto& daily = b.addComponent<DesafioDoDia>();
  build::bind(b.addComponent<eng::Button>(), daily, &DesafioDoDia::Jogar, "DesafioDoDia.Jogar");
  eng::GameObject& mark = e.createObject("Icone", &b);
  build::uiRect(mark, kCentre, {-250, 0}, {90, 90});
  image(mark, art::icon(art::Icon::Calendar, 90));
  eng::GameObject& words = e.createObject("Texto", &b);
  build::uiRect(words, kCentre, {40, 0}, {460, 110});
  eng::Label& caption = build::label(words, "Desafio do dia", 56, art::kWhite);
  caption.fit = true;
  caption.outlineWidth = 3;
  caption.outline = art::withAlpha(art::kInk, 170);
  daily.aviso = words.refTo(&caption);  // its caption, in the language, or what keeps it waiting
  eng::GameObject& done = e.createObject("Feito", &b);
  build::uiRect(done, kCentre, {300, 45}, {76, 76});
  image(done, art::icon(art::Icon::Check, 76));
  done.setActive(false);
  daily.feito = done.ref();
}

// A round button for each screen between runs. Only the screens the game has registered
// get one, so no button leads nowhere.
void destinations(eng::GameObject& canvas) {
  struct Destination {
    const char* scene;
    const char* button;
    art::Icon icon;
    art::ButtonColor color;
  };
  constexpr Destination kAll[] = {
      {scenes::kLoja, menu::kShopButton, art::Icon::Shop, art::ButtonColor::Orange},
      {scenes::kCenario, menu::kSceneryButton, art::Icon::Scenery, art::ButtonColor::Blue},
      {scenes::kMissoes, menu::kMissionsButton, art::Icon::Missions, art::ButtonColor::Red},
  };
  eng::Engine& e = canvas.engine();
  std::vector<const Destination*> shown;
  for (const Destination& d : kAll)
    if (e.scenes().has(d.scene)) shown.push_back(&d);

  // Their row ends above the banner's strip at the bottom of the screen.
  constexpr float kSize = 180, kGap = 70;
  const float width = shown.size() * kSize + (shown.size() ? (shown.size() - 1) * kGap : 0);
  float x = -width / 2 + kSize / 2;
  for (const Destination* d : shown) {
    eng::GameObject& b = e.createObject(d->button, &canvas);
    build::uiRect(b, kCentre, {x, -685}, {kSize, kSize});
    image(b, art::iconButton(d->icon, static_cast<int>(kSize), d->color));
    auto& go = b.addComponent<MudarCena>();
    go.nomeDaCena = d->scene;
    build::bind(b.addComponent<eng::Button>(), go, &MudarCena::ChangeS, "MudarCena.ChangeS", go.nomeDaCena);
    x += kSize + kGap;
  }
}

void testCoinsButton(eng::GameObject& canvas) {
  eng::Engine& e = canvas.engine();
  eng::GameObject& add = e.createObject(menu::kTestCoinsButton, &canvas);
  // Between the top row's buttons (centred at 640, 85 on the canvas). Anchored at the
  // centre like the other captioned buttons, so its caption sits on it.
  build::uiRect(add, kCentre, {100, 875}, {380, 130});
  image(add, art::button(380, 130, art::ButtonColor::Orange));
  auto& action = add.addComponent<AtualizarSave>();
  build::bind(add.addComponent<eng::Button>(), action, &AtualizarSave::AddMoedaTeste, "AtualizarSave.AddMoedaTeste");
  eng::GameObject& caption = e.createObject("AddMoedaTesteTexto", &add);
  build::uiRect(caption, kCentre, {0, 0}, {360, 120});
  build::label(caption, "+10000", 72, art::kWhite);
}

}  // namespace

bool testActionsReachable(const GameSettings& settings) { return settings.debug || kDebugBuild; }

void buildMenu(eng::Engine& e, const GameSettings& settings) {
  eng::GameObject& cam = e.createObject("Main Camera");
  cam.addComponent<eng::Camera>();

  keepers(e);
  menuMusicPlayer(e);

  eng::GameObject& canvas = e.createObject("Canvas");
  eng::GameObject& sky = e.createObject("Fundo", &canvas);
  build::uiRect(sky, kCentre, {0, 0}, eng::kCanvasSize);
  image(sky, art::backdrop(0));

  title(canvas);
  auto& shown = canvas.addComponent<InicioMoedas>();
  card(canvas, shown);
  playButton(canvas);
  if (e.scenes().has(scenes::kJogo)) dailyButton(canvas);
  destinations(canvas);
  buildAvisoSave(canvas);
  if (testActionsReachable(settings)) testCoinsButton(canvas);
  menuPanels(canvas);
  // Where a run's pictures are only painted between frames, the menu paints them while it
  // stands, so a short first run does not end on a game-over panel still being painted.
  if (e.scenes().has(scenes::kJogo)) canvas.addComponent<eng::LooksAhead>().looks = runLooksAhead();
  addBanner(e);
}

}  // namespace game
