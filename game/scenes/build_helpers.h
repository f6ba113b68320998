#pragma once
#include <string>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/look.h"
#include "platform/render/sprite.h"
#include "platform/render/ui.h"

// Small builders the scene and template recipes share.
namespace game::build {

eng::Sprite& sprite(eng::GameObject& o, eng::LookPtr look, eng::Vec2 size, int order = 0);
eng::BoxCollider& box(eng::GameObject& o, eng::Vec2 size, bool trigger, eng::Vec2 offset = {0, 0});
eng::Rigidbody& body(eng::GameObject& o, eng::BodyType type, float gravityScale = 0);
// A child object at a local position.
eng::GameObject& child(eng::GameObject& parent, std::string name, eng::Vec3 local);

// Interface pieces on the 1080x1920 canvas: anchor in 0..1 of the canvas, offset in px.
eng::UiRect& uiRect(eng::GameObject& o, eng::Vec2 anchor, eng::Vec2 offset, eng::Vec2 size);
eng::Label& label(eng::GameObject& o, std::string text, float fontSize, eng::Color color,
                  eng::Label::Align align = eng::Label::Align::Center);

// Writes down what a tap of `button` does as `name(argument)`, name being
// "Component.Operation", for the interface listing (--print-ui).
void describe(eng::Button& button, const std::string& name, const std::string& argument = {});

// Binds a tap of `button` to a public operation of `target`, described as above.
template <class C>
eng::Button& bind(eng::Button& button, C& target, void (C::*operation)(), const std::string& name,
                  const std::string& argument = {}) {
  button.onClick = [ref = target.gameObject().refTo(&target), operation] {
    if (C* c = ref.get()) (c->*operation)();
  };
  describe(button, name, argument);
  return button;
}

}  // namespace game::build
