/*
 * The shared building blocks of the shop screens. shopScreen sets up the camera, the wallet and a
 * canvas with its backdrop, and returns the canvas for the caller to fill. The other builders rest
 * on piece, which makes a child with a centred rect, and add a picture, a tap action or a text to
 * it. Sizes are worked out from the rect passed in, and texts shrink to fit theirs.
 */
#include "game/scenes/shop_ui.h"

#include "game/art/banner_band.h"
#include "game/art/chosen_look.h"
#include "game/art/colors.h"
#include "game/scenes/initial_records.h"
#include "game/state/moedas_script.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "game/state/pref_keys.h"
#include "platform/storage/prefs.h"

namespace game::shop_ui {

eng::GameObject& shopScreen(eng::Engine& e, int sky) {
  eng::GameObject& cam = e.createObject("Main Camera");
  cam.addComponent<eng::Camera>();
  eng::GameObject& wallet = e.createObject("Carteira");
  // The wallet starts from the coins of the initial records.
  wallet.addComponent<MoedasScript>().activeCoins = initialRecords().coins;
  eng::GameObject& canvas = e.createObject("Canvas");
  eng::GameObject& backdrop = piece(canvas, "Fundo", {0, 0}, eng::kCanvasSize);
  image(backdrop, art::backdrop(sky));
  return canvas;
}

// Language 0 is Portuguese; any other stored number counts as not Portuguese.
bool portuguese(eng::Engine& e) { return e.prefs().getInt(prefs::kIdioma) == 0; }

eng::GameObject& piece(eng::GameObject& parent, std::string name, eng::Vec2 offset, eng::Vec2 size) {
  eng::GameObject& o = parent.engine().createObject(std::move(name), &parent);
  build::uiRect(o, kCentre, offset, size);
  return o;
}

eng::Image& image(eng::GameObject& o, eng::LookPtr look) {
  auto& i = o.addComponent<eng::Image>();
  i.look = std::move(look);
  return i;
}

eng::Button& onTap(eng::GameObject& o, std::function<void()> action, const std::string& what) {
  auto& b = o.addComponent<eng::Button>();
  b.onClick = std::move(action);
  b.action = what;
  return b;
}

eng::Label& text(eng::GameObject& parent, std::string name, eng::Vec2 offset, eng::Vec2 size, std::string words,
                 float fontSize, eng::Color color) {
  eng::GameObject& o = piece(parent, std::move(name), offset, size);
  // Words differ in length between the languages: every shop text keeps to its rect.
  eng::Label& l = build::label(o, std::move(words), fontSize, color);
  l.fit = true;
  return l;
}

eng::GameObject& button(eng::GameObject& parent, std::string name, eng::Vec2 offset, eng::Vec2 size,
                        art::ButtonColor color, const Caption& caption, float fontSize) {
  // The name is copied rather than moved, because the icon and the text below build their names
  // from it.
  eng::GameObject& b = piece(parent, name, offset, size);
  image(b, art::button(static_cast<int>(size.x), static_cast<int>(size.y), color));
  const bool words = !caption.words.empty();
  // Narrow buttons keep their icon small, so a four-digit price still fits beside it.
  const bool narrow = size.x < 2.5f * size.y;
  const float iconSize = size.y * (narrow ? 0.5f : 0.62f);
  // With words the icon keeps to the left edge; alone it sits in the middle. A 240 x 100 button is
  // narrow (240 < 250), so its icon is 50 wide with its centre at -120 + 25 + 10 = -85.
  const float iconX = words ? -size.x / 2 + iconSize / 2 + size.y * (narrow ? 0.1f : 0.14f) : 0;
  eng::GameObject& mark = piece(b, name + "Icone", {iconX, 4}, {iconSize, iconSize});
  image(mark, art::icon(caption.icon, static_cast<int>(iconSize)));
  if (words) {
    // A gap after the icon and before the edge, so a long price shrinks rather than touching either.
    const float left = iconX + iconSize / 2 + size.y * 0.06f;
    // In that 240 x 100 button the text starts at -54 and is 120 + 54 - 10 = 164 wide, so it ends
    // at 110, 10 short of the edge.
    const float width = size.x / 2 - left - size.y * 0.1f;
    text(b, name + "Texto", {left + width / 2, 4}, {width, size.y * 0.8f}, caption.words, fontSize);
  }
  return b;
}

// Looks at direct children only and returns the first label. A button made without words has none,
// so callers must expect null.
eng::Label* captionOf(eng::GameObject& button) {
  for (std::size_t i = 0; i < button.childCount(); ++i)
    if (auto* l = button.child(i)->getComponent<eng::Label>()) return l;
  return nullptr;
}

eng::Label& balance(eng::GameObject& parent, std::string name, eng::Vec2 offset, art::Icon icon) {
  constexpr eng::Vec2 kSize{400, 120};
  eng::GameObject& pill = piece(parent, name + "Fundo", offset, kSize);
  image(pill, art::panel(static_cast<int>(kSize.x), static_cast<int>(kSize.y)));
  // The icon covers -175 to -85 and the value's rect -85 to 165, so the two meet without
  // overlapping. Moving or widening one means adjusting the other.
  eng::GameObject& mark = piece(pill, name + "Icone", {-kSize.x / 2 + 70, 0}, {90, 90});
  image(mark, art::icon(icon, 90));
  eng::GameObject& value = piece(pill, name, {40, 0}, {250, 100});
  eng::Label& l = build::label(value, "0", 70, art::kInk, eng::Label::Align::Left);
  l.fit = true;  // up to 9 999 999 in the same pill
  return l;
}

// The room for words is the ribbon's flat band less 44, 22 on each side when centred, and 70% of
// its height: a band of 600 on a banner 200 high leaves 556 x 140.
eng::Vec2 bannerRoom(eng::Vec2 size) { return {art::titleBannerBand(size.x, size.y) - 44, size.y * 0.7f}; }

eng::Label& banner(eng::GameObject& parent, std::string name, eng::Vec2 offset, eng::Vec2 size,
                   const std::string& textName, std::string words, float fontSize) {
  eng::GameObject& ribbon = piece(parent, std::move(name), offset, size);
  image(ribbon, art::titleBanner(static_cast<int>(size.x), static_cast<int>(size.y)));
  return text(ribbon, textName, {0, 12}, bannerRoom(size), std::move(words), fontSize);
}

void chosenMark(eng::GameObject& card, eng::Vec2 size) {
  image(piece(card, "EmUso", {0, 0}, size), art::chosenFrame(static_cast<int>(size.x), static_cast<int>(size.y)));
  constexpr float kBadge = 84;
  // The badge sits in the top right corner, 6 inside both edges: on a 300 x 400 card its centre is
  // at (102, 152).
  eng::GameObject& badge = piece(card, "EmUsoSelo", {size.x / 2 - kBadge / 2 - 6, size.y / 2 - kBadge / 2 - 6},
                                 {kBadge, kBadge});
  image(badge, art::iconButton(art::Icon::Check, static_cast<int>(kBadge), art::ButtonColor::Green));
}

}  // namespace game::shop_ui
