/*
 * Builds the shared pieces of the menu screens as child objects under a given parent. Most of them
 * go through node(), which creates the object and places its rectangle from the parent's centre;
 * image() and the label helper then add what is drawn. The compound pieces stack these steps:
 * roundButton() is a node with an icon look and press behaviour, and overlayCard() is a veil, a
 * card and a ribbon.
 */
#include "game/scenes/ui_pieces.h"

#include "game/art/colors.h"
#include "game/scenes/build_helpers.h"
#include "game/state/pref_keys.h"
#include "platform/render/animation_flags.h"
#include "platform/render/canvas.h"
#include "platform/storage/prefs.h"

namespace game::ui {

eng::GameObject& node(eng::GameObject& parent, const std::string& name, eng::Vec2 offset, eng::Vec2 size) {
  eng::GameObject& o = parent.engine().createObject(name, &parent);
  build::uiRect(o, kCentre, offset, size);
  return o;
}

eng::Label& logoTitle(eng::GameObject& badge) {
  // The plate's centre sits 58 px below the badge's (the rays and puffs take the rest).
  constexpr eng::Vec2 kPlateCentre{0, -58};
  // The word takes the badge's own anchor when it has a rectangle, and the centre otherwise.
  const eng::UiRect* at = badge.getComponent<eng::UiRect>();
  eng::GameObject& word = badge.engine().createObject("Titulo", &badge);
  build::uiRect(word, at ? at->anchor : kCentre, kPlateCentre, {900, 200});
  eng::Label& l = build::label(word, "ALTURA", 140, art::kWhite);
  l.outlineWidth = 7;
  l.outline = art::kInk;
  return l;
}

eng::Image& image(eng::GameObject& o, eng::LookPtr look) {
  auto& i = o.addComponent<eng::Image>();
  i.look = std::move(look);
  return i;
}

eng::Button& pushButton(eng::GameObject& o, eng::Ref<eng::SoundSource> click) {
  auto& flags = o.addComponent<eng::AnimationFlags>();
  auto& button = o.addComponent<eng::Button>();
  // The handlers outlive this call, so they hold refs to the flags and the sound and look them up
  // at each press; one that is gone is skipped.
  button.onPress = [look = o.refTo(&flags), click, &e = o.engine()] {
    if (auto* f = look.get()) f->set("Pressed", true);
    // Read at each press, so a changed setting counts at once. Only the value 1 mutes the click.
    if (e.prefs().getInt(prefs::kEfc) != 1)
      if (auto* s = click.get()) s->play();
  };
  button.onRelease = [look = o.refTo(&flags)] {
    if (auto* f = look.get()) f->set("Pressed", false);
  };
  return button;
}

eng::Button& roundButton(eng::GameObject& parent, const std::string& name, eng::Vec2 offset, float size,
                         art::Icon icon, art::ButtonColor color, eng::Ref<eng::SoundSource> click) {
  eng::GameObject& b = node(parent, name, offset, {size, size});
  image(b, art::iconButton(icon, static_cast<int>(size), color));
  return pushButton(b, std::move(click));
}

eng::GameObject& overlayCard(eng::GameObject& panel, eng::Vec2 size, const std::string& titleText,
                             eng::Ref<eng::Label>& title) {
  // Wider and taller than the canvas by 600, so 300 px spill over each side. Created before the
  // card, as the panel's earlier child.
  eng::GameObject& veil = node(panel, "Veu", {0, 0}, eng::kCanvasSize + eng::Vec2{600, 600});
  image(veil, art::veil()).tint = art::withAlpha(art::kInk, 165);
  veil.addComponent<eng::Button>().interactable = false;  // the taps that miss the card stop here

  eng::GameObject& card = node(panel, "Cartao", {0, 0}, size);
  image(card, art::panel(static_cast<int>(size.x), static_cast<int>(size.y)));
  // The ribbon straddles the card's top edge: on a card 1560 high its centre is at 770 and it
  // reaches from 680 to 860, 80 px above the edge at 780.
  eng::GameObject& ribbon = node(card, "Titulo", {0, size.y / 2 - 10}, {820, 180});
  image(ribbon, art::titleBanner(820, 180));
  eng::GameObject& words = node(ribbon, "TituloTexto", {0, 12}, {600, 130});
  eng::Label& l = build::label(words, titleText, 68, art::kWhite);
  l.fit = true;
  title = words.refTo(&l);
  return card;
}

eng::Label& rowCaption(eng::GameObject& card, const std::string& name, float y, const std::string& text) {
  eng::GameObject& o = node(card, name, {-185, y}, {450, 130});
  return build::label(o, text, 66, art::kInk, eng::Label::Align::Left);
}

}  // namespace game::ui
