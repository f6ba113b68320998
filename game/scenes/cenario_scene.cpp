/*
 * Builds the scenery shop: one hidden page per theme, a row of tabs that switch pages, and a top
 * bar with the way back and the two balances. The builder wires objects to components and leaves
 * the shop's behaviour to them. Cena_Manager gets the pages, prices and buttons of all themes but
 * the last, NovoCen sells the last one, ChamarCenario turns the pages and IdiomaCenario gets the
 * labels to translate. Pages must be made before the buttons and tabs that use them, and in theme
 * order, because the components' lists are matched by position.
 */
#include "game/scenes/cenario_scene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/art/colors.h"
#include "game/art/decor_looks.h"
#include "game/menus/idioma_cenario.h"
#include "game/menus/mudar_cena.h"
#include "game/scenes/banner_setup.h"
#include "game/scenes/initial_records.h"
#include "game/scenes/scene_list.h"
#include "game/scenes/shop_ui.h"
#include "game/shops/cena_manager.h"
#include "game/shops/chamar_cenario.h"
#include "game/shops/novo_cen.h"
#include "game/state/pref_keys.h"
#include "platform/storage/prefs.h"

namespace game {

using namespace shop_ui;
using art::Decor;

namespace {

// The last theme's index, and so also the number of themes before it, which is how the loop in
// buildCenario uses it. This theme is sold through NovoCen and takes no place in Cena_Manager's
// price and button lists.
constexpr int kExtra = cenario::kThemes - 1;
// A page's children are placed from its centre, so a piece that must line up with something on the
// canvas subtracts this. The tab marker's y in the page is -682 + 15 - 65 - 20 = -752, which is
// -767 on the canvas, 20 px below the tab's lower edge.
constexpr eng::Vec2 kPageAt{0, -15};
constexpr eng::Vec2 kCard{1000, 1180};
constexpr eng::Vec2 kWindow{430, 860};  // the preview: a view of the run, 9 x 18 world units
constexpr float kWindowX = -250;
constexpr float kColumnX = 240;  // the right-hand column: name, words, buttons
constexpr eng::Vec2 kButton{440, 150};
// The tabs and their marker stay clear of the banner's strip at the bottom of the screen.
constexpr float kTabSize = 130, kTabGap = 50, kTabsY = -682;
constexpr eng::Color kWords = art::rgb(0x6B5C86);

struct Words {
  const char* title;
  const char* extraName;
  const char* play;
  const char* about[cenario::kThemes];
};
constexpr Words kPortugues{"Cenários", "Céu Doce", "Jogar",
                           {"Nuvens, balões\ne um avião", "Cipós, galhos\ne árvores", "Planetas, foguetes\ne naves",
                            "Peixes, águas-vivas\ne uma baleia", "Doces flutuando\nno céu"}};
constexpr Words kEnglish{"Scenery", "Sweet Sky", "Play",
                         {"Clouds, balloons\nand a plane", "Vines, branches\nand trees", "Planets, rockets\nand starships",
                          "Fish, jellyfish\nand a whale", "Sweets floating\nin the sky"}};

// A few of each theme's decor in its preview, in world units from the preview's centre.
struct Shown {
  Decor what;
  float x, y;
};
// One list per theme, in theme order. The preview reaches 4.5 units to either side of its centre
// and 9 up and down, so keep positions within that.
const std::vector<Shown> kPreview[cenario::kThemes] = {
    {{Decor::Nuvem01, -1.6f, 5.4f}, {Decor::Flappy00, 1.6f, 3.6f}, {Decor::Nuvem02, 2.2f, 0.6f},
     {Decor::Balao01, -2.6f, -1.4f}, {Decor::Balao02, 2.9f, -4.4f}, {Decor::CasaBalao, -1.5f, -5.8f},
     {Decor::Aviao, 0.6f, 7.6f}},
    {{Decor::ArvoreD, 1.7f, -4.2f}, {Decor::Cipo01, 0, 6.4f}, {Decor::Galho01, 0, 1.6f}},
    {{Decor::Planetas00, -2.0f, 5.2f}, {Decor::Planetas03, 2.3f, 1.6f}, {Decor::Planetas02, -2.6f, -1.6f},
     {Decor::Foguete, 2.8f, -4.4f}, {Decor::NaveMae, -1.6f, -6.6f}, {Decor::NaveFight, 1.8f, 7.2f}},
    {{Decor::Baleia01, 0.3f, 2.8f}, {Decor::Peixe01, -2.6f, 6.8f}, {Decor::Peixe03, 2.6f, 6.2f},
     {Decor::AguaViva, -2.8f, -2.4f}, {Decor::Peixe04, 2.8f, -1.4f}, {Decor::Tubarao01, 0.6f, -6.0f}},
    {{Decor::Doce0, -2.4f, 5.2f}, {Decor::Doce1, 2.4f, 2.6f}, {Decor::Doce3, -1.0f, -0.8f},
     {Decor::Doce2, 2.8f, -3.6f}, {Decor::Doce4, -2.4f, -5.0f}, {Decor::Doce5, 1.2f, -7.0f}},
};
// Where each theme's far light hangs in the view, from its centre, as in the run.
constexpr eng::Vec2 kLightAt[cenario::kThemes] = {{2.7f, 5.9f}, {0, 6.0f}, {-2.4f, 4.9f}, {0, 6.5f}, {-0.6f, 5.2f}};
// Three more of each theme's decor, on little cards beside its name.
constexpr Decor kBadges[cenario::kThemes][3] = {{Decor::Cachorro, Decor::Nvoadora, Decor::Flappy01},
                                                {Decor::ArvoreE, Decor::GalhoEster, Decor::ArvoreD},
                                                {Decor::Planetas01, Decor::Naves, Decor::Planetas05},
                                                {Decor::Peixe02, Decor::AguaViva, Decor::Tubarao01},
                                                {Decor::Doce4, Decor::Doce5, Decor::Doce0}};
// The picture on each tab.
constexpr Decor kTabPicture[cenario::kThemes] = {Decor::Nuvem01, Decor::ArvoreE, Decor::Planetas00, Decor::Peixe01,
                                                 Decor::Doce1};
constexpr art::ButtonColor kTabColor[cenario::kThemes] = {art::ButtonColor::Blue, art::ButtonColor::Green,
                                                          art::ButtonColor::Red, art::ButtonColor::Blue,
                                                          art::ButtonColor::Orange};

// What the page builders pass around. It lives on the stack of buildCenario and holds plain
// references, so a tap's action must not capture it; the actions here capture a Ref or an index
// instead.
struct Shop {
  eng::Engine& e;
  const Words& w;
  Cena_Manager& manager;
  NovoCen& extra;
  ChamarCenario& pages;
  IdiomaCenario& words;
};

template <class C, class F>
void bindTo(eng::GameObject& o, C& target, F call, const std::string& what) {
  // The action holds a Ref, not the reference it was given, so a tap after the component is gone
  // does nothing. The last argument is only the description of the tap.
  onTap(o, [ref = target.gameObject().refTo(&target), call] { if (C* c = ref.get()) call(*c); }, what);
}

// A decor look as large as fits a square of `side`, centred on its parent.
void fitted(eng::GameObject& parent, Decor what, float side) {
  // The longer side is scaled to `side` and the other keeps its proportion: a decor of 2 x 4 units
  // in a badge's 96 px square becomes 48 x 96.
  const eng::Vec2 size = art::decorSize(what);
  image(piece(parent, "Figura", {0, 4}, size * (side / std::max(size.x, size.y))), art::decor(what));
}

// The row is centred on x = 0. With five themes the step is 130 + 50 = 180, which puts the tabs at
// -360, -180, 0, 180 and 360.
float tabX(int i) { return (static_cast<float>(i) - (cenario::kThemes - 1) / 2.0f) * (kTabSize + kTabGap); }

// The theme as the run shows it: its backdrop, its far light and some of its decor.
void preview(eng::GameObject& card, int theme) {
  // Pixels per world unit: 430 / 9 is about 47.8, and 18 units at that scale give the window's 860
  // px height. Change kWindow's width and height together, or the view no longer has the run's 9 x
  // 18 proportion. Everything in the window is scaled by this one factor.
  const float perUnit = kWindow.x / 9;
  // Framed by a panel's card, its rounded corners clear of the view's square ones.
  const art::PanelAround around = art::panelAround(kWindow, 16);
  eng::GameObject& frame = piece(card, "Moldura" + std::to_string(theme), eng::Vec2{kWindowX, 0} + around.shift, around.size);
  // The look takes whole pixels, so the size is rounded to the nearest one rather than cut down.
  image(frame, art::panel(static_cast<int>(std::lround(around.size.x)), static_cast<int>(std::lround(around.size.y))));
  eng::GameObject& window = piece(card, "Vista" + std::to_string(theme), {kWindowX, 0}, kWindow);
  image(window, art::themeBackdrop(theme));
  const eng::Vec2 lightSize = art::themeLightSize(theme);
  eng::GameObject& light = piece(window, "Luz", kLightAt[theme] * perUnit, lightSize * perUnit);
  image(light, art::themeLight(theme));
  for (const Shown& s : kPreview[theme]) {
    eng::GameObject& d = piece(window, "Decor", {s.x * perUnit, s.y * perUnit}, art::decorSize(s.what) * perUnit);
    image(d, art::decor(s.what));
  }
}

// A page: the preview at the left, the name, the words and the buttons at the right.
eng::GameObject& page(Shop& s, eng::GameObject& canvas, int theme) {
  eng::GameObject& p = piece(canvas, cenario::page(theme), kPageAt, kCard);
  image(p, art::panel(static_cast<int>(kCard.x), static_cast<int>(kCard.y)));
  preview(p, theme);
  // Read once, while the page is built: the mark shows the theme stored when the shop opened.
  if (s.e.prefs().getInt(prefs::kCenario) == theme) chosenMark(p, kCard);
  // The first four names start empty, and their labels are handed to IdiomaCenario below. The
  // extra theme has no field there, so its name is written here in the language chosen at build
  // time.
  eng::Label& name = text(p, cenario::name(theme), {kColumnX, 380}, {440, 200},
                          theme == kExtra ? s.w.extraName : "", 76, art::kInk);
  const eng::Ref<eng::Label> nameRef = name.gameObject().refTo(&name);
  switch (theme) {
    case 0: s.words.Ceu = nameRef; break;
    case 1: s.words.Flo = nameRef; break;
    case 2: s.words.Spa = nameRef; break;
    case 3: s.words.Mar = nameRef; break;
    default: break;
  }
  text(p, "Sobre" + std::to_string(theme), {kColumnX, 200}, {440, 160}, s.w.about[theme], 46, kWords).bold = false;
  for (int k = 0; k < 3; ++k) {
    constexpr float kBadge = 136;
    // Three badges 136 px wide with 12 px between them: their centres lie 148 px apart, at 92, 240
    // and 388, around the column's middle.
    eng::GameObject& b = piece(p, "Amostra", {kColumnX + (static_cast<float>(k) - 1) * (kBadge + 12), -20}, {kBadge, kBadge});
    image(b, art::panel(static_cast<int>(kBadge), static_cast<int>(kBadge)));
    fitted(b, kBadges[theme][k], kBadge - 40);
  }
  // The selected tab's marker belongs to the page, so it shows with it.
  eng::GameObject& mark = piece(p, "Marca" + std::to_string(theme),
                                {tabX(theme) - kPageAt.x, kTabsY - kPageAt.y - kTabSize / 2 - 20}, {90, 28});
  image(mark, art::panel(90, 32)).tint = art::rgb(0xFFD23F);
  // Every page starts hidden, or they would all lie on top of one another; nothing in this builder
  // shows one.
  p.setActive(false);
  return p;
}

struct Buttons {
  eng::GameObject *shortOf, *buy, *play;
};

// Makes the three states of a theme's button, too dear, for sale and ready to play, all at the
// same spot. At most one of them should be active at a time, since they cover each other.
Buttons buttons(Shop& s, eng::GameObject& p, int theme, int price) {
  const std::string cost = std::to_string(price);
  Buttons b;
  b.shortOf = &button(p, cenario::coinShort(theme), {kColumnX, -300}, kButton, art::ButtonColor::Grey,
                      {art::Icon::Lock, cost}, 64);
  b.buy = &button(p, cenario::buy(theme), {kColumnX, -300}, kButton, art::ButtonColor::Orange,
                  {art::Icon::Coin, cost}, 64);
  b.play = &button(p, cenario::play(theme), {kColumnX, -300}, kButton, art::ButtonColor::Green,
                   {art::Icon::Play, s.w.play}, 64);
  eng::Label* caption = captionOf(*b.play);
  // Captions are added in the order the themes are built, so the extra theme's comes last.
  s.words.Jogar.push_back(caption->gameObject().refTo(caption));
  // Hidden until the shop's first refresh says which of them the theme shows.
  for (eng::GameObject* o : {b.shortOf, b.buy, b.play}) o->setActive(false);
  return b;
}

// Fills Cena_Manager's lists in step: entry i of each must belong to theme i, the same index the
// taps pass. Nothing here checks this; it holds because buildCenario calls with i = 0, 1, 2 and so
// on, once each.
void recordTheme(Shop& s, eng::GameObject& p, int i) {
  Buttons b = buttons(s, p, i, cenario::kPrices[i]);
  Cena_Manager& m = s.manager;
  bindTo(*b.buy, m, [i](Cena_Manager& c) { c.selectChar(i); }, "Cena_Manager.selectChar(" + std::to_string(i) + ")");
  bindTo(*b.play, m, [i](Cena_Manager& c) { c.Jogar(i); }, "Cena_Manager.Jogar(" + std::to_string(i) + ")");
  // The label handed over is the price on the buy button; the grey button's price is not
  // registered and keeps the text it was built with.
  eng::Label* price = captionOf(*b.buy);
  m.botao_txt.push_back(price->gameObject().refTo(price));
  m.botao0.push_back(b.shortOf->ref());
  m.botao1.push_back(b.buy->ref());
  m.botao2.push_back(b.play->ref());
  m.preco.push_back(cenario::kPrices[i]);
}

void extraTheme(Shop& s, eng::GameObject& p) {
  Buttons b = buttons(s, p, kExtra, cenario::kExtraPrice);
  NovoCen& n = s.extra;
  // NovoCen's lists hold a single entry, so the extra theme is at position 0 in them, while Jogar
  // below is still given its theme number.
  n.preco = {cenario::kExtraPrice};
  bindTo(*b.buy, n, [](NovoCen& c) { c.Comprar(); }, "NovoCen.Comprar()");
  bindTo(*b.play, n, [](NovoCen& c) { c.Jogar(kExtra); }, "NovoCen.Jogar(" + std::to_string(kExtra) + ")");
  n.B0 = {b.shortOf->ref()};
  n.B1 = {b.buy->ref()};
  n.B2 = {b.play->ref()};
}

void tabs(Shop& s, eng::GameObject& canvas, const std::vector<eng::GameObject*>& all) {
  for (int i = 0; i < cenario::kThemes; ++i) {
    eng::GameObject& t = piece(canvas, cenario::tab(i), {tabX(i), kTabsY}, {kTabSize, kTabSize});
    image(t, art::button(static_cast<int>(kTabSize), static_cast<int>(kTabSize), kTabColor[i]));
    fitted(t, kTabPicture[i], kTabSize - 50);
    // Each tab keeps a Ref to its own page, so `all` must already hold every page, in theme order.
    bindTo(t, s.pages, [target = all[static_cast<std::size_t>(i)]->ref()](ChamarCenario& c) { c.Desativar(target.get()); },
           "ChamarCenario.Desativar(" + cenario::page(i) + ")");
  }
}

void topBar(Shop& s, eng::GameObject& canvas) {
  eng::GameObject& back = piece(canvas, cenario::kBack, {-430, 850}, {150, 150});
  image(back, art::iconButton(art::Icon::Back, 150, art::ButtonColor::Red));
  auto& goBack = back.addComponent<MudarCena>();
  // Set before the binding, because the description below copies the name. The resulting text is
  // also one of the two that mark a button as the one for the back key.
  goBack.nomeDaCena = scenes::kMenu;
  bindTo(back, goBack, [](MudarCena& m) { m.ChangeS(); }, "MudarCena.ChangeS(" + goBack.nomeDaCena + ")");

  banner(canvas, "Titulo", {60, 850}, {700, 170}, cenario::kTitle, s.w.title, 78);

  eng::Label& coins = balance(canvas, cenario::kCoins, {-230, 668}, art::Icon::Coin);
  eng::Label& rubies = balance(canvas, cenario::kRubies, {230, 668}, art::Icon::Ruby);
  s.manager.moedas_txt = coins.gameObject().refTo(&coins);
  s.manager.Rubi_txt = rubies.gameObject().refTo(&rubies);
}

}  // namespace

void buildCenario(eng::Engine& e) {
  eng::GameObject& canvas = shopScreen(e, 0);

  eng::GameObject& keeper = e.createObject("LojaCenarios");
  auto& manager = keeper.addComponent<Cena_Manager>();
  // The starting value comes from the initial records, not from the stored choice that page()
  // reads for its mark.
  manager.activeCena = initialRecords().cena;
  auto& extra = keeper.addComponent<NovoCen>();
  auto& pages = keeper.addComponent<ChamarCenario>();
  auto& words = keeper.addComponent<IdiomaCenario>();

  // The language is picked once here, for the words this builder writes itself.
  Shop s{e, portuguese(e) ? kPortugues : kEnglish, manager, extra, pages, words};
  topBar(s, canvas);
  std::vector<eng::GameObject*> all;
  for (int i = 0; i < cenario::kThemes; ++i) {
    eng::GameObject& p = page(s, canvas, i);
    all.push_back(&p);
    // The same pages go to both components, in the same order, so a theme's number means the same
    // page in each.
    manager.Cenario.push_back(p.ref());
    pages.CenaC.push_back(p.ref());
  }
  for (int i = 0; i < kExtra; ++i) recordTheme(s, *all[static_cast<std::size_t>(i)], i);
  // The last page is the extra theme's. This comes after the loop so that its play caption follows
  // the others in IdiomaCenario's list.
  extraTheme(s, *all.back());
  tabs(s, canvas, all);
  addBanner(e);
}

}  // namespace game
