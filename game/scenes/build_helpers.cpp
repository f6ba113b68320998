/*
 * Each builder adds one component, fills in its fields and returns it, so that a recipe can go on
 * adjusting it. Only child makes a new object, and describe only writes text. The references
 * belong to the object they were added to.
 */
#include "game/scenes/build_helpers.h"

#include <algorithm>

#include "game/art/colors.h"

namespace game::build {

eng::Sprite& sprite(eng::GameObject& o, eng::LookPtr look, eng::Vec2 size, int order) {
  auto& s = o.addComponent<eng::Sprite>();
  s.look = std::move(look);
  s.size = size;
  s.sortingOrder = order;
  return s;
}

eng::BoxCollider& box(eng::GameObject& o, eng::Vec2 size, bool trigger, eng::Vec2 offset) {
  auto& b = o.addComponent<eng::BoxCollider>();
  b.size = size;
  b.isTrigger = trigger;
  b.offset = offset;
  return b;
}

eng::Rigidbody& body(eng::GameObject& o, eng::BodyType type, float gravityScale) {
  auto& rb = o.addComponent<eng::Rigidbody>();
  rb.type = type;
  rb.gravityScale = gravityScale;
  // Set for every body made here; a recipe whose object should tumble must clear it on the
  // returned body.
  rb.fixedRotation = true;
  return rb;
}

eng::GameObject& child(eng::GameObject& parent, std::string name, eng::Vec3 local) {
  eng::GameObject& c = parent.engine().createObject(std::move(name), &parent);
  c.setLocalPosition(local);
  return c;
}

eng::UiRect& uiRect(eng::GameObject& o, eng::Vec2 anchor, eng::Vec2 offset, eng::Vec2 size) {
  auto& r = o.addComponent<eng::UiRect>();
  r.anchor = anchor;
  r.offset = offset;
  r.size = size;
  return r;
}

eng::Label& label(eng::GameObject& o, std::string text, float fontSize, eng::Color color, eng::Label::Align align) {
  auto& l = o.addComponent<eng::Label>();
  l.text = std::move(text);
  l.fontSize = fontSize;
  l.color = color;
  l.align = align;
  // White words lie on coloured buttons, ribbons and art: an ink rim keeps them readable
  // on every colour (the house style of the titles).
  if (color == art::kWhite) {
    l.outline = art::kInk;
    // The rim grows with the type but never gets thinner than 2.5 px: size 40 would give 2.2 and
    // gets 2.5, size 60 gets 3.3.
    l.outlineWidth = std::max(2.5f, fontSize * 0.055f);
  }
  return l;
}

void describe(eng::Button& button, const std::string& name, const std::string& argument) {
  // The brackets stay when there is no argument, as in "MudarCena.VolarC()", the form the back
  // key's search compares with.
  button.action = name + "(" + argument + ")";
}

}  // namespace game::build
