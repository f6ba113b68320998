#pragma once
#include <string>

#include "game/art/looks.h"
#include "platform/audio/sound_source.h"
#include "platform/core/engine.h"
#include "platform/render/ui.h"

// Pieces of the menu screens: panels over the screen, rows of switches, round buttons.
// Offsets of a piece are measured from its parent's centre (every parent is centred).
namespace game::ui {

inline constexpr eng::Vec2 kCentre{0.5f, 0.5f};

eng::GameObject& node(eng::GameObject& parent, const std::string& name, eng::Vec2 offset, eng::Vec2 size);
eng::Image& image(eng::GameObject& o, eng::LookPtr look);
// A press pushes the look in and clicks (unless effects are off; `click` may be empty).
eng::Button& pushButton(eng::GameObject& o, eng::Ref<eng::SoundSource> click);
eng::Button& roundButton(eng::GameObject& parent, const std::string& name, eng::Vec2 offset, float size,
                         art::Icon icon, art::ButtonColor color, eng::Ref<eng::SoundSource> click);

// A panel over the whole screen: a veil that dims and blocks what is behind, and a card
// with a title ribbon. Returns the card; `title` gets the ribbon's label.
eng::GameObject& overlayCard(eng::GameObject& panel, eng::Vec2 size, const std::string& titleText,
                             eng::Ref<eng::Label>& title);
// The word-mark "Titulo" on the logo badge: centred on the badge's plate, white with
// an ink rim so it reads over the plate's gloss and the rays.
eng::Label& logoTitle(eng::GameObject& badge);
// A left-aligned caption of a settings row.
eng::Label& rowCaption(eng::GameObject& card, const std::string& name, float y, const std::string& text);

}  // namespace game::ui
