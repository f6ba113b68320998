#include "game/scenes/loja_scene.h"

#include <string>

#include "game/art/chosen_look.h"
#include "game/art/colors.h"
#include "game/menus/mudar_cena.h"
#include "game/menus/voltar_tecla.h"
#include "game/scenes/banner_setup.h"
#include "game/scenes/initial_records.h"
#include "game/scenes/rubies_panel.h"
#include "game/scenes/scene_list.h"
#include "game/scenes/shop_ui.h"
#include "game/shops/chamar_skin.h"
#include "game/shops/rubi_manager.h"
#include "game/shops/skin_numbers.h"
#include "game/shops/skins_gratis.h"
#include "game/shops/store_manager2.h"
#include "game/state/pref_keys.h"
#include "platform/storage/prefs.h"

namespace game {

using namespace shop_ui;
using skin_numbers::kShopEntries;

namespace {

// Coin prices rise along the list: the first skins come within a few short runs, the
// last ones after hours of climbing (the README has the curve). Rubies come from the
// packs of the rubies panel; their prices rise the same way.
constexpr int kCoinPrices[kShopEntries] = {0,    100,  150,  250,  400,  600,  800,  1000, 1300,
                                           1600, 2000, 2500, 3000, 3600, 4300, 5000, 6000, 7500};
constexpr int kRubyPrices[kShopEntries] = {0, 5, 8, 10, 15, 20, 25, 30, 35, 40, 50, 60, 70, 80, 90, 100, 120, 150};
constexpr int kSpecialCoins = 10000;
constexpr int kSpecialRubies = 200;

// Three rows of cards between the balances and the page switcher, which stays clear of
// the banner's strip at the bottom of the screen.
constexpr eng::Vec2 kCard{480, 400};
constexpr float kCardGap = 14;
constexpr float kCardsTop = 595;  // just below the balances
constexpr float kButtonH = 124;
constexpr float kButtonsY = -kCard.y / 2 + kButtonH / 2 + 22;
constexpr eng::Vec2 kHalfButton{208, kButtonH};
constexpr eng::Vec2 kWideButton{428, kButtonH};
constexpr float kLeftX = -kHalfButton.x / 2 - 6, kRightX = kHalfButton.x / 2 + 6;
// The special skin's five-digit coin price takes a wider share of the pair.
constexpr eng::Vec2 kSpecialCoinButton{236, kButtonH}, kSpecialRubyButton{kWideButton.x - 12 - 236, kButtonH};
constexpr float kSpecialCoinX = -kWideButton.x / 2 + kSpecialCoinButton.x / 2;
constexpr float kSpecialRubyX = kWideButton.x / 2 - kSpecialRubyButton.x / 2;
constexpr int kPerPage = 6;
constexpr eng::Vec2 kPage{1080, 3 * kCard.y + 2 * kCardGap};
constexpr float kPageY = kCardsTop - kPage.y / 2;  // the pages' centre below the canvas centre

struct Words {
  const char* title;
  const char* play;
  const char* free;
  const char* bonus;
  const char* freeTag;
  const char* special;
};
constexpr Words kPortugues{"Personagens", "Jogar", "Pegar", "Bônus", "Grátis", "Especial"};
constexpr Words kEnglish{"Characters", "Play", "Take", "Bonus", "Free", "Special"};

// Where card `slot` (0..5) of a page sits: two columns, three rows.
eng::Vec2 slotAt(int slot) {
  const float x = slot % 2 == 0 ? -252.f : 252.f;
  const float y = kPage.y / 2 - kCard.y / 2 - static_cast<float>(slot / 2) * (kCard.y + kCardGap);
  return {x, y};
}

struct Shop {
  eng::Engine& e;
  const Words& w;
  Store_Manager2& store;
  SkinsGratis& extras;
  ChamarSkin& pages;
};

template <class C, class F>
void bindTo(eng::GameObject& o, C& target, F call, const std::string& what) {
  onTap(o, [ref = target.gameObject().refTo(&target), call] { if (C* c = ref.get()) call(*c); }, what);
}

eng::GameObject& card(eng::GameObject& page, int slot, int character, const char* tag) {
  eng::GameObject& c = piece(page, "Cartao" + std::to_string(character), slotAt(slot), kCard);
  image(c, art::panel(static_cast<int>(kCard.x), static_cast<int>(kCard.y)));
  // A tagged card gives the top of its picture to the tag, so hats and ears stay clear of it.
  const eng::Vec2 picAt = tag ? eng::Vec2{0, 48} : eng::Vec2{0, 66};
  const eng::Vec2 picSize = tag ? eng::Vec2{185, 204} : eng::Vec2{218, 240};
  eng::GameObject& pic = piece(c, loja::picture(character), picAt, picSize);
  image(pic, art::character(character));
  if (page.engine().prefs().getInt(prefs::kPersonagem) == character) chosenMark(c, kCard);
  if (tag) {
    eng::Label& t = text(c, "Etiqueta" + std::to_string(character), {0, kCard.y / 2 - 34}, {360, 56}, tag, 40,
                         art::rgb(0x6B5C86));
    t.bold = true;
  }
  return c;
}

eng::GameObject& playButton(Shop& s, eng::GameObject& c, int character) {
  return button(c, loja::play(character), {0, kButtonsY}, kWideButton, art::ButtonColor::Green,
                {art::Icon::Play, s.w.play}, 62);
}

// A regular entry: the coin price while it cannot be bought, the coin-buy button once
// it can, the ruby-buy button until it is owned, then the play button.
void regularEntry(Shop& s, eng::GameObject& page, int slot, int i) {
  eng::GameObject& c = card(page, slot, i, nullptr);
  Store_Manager2& st = s.store;
  const std::string price = std::to_string(kCoinPrices[i]);

  eng::GameObject& shortOf = button(c, loja::coinShort(i), {kLeftX, kButtonsY}, kHalfButton, art::ButtonColor::Grey,
                                    {art::Icon::Lock, price}, 44);
  eng::GameObject& buy = button(c, loja::coinBuy(i), {kLeftX, kButtonsY}, kHalfButton, art::ButtonColor::Orange,
                                {art::Icon::Coin, price}, 44);
  bindTo(buy, st, [i](Store_Manager2& m) { m.selectChar(i); }, "Store_Manager2.selectChar(" + std::to_string(i) + ")");
  eng::GameObject& ruby = button(c, loja::rubyBuy(i), {kRightX, kButtonsY}, kHalfButton, art::ButtonColor::Red,
                                 {art::Icon::Ruby, std::to_string(kRubyPrices[i])}, 44);
  bindTo(ruby, st, [i](Store_Manager2& m) { m.selectCharRubi(i); },
         "Store_Manager2.selectCharRubi(" + std::to_string(i) + ")");
  eng::GameObject& play = playButton(s, c, i);
  bindTo(play, st, [i](Store_Manager2& m) { m.JogarPer(i); }, "Store_Manager2.JogarPer(" + std::to_string(i) + ")");

  eng::Label* coinLabel = captionOf(buy);
  eng::Label* rubyLabel = captionOf(ruby);
  st.botao_txt.push_back(coinLabel->gameObject().refTo(coinLabel));
  st.RubiPre_txt.push_back(rubyLabel->gameObject().refTo(rubyLabel));
  st.BA.push_back(shortOf.ref());
  st.BB.push_back(buy.ref());
  st.JO.push_back(play.ref());
  st.RubiBtt.push_back(ruby.ref());
  st.Image.push_back(c.child(0)->ref());
  // Hidden until the shop's first refresh says which of them the entry shows.
  for (eng::GameObject* o : {&shortOf, &buy, &ruby, &play}) o->setActive(false);
}

void bonusEntry(Shop& s, eng::GameObject& page, int slot, int n, int character) {
  eng::GameObject& c = card(page, slot, character, s.w.bonus);
  eng::GameObject& play = playButton(s, c, character);
  bindTo(play, s.store, [character](Store_Manager2& m) { m.JogarPer(character); },
         "Store_Manager2.JogarPer(" + std::to_string(character) + ")");
  s.store.JogarComp[static_cast<std::size_t>(n)] = play.ref();
  play.setActive(false);
}

void freeEntry(Shop& s, eng::GameObject& page, int slot, int k, int character) {
  eng::GameObject& c = card(page, slot, character, s.w.freeTag);
  eng::GameObject& take = button(c, loja::takeFree(k), {0, kButtonsY}, kWideButton, art::ButtonColor::Blue,
                                 {art::Icon::Star, s.w.free}, 62);
  bindTo(take, s.extras, [k](SkinsGratis& g) { g.PegarSkin0(k); }, "SkinsGratis.PegarSkin0(" + std::to_string(k) + ")");
  eng::GameObject& play = playButton(s, c, character);
  bindTo(play, s.extras, [character](SkinsGratis& g) { g.JogarCs(character); },
         "SkinsGratis.JogarCs(" + std::to_string(character) + ")");
  s.extras.PegarGratis.push_back(take.ref());
  s.extras.Jogar.push_back(play.ref());
  s.extras.botaoTxt.push_back(c.ref());
  take.setActive(false);
  play.setActive(false);
}

void specialEntry(Shop& s, eng::GameObject& page, int slot) {
  const int character = skin_numbers::kSpecial;
  eng::GameObject& c = card(page, slot, character, s.w.special);
  SkinsGratis& g = s.extras;
  g.preco = kSpecialCoins;
  g.preRubi = kSpecialRubies;
  const std::string price = std::to_string(kSpecialCoins);
  eng::GameObject& shortOf = button(c, loja::kSpecialShort, {kSpecialCoinX, kButtonsY}, kSpecialCoinButton,
                                    art::ButtonColor::Grey, {art::Icon::Lock, price}, 40);
  eng::GameObject& buy = button(c, loja::kSpecialCoinBuy, {kSpecialCoinX, kButtonsY}, kSpecialCoinButton,
                                art::ButtonColor::Orange, {art::Icon::Coin, price}, 40);
  bindTo(buy, g, [](SkinsGratis& x) { x.ComprarSkin(); }, "SkinsGratis.ComprarSkin()");
  eng::GameObject& ruby = button(c, loja::kSpecialRubyBuy, {kSpecialRubyX, kButtonsY}, kSpecialRubyButton,
                                 art::ButtonColor::Red, {art::Icon::Ruby, std::to_string(kSpecialRubies)}, 44);
  bindTo(ruby, g, [](SkinsGratis& x) { x.SkinRubi(); }, "SkinsGratis.SkinRubi()");
  eng::GameObject& play = playButton(s, c, character);
  bindTo(play, g, [character](SkinsGratis& x) { x.JogarCs(character); },
         "SkinsGratis.JogarCs(" + std::to_string(character) + ")");
  g.NpodeComprar = shortOf.ref();
  g.Comprar = buy.ref();
  g.Rubis = ruby.ref();
  g.Jogar2 = play.ref();
  for (eng::GameObject* o : {&shortOf, &buy, &ruby, &play}) o->setActive(false);
}

// Marks the dot of the page shown, so the player sees where they are: it turns blue and
// wears the golden rim of the entry in use, so the mark does not rest on colour alone.
class PaginaAtual : public eng::Component {
 public:
  eng::Ref<ChamarSkin> pages;
  std::vector<eng::Ref<eng::Image>> dots;
  std::vector<eng::Ref<eng::GameObject>> rims;

