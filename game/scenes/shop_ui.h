#pragma once
#include <functional>
#include <string>

#include "game/art/colors.h"
#include "game/art/looks.h"
#include "game/scenes/build_helpers.h"

// The pieces the shop screens are made of, on the 1080x1920 canvas. Every piece is
// anchored at the canvas centre, so each offset is measured from its parent's centre.
namespace game::shop_ui {

inline constexpr eng::Vec2 kCentre{0.5f, 0.5f};

// What every shop screen starts with: the camera, the wallet keeper and a canvas over a
// sky of the given theme. Returns the canvas.
eng::GameObject& shopScreen(eng::Engine& e, int sky);

// Whether the screen speaks Portuguese ("Idioma" 0) or English (anything else).
bool portuguese(eng::Engine& e);

eng::GameObject& piece(eng::GameObject& parent, std::string name, eng::Vec2 offset, eng::Vec2 size);
eng::Image& image(eng::GameObject& o, eng::LookPtr look);
// A tap on `o` runs `action`; `what` names it (Component.Operation(argument)) for listings.
eng::Button& onTap(eng::GameObject& o, std::function<void()> action, const std::string& what);
eng::Label& text(eng::GameObject& parent, std::string name, eng::Vec2 offset, eng::Vec2 size, std::string words,
                 float fontSize, eng::Color color = art::kWhite);

// A button with a look, an icon at its left and a caption beside it.
struct Caption {
  art::Icon icon;
  std::string words;
};
eng::GameObject& button(eng::GameObject& parent, std::string name, eng::Vec2 offset, eng::Vec2 size,
                        art::ButtonColor color, const Caption& caption, float fontSize = 64);
// The caption label of a button made by button(); nullptr for an icon-only one.
eng::Label* captionOf(eng::GameObject& button);

// A rounded pill with an icon and a number: a balance.
eng::Label& balance(eng::GameObject& parent, std::string name, eng::Vec2 offset, art::Icon icon);

// A title ribbon with its words, which shrink to keep to the ribbon's band in either language.
eng::Label& banner(eng::GameObject& parent, std::string name, eng::Vec2 offset, eng::Vec2 size,
                   const std::string& textName, std::string words, float fontSize);
// The room for words on a title ribbon of `size`: the band between its tails, less its rim.
eng::Vec2 bannerRoom(eng::Vec2 size);

// Marks `card` (of `size`) as the entry in use: a golden rim and a check badge in its
// top-right corner. Only a look: what the card's buttons do stays as it is.
void chosenMark(eng::GameObject& card, eng::Vec2 size);

}  // namespace game::shop_ui
