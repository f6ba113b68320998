#pragma once
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/animation_flags.h"
#include "platform/render/look.h"
#include "platform/render/painter.h"

namespace game::art {

// A look made of a size, a drawing and a rule that picks the frame from the flags, so
// each look file is only its drawing.
class DrawnLook final : public eng::Look {
 public:
  using Draw = std::function<void(eng::Painter&, const std::string& frame)>;
  using Pick = std::function<std::string(const eng::AnimationFlags&)>;

  DrawnLook(eng::Vec2 size, Draw draw, Pick pick = {})
      : size_(size), draw_(std::move(draw)), pick_(std::move(pick)) {}

  eng::Vec2 pixelSize() const override { return size_; }
  std::string frame(const eng::AnimationFlags* flags) const override {
    return flags && pick_ ? pick_(*flags) : std::string{};
  }
  void paint(eng::Painter& p, const std::string& frame) const override { draw_(p, frame); }
  std::optional<eng::Color> standIn() const override { return standIn_; }
  void setStandIn(eng::Color c) { standIn_ = c; }

 private:
  eng::Vec2 size_;
  Draw draw_;
  Pick pick_;
  std::optional<eng::Color> standIn_;
};

// The first of the named flags that is on is the frame; none on is the resting frame "".
inline DrawnLook::Pick firstFlagOn(std::initializer_list<const char*> names) {
  return [list = std::vector<std::string>(names.begin(), names.end())](
             const eng::AnimationFlags& flags) {
    for (const auto& n : list)
      if (flags.get(n)) return n;
    return std::string{};
  };
}

}  // namespace game::art