  void update() override {
    const ChamarSkin* p = pages.get();
    const int shown = p ? p->shown() : -1;
    if (shown == marked_) return;
    marked_ = shown;
    for (std::size_t i = 0; i < dots.size(); ++i) {
      const bool here = static_cast<int>(i) == shown;
      if (eng::Image* dot = dots[i].get())
        dot->look = art::button(kDot, kDot, here ? art::ButtonColor::Blue : art::ButtonColor::Grey);
      if (i < rims.size())
        if (eng::GameObject* rim = rims[i].get()) rim->setActive(here);
    }
  }

  static constexpr int kDot = 100;

 private:
  int marked_ = -2;  // no page yet
};

// The switcher: arrows either side and a dot per page, each a tap away.
void pageSwitcher(Shop& s, eng::GameObject& canvas, const std::vector<eng::GameObject*>& all) {
  eng::GameObject& bar = piece(canvas, "Paginas", {0, -718}, {1000, 130});
  eng::GameObject& prev = piece(bar, loja::kPreviousPage, {-400, 0}, {130, 130});
  image(prev, art::iconButton(art::Icon::Left, 130, art::ButtonColor::Blue));
  bindTo(prev, s.pages, [](ChamarSkin& c) { c.Proxima(-1); }, "ChamarSkin.Proxima(-1)");
  eng::GameObject& next = piece(bar, loja::kNextPage, {400, 0}, {130, 130});
  image(next, art::iconButton(art::Icon::Right, 130, art::ButtonColor::Blue));
  bindTo(next, s.pages, [](ChamarSkin& c) { c.Proxima(1); }, "ChamarSkin.Proxima(1)");
  auto& marker = bar.addComponent<PaginaAtual>();
  marker.pages = s.pages.gameObject().refTo(&s.pages);
  constexpr float kDot = PaginaAtual::kDot;
  for (int p = 0; p < static_cast<int>(all.size()); ++p) {
    const float x = (static_cast<float>(p) - (static_cast<float>(all.size()) - 1) / 2) * (kDot + 24);
    eng::GameObject& dot = piece(bar, loja::pageDot(p), {x, 0}, {kDot, kDot});
    eng::Image& look = image(dot, art::button(PaginaAtual::kDot, PaginaAtual::kDot, art::ButtonColor::Grey));
    marker.dots.push_back(dot.refTo(&look));
    eng::GameObject& rim = piece(dot, "PaginaMostrada", {0, 0}, {kDot, kDot});
    image(rim, art::chosenFrame(PaginaAtual::kDot, PaginaAtual::kDot));
    rim.setActive(false);
    marker.rims.push_back(rim.ref());
    text(dot, "Numero", {0, 4}, {kDot, kDot}, std::to_string(p + 1), 60);
    bindTo(dot, s.pages, [page = all[static_cast<std::size_t>(p)]->ref()](ChamarSkin& c) { c.Desativar(page.get()); },
           "ChamarSkin.Desativar(" + loja::page(p) + ")");
  }
}

// Returns the back button.
eng::Button& topBar(Shop& s, eng::GameObject& canvas) {
  eng::GameObject& back = piece(canvas, loja::kBack, {-430, 850}, {150, 150});
  image(back, art::iconButton(art::Icon::Back, 150, art::ButtonColor::Red));
  auto& goBack = back.addComponent<MudarCena>();
  bindTo(back, goBack, [](MudarCena& m) { m.VolarC(); }, "MudarCena.VolarC()");

  banner(canvas, "Titulo", {60, 850}, {700, 170}, "TituloTexto", s.w.title, 78);

  eng::Label& coins = balance(canvas, loja::kCoins, {-250, 668}, art::Icon::Coin);
  eng::Label& rubies = balance(canvas, loja::kRubies, {190, 668}, art::Icon::Ruby);
  s.store.moedas_txt = coins.gameObject().refTo(&coins);
  s.store.Rubi_txt = rubies.gameObject().refTo(&rubies);

  // To the rubies shop, which opens its panel on arrival.
  eng::GameObject& more = piece(canvas, loja::kMoreRubies, {450, 668}, {124, 124});
  image(more, art::iconButton(art::Icon::Ruby, 124, art::ButtonColor::Green));
  auto& go = more.addComponent<MudarCena>();
  go.nomeDaCena = scenes::kLojaRubis;
  bindTo(more, go, [](MudarCena& m) { m.CenaLoRubis(); }, "MudarCena.CenaLoRubis()");
  more.setActive(s.e.scenes().has(scenes::kLojaRubis));
  return *back.getComponent<eng::Button>();
}

}  // namespace

void buildLoja(eng::Engine& e) {
  eng::GameObject& canvas = shopScreen(e, 3);

  eng::GameObject& keeper = e.createObject("Loja");
  auto& store = keeper.addComponent<Store_Manager2>();
  store.activeLoja = initialRecords().loja;
  store.preço.assign(std::begin(kCoinPrices), std::end(kCoinPrices));
  store.preçoRubi.assign(std::begin(kRubyPrices), std::end(kRubyPrices));
  auto& extras = keeper.addComponent<SkinsGratis>();
  auto& pages = keeper.addComponent<ChamarSkin>();
  auto& rubies = keeper.addComponent<RubiManager>();

  Shop s{e, portuguese(e) ? kPortugues : kEnglish, store, extras, pages};
  eng::Button& back = topBar(s, canvas);

  std::vector<eng::GameObject*> all;
  for (int p = 0; p < loja::kPages; ++p) {
    // Between the balances and the page switcher, so neither is covered by a page.
    eng::GameObject& page = piece(canvas, loja::page(p), {0, kPageY}, kPage);
    // A finger sliding across the page turns it, the way a phone's pages turn.
    eng::Button& swipe = onTap(page, [] {}, "ChamarSkin.Proxima(swipe)");
    swipe.onSwipe = [ref = keeper.refTo(&pages)](int direction) {
      if (ChamarSkin* c = ref.get()) c->Proxima(-direction);
    };
    // Only a finger turns pages this way; keys and pads have the arrows and the dots.
    swipe.focusable = false;
    all.push_back(&page);
    pages.SkinS.push_back(page.ref());
  }
  for (int i = 0; i < kShopEntries; ++i) regularEntry(s, *all[static_cast<std::size_t>(i / kPerPage)], i % kPerPage, i);
  eng::GameObject& extra = *all.back();
  for (int n = 0; n < 3; ++n) bonusEntry(s, extra, n, n, skin_numbers::kBonus[n]);
  for (int k = 0; k < 2; ++k) freeEntry(s, extra, 3 + k, k, skin_numbers::kFree[k]);
  specialEntry(s, extra, 5);
  pages.Desativar(all.front());
  pageSwitcher(s, canvas, all);

  eng::GameObject& panel = buildRubiesPanel(
      canvas, false, [ref = keeper.refTo(&rubies)] { if (RubiManager* r = ref.get()) r->FecharTelaRubis(); },
      "RubiManager.FecharTelaRubis()");
  store.showRubis = panel.ref();
  rubies.TelaRubis = panel.ref();

  // The back key closes the rubies panel first, then leaves like the back button.
  auto& key = keeper.addComponent<VoltarTecla>();
  eng::Button& shut = closeButtonOf(panel);
  key.botoes.push_back(shut.gameObject().refTo(&shut));
  key.botoes.push_back(back.gameObject().refTo(&back));
  addBanner(e);
}

}  // namespace game
