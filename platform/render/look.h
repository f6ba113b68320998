#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/core/vec.h"

namespace eng {

class AnimationFlags;
class Painter;

// How a thing looks, drawn by code. The renderer paints each (look, frame) once into a
// texture and reuses it, so paint() may be slow but must give the same pixels every time.
class Look {
 public:
  virtual ~Look() = default;
  // The size of the texture to paint, in pixels.
  virtual Vec2 pixelSize() const = 0;
  // The variant the object's flags select; null flags when the object has none.
  virtual std::string frame(const AnimationFlags* /*flags*/) const { return {}; }
  virtual void paint(Painter& p, const std::string& frame) const = 0;
  // The one colour of a look that has no other (see SolidLook); none for a picture.
  virtual std::optional<Color> solidColour() const { return std::nullopt; }
  // The colour it mostly is, shown in its place on a window's first screen while its
  // picture is still being painted; none: nothing is shown there meanwhile.
  virtual std::optional<Color> standIn() const { return std::nullopt; }
};

using LookPtr = std::shared_ptr<const Look>;

}  // namespace eng
