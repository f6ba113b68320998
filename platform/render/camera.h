#pragma once
#include "platform/core/component.h"
#include "platform/core/vec.h"

namespace eng {

// An orthographic view of the world centred on its object. The first camera created
// is the one the renderer draws through.
class Camera : public Component {
 public:
  // Half the height of the view, in world units.
  float halfHeight = 8;
  // Width over height of the view; the canvas's 9:16 keeps world units square.
  float aspect = 9.0f / 16.0f;
  // What the view shows where no sprite is.
  Color background{186, 222, 245, 255};

  // The world size the view spans.
  Vec2 viewSize() const { return {2 * halfHeight * aspect, 2 * halfHeight}; }
  // A point on the reference canvas (pixels, (0, 0) lower-left) in the world, at the
  // camera's position; z is passed through.
  Vec3 screenToWorld(Vec3 screen) const;

  void onCreate() override;
  void onDestroy() override;
};

}  // namespace eng
