#pragma once
#include <optional>
#include <string>

#include "platform/render/look.h"

namespace eng {

// One colour all over, at any size: a display fills the rectangle it is shown in rather than
// painting a picture of it (a veil over the whole screen costs no texture).
class SolidLook final : public Look {
 public:
  explicit SolidLook(Color colour) : colour_(colour) {}
  Vec2 pixelSize() const override { return {16, 16}; }
  void paint(Painter& p, const std::string& frame) const override;
  std::optional<Color> solidColour() const override { return colour_; }

 private:
  Color colour_;
};

}  // namespace eng
