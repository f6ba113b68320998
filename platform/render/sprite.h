#pragma once
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/vec.h"
#include "platform/render/look.h"

namespace eng {

class AnimationFlags;

// A look drawn in the world at its object's position, turned with the object's rotation.
// Sprites draw by sortingOrder, then farther first (larger z is farther from the camera),
// then in creation order.
class Sprite final : public Component {
 public:
  LookPtr look;
  Vec2 size{1, 1};  // world units
  int sortingOrder = 0;
  bool visible = true;
  Color tint{255, 255, 255, 255};
  // A tiled sprite repeats its texture `tiles` times across its size.
  bool tiled = false;
  Vec2 tiles{1, 1};
  // Scrolls the texture inside the sprite, in whole textures (1 is one repeat), y up;
  // it wraps around, so it may grow without bound.
  Vec2 textureOffset{0, 0};
  bool flipX = false;

  void onCreate() override;
  void onDestroy() override;

  // Creation order among sprites: the last tie-break of the drawing order.
  std::uint64_t serial() const { return serial_; }
  // The flags this object's looks read, if it has any.
  const AnimationFlags* flags() const;

 private:
  friend class Renderer;

  std::uint64_t serial_ = 0;
  mutable const AnimationFlags* flags_ = nullptr;
};

}  // namespace eng
