/*
 * Registers the camera with the renderer while it exists and maps canvas pixels to world points.
 */
#include "platform/render/camera.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/canvas.h"
#include "platform/render/renderer.h"

namespace eng {

Vec3 Camera::screenToWorld(Vec3 screen) const {
  const Vec3 c = gameObject().position();
  const Vec2 view = viewSize();
  // Canvas x 540 gives 0.5 - 0.5 = 0, the camera's own x; 1080 gives half a view right.
  return {c.x + (screen.x / kCanvasSize.x - 0.5f) * view.x, c.y + (screen.y / kCanvasSize.y - 0.5f) * view.y,
          screen.z};
}

void Camera::onCreate() { engine().renderer().addCamera(this); }

void Camera::onDestroy() { engine().renderer().removeCamera(this); }

}  // namespace eng
