/*
 * Finds a button by object name and presses its centre through the renderer's pointer events, so
 * the tap takes the same path as pointer input.
 */
#include "support/ui_tap.h"

#include "platform/render/renderer.h"
#include "platform/render/ui.h"

namespace testsupport {

bool tapButton(eng::Engine& engine, const char* name) {
  eng::GameObject* o = engine.find(name);
  const eng::UiRect* rect = o ? o->getComponent<eng::UiRect>() : nullptr;
  if (!rect || !o->getComponent<eng::Button>()) return false;
  const eng::Vec2 at = rect->canvasCenter();
  engine.renderer().pointerDown(0, at);
  engine.renderer().pointerUp(0, at);
  return true;
}

}  // namespace testsupport
