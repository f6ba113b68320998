/*
 * Places canvas rectangles and counts the pointers holding a button. A rectangle is registered
 * with the renderer from onCreate to onDestroy. A button calls onPress at its first hold and
 * onRelease at its last, or when it is hidden.
 */
#include "platform/render/ui.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/canvas.h"
#include "platform/render/renderer.h"

namespace eng {

Vec2 UiRect::canvasCenter() const {
  // Anchor (0.5, 0.5), offset (0, 100) and a parent's offset (50, 0) give (590, 1060).
  Vec2 c{anchor.x * kCanvasSize.x + offset.x, anchor.y * kCanvasSize.y + offset.y};
  for (const GameObject* o = gameObject().parent(); o; o = o->parent())
    if (const auto* r = o->getComponent<UiRect>()) c = c + r->offset;
  return c;
}

bool UiRect::contains(Vec2 p) const {
  const Vec2 c = canvasCenter();
  return std::abs(p.x - c.x) <= size.x / 2 && std::abs(p.y - c.y) <= size.y / 2;
}

void UiRect::onCreate() { engine().renderer().addUiRect(this); }

void UiRect::onDestroy() { engine().renderer().removeUiRect(this); }

void Button::hold() {
  if (holds_++ > 0 || !onPress) return;
  auto call = onPress;  // the callback may replace itself
  call();
}

void Button::letGo() {
  if (holds_ == 0 || --holds_ > 0 || !onRelease) return;
  auto call = onRelease;
  call();
}

void Button::onActiveInHierarchyChanged(bool active) {
  if (active) return;
  engine().renderer().dropPointersOn(this);
  if (holds_ == 0) return;
  // However many pointers held it, letGo now reaches zero and calls onRelease once.
  holds_ = 1;
  letGo();
}

// Callbacks may reach objects already gone at this point, so none is called.
void Button::onDestroy() { engine().renderer().dropPointersOn(this); }

}  // namespace eng
