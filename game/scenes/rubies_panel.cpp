#include "game/scenes/rubies_panel.h"

#include <string>

#include "game/art/colors.h"
#include "game/menus/idioma_rubis.h"
#include "game/scenes/shop_ui.h"
#include "game/shops/tela_rubis.h"
#include "platform/render/canvas.h"

namespace game {

using namespace shop_ui;

namespace {

constexpr eng::Vec2 kCard{940, 1380};
constexpr float kPackW = 820, kPackH = 250;

// A pack row: the pile of rubies it holds, its caption and amount, and the take button.
eng::Label& pack(eng::GameObject& card, int n, float y, Tela_Rubis& panel, bool pt) {
  eng::GameObject& row = piece(card, std::string("Pacote") + std::to_string(n), {0, y}, {kPackW, kPackH});
  image(row, art::panel(static_cast<int>(kPackW), static_cast<int>(kPackH)));

  // One, three or six rubies: the bigger the pack, the bigger the pile.
  const int pile = n == 0 ? 1 : n == 1 ? 3 : 6;
  const eng::Vec2 spots[] = {{0, 0}, {-34, -22}, {34, -22}, {0, 30}, {-34, 38}, {34, 38}};
  const eng::Vec2 centre{-kPackW / 2 + 130, -2};
  const float size = n == 0 ? 120 : 86;
  for (int i = pile - 1; i >= 0; --i) {
    const eng::Vec2 at = pile == 1 ? centre : centre + eng::Vec2{spots[i].x, -spots[i].y};
    eng::GameObject& ruby = piece(row, "Rubi" + std::to_string(i), at, {size, size});
    image(ruby, art::icon(art::Icon::Ruby, static_cast<int>(size)));
  }
  eng::Label& caption = text(row, "Nome", {-8, 42}, {380, 80}, "", 46, art::kInk);  // set by IdiomaRubis
  caption.align = eng::Label::Align::Left;
  eng::Label& amount = text(row, "Quantidade", {-8, -46}, {380, 80}, "+" + std::to_string(rubies_panel::kRubies[n]),
                            64, art::rgb(0xB81E40));
  amount.align = eng::Label::Align::Left;

  eng::GameObject& take = piece(row, rubies_panel::kPack[n], {kPackW / 2 - 118, 0}, {200, 140});
  image(take, art::button(200, 140, art::ButtonColor::Green));
  text(take, "Texto", {0, 4}, {136, 120}, pt ? "Pegar" : "Get", 46);  // clear of the rounded rim
  onTap(take, [target = row.refTo(&panel), n] { if (Tela_Rubis* t = target.get()) t->AddRubis(n); },
        "Tela_Rubis.AddRubis(" + std::to_string(n) + ")");
  return caption;
}

}  // namespace

eng::GameObject& buildRubiesPanel(eng::GameObject& canvas, bool shown, std::function<void()> close,
                                  const std::string& closeAction) {
  eng::Engine& e = canvas.engine();
  const bool pt = portuguese(e);

  eng::GameObject& screen = piece(canvas, rubies_panel::kPanel, {0, 0}, eng::kCanvasSize);
  // A card's look stretched well past the canvas leaves only its flat middle on screen,
  // tinted down to a veil over the shop; it takes the taps that miss the card.
  eng::GameObject& veil = piece(screen, "Veu", {0, 0}, eng::kCanvasSize + eng::Vec2{600, 600});
  image(veil, art::veil()).tint = art::withAlpha(art::kInk, 165);
  veil.addComponent<eng::Button>().interactable = false;

  eng::GameObject& card = piece(screen, "CartaoRubis", {0, -20}, kCard);
  image(card, art::panel(static_cast<int>(kCard.x), static_cast<int>(kCard.y)));
  banner(card, "TituloRubis", {0, kCard.y / 2 - 10}, {620, 170}, "TituloRubisTexto", pt ? "Rubis" : "Rubies", 84);

  auto& panel = screen.addComponent<Tela_Rubis>();
  panel.QuantidadeRubis.assign(std::begin(rubies_panel::kRubies), std::end(rubies_panel::kRubies));
  eng::Label& coins = balance(card, "MoedasRubis", {-215, 480}, art::Icon::Coin);
  eng::Label& rubies = balance(card, "RubisRubis", {215, 480}, art::Icon::Ruby);
  panel.scoreTxt = coins.gameObject().refTo(&coins);
  panel.RubiTxt = rubies.gameObject().refTo(&rubies);

  auto& words = screen.addComponent<IdiomaRubis>();
  eng::Label& small = pack(card, 0, 245, panel, pt);
  eng::Label& bucket = pack(card, 1, -25, panel, pt);
  eng::Label& safe = pack(card, 2, -295, panel, pt);
  words.Rpequeno = small.gameObject().refTo(&small);
  words.Rmedio = bucket.gameObject().refTo(&bucket);
  words.Rgrande = safe.gameObject().refTo(&safe);

  text(card, "AvisoRubis", {0, -530}, {820, 90}, pt ? "Pacotes grátis nesta versão" : "Packs are free in this version",
       46, art::rgb(0x6B5C86));

  eng::GameObject& shut = piece(card, rubies_panel::kClose, {kCard.x / 2 - 40, kCard.y / 2 - 40}, {150, 150});
  image(shut, art::iconButton(art::Icon::Close, 150, art::ButtonColor::Red));
  onTap(shut, std::move(close), closeAction);

  screen.setActive(shown);
  return screen;
}

eng::Button& closeButtonOf(eng::GameObject& panel) {
  // The card holds the close button; the panel is built above, so it is always there.
  eng::GameObject* card = panel.child(1);
  for (std::size_t i = 0; i < card->childCount(); ++i)
    if (card->child(i)->name() == rubies_panel::kClose) return *card->child(i)->getComponent<eng::Button>();
  return *panel.child(0)->getComponent<eng::Button>();
}

}  // namespace game
