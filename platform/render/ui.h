#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/vec.h"
#include "platform/render/look.h"

namespace eng {

// A rectangle on the 1080x1920 reference canvas (pixels, (0, 0) lower-left, y up).
// Image, Label and Button draw and listen inside the UiRect of their own object.
//
// Anchors are always fractions of the whole canvas. An object under other UiRect
// objects also moves by their offsets, so moving a panel's offset slides its content
// with it while each child keeps its own anchor.
//
// The interface draws after the world in hierarchy order: a parent before its
// children, siblings in the order they were added, top-level objects in creation order
// (those kept across scene loads first) within a layer; hidden objects are skipped.
class UiRect final : public Component {
 public:
  Vec2 anchor{0.5f, 0.5f};  // 0..1 of the canvas
  Vec2 offset{0, 0};        // px from the anchor to the rect's centre
  Vec2 size{200, 120};      // px
  // Read on a top-level object only: roots of a higher layer draw above those of a lower
  // one and take taps first, whatever their creation order (the services' own screens).
  int layer = 0;

  Vec2 canvasCenter() const;
  bool contains(Vec2 canvasPoint) const;

  void onCreate() override;
  void onDestroy() override;
};

// A look stretched over the rect.
class Image final : public Component {
 public:
  LookPtr look;
  Color tint{255, 255, 255, 255};
};

// Pictures a screen still to come will show (the next scene's first screen and panels),
// each as large as it will be on the canvas: where there are no threads (the browser) they
// are painted between frames while this screen is on show, as its own hidden panels are, so
// that they are in when that screen comes. A window's painters paint a screen as it comes, and
// keep no more pictures than the screen on show needs.
class LooksAhead final : public Component {
 public:
  struct Ahead {
    LookPtr look;
    Vec2 size;  // px on the canvas
  };
  std::vector<Ahead> looks;
};

// UTF-8 text in DejaVu Sans, centred vertically in the rect; lines break at '\n'.
class Label final : public Component {
 public:
  enum class Align { Left, Center, Right };

  std::string text;
  float fontSize = 64;  // px on the canvas
  Color color{255, 255, 255, 255};
  Align align = Align::Center;
  bool bold = true;
  // A rim around the letters, `outlineWidth` canvas px wide, and the same colour dropped
  // `outlineWidth` px lower as a shadow: titles over bright art stay readable. None at 0.
  float outlineWidth = 0;
  Color outline{0, 0, 0, 255};
  // Shrinks the font, never grows it, until the widest line fits the rect's width with a
  // little room at both ends: for words that change with the language or a number that
  // grows (a balance), so they never run over what surrounds them.
  bool fit = false;
};

// The rect as a button for mouse and touch. A press inside makes it pressed (its image
// draws darker and, with everything under it in the hierarchy, a little smaller) and
// calls onPress; leaving the rect or letting go calls onRelease; letting go inside
// calls onClick. onPress and onRelease serve hold buttons such as the on-screen arrows.
// Only the topmost button under a press takes it. Keys and gamepads reach the same
// buttons through the renderer's focus ring.
class Button final : public Component {
 public:
  std::function<void()> onClick;
  std::function<void()> onPress;
  std::function<void()> onRelease;
  // A press that slides at least kSwipeDistance sideways (more across than up or down)
  // before letting go is a swipe: onSwipe gets +1 for a slide to the right, -1 to the
  // left, and no click follows. Only buttons that set it see swipes, but a slide that
  // starts on a button above one of them (a buy button on a shop's page) swipes too: the
  // button under the finger lets go as soon as the slide is that long.
  std::function<void(int direction)> onSwipe;
  static constexpr float kSwipeDistance = 120;
  // A finger is broad: a press this close to a smaller button (less than half of this
  // from its edge-to-edge size, on either axis) that no other button takes presses it,
  // the nearest such one if several. 132 canvas pixels are 44 CSS pixels on a phone
  // 360 CSS pixels wide, the smallest touch target phones' guidelines allow.
  static constexpr float kMinTouchSize = 132;
  bool interactable = true;
  // What a tap does, written `Component.Operation(argument)`, for tools that list the
  // interface (--print-ui) and for tests; the scene builders set it beside onClick.
  std::string action;
  // Keyboard and gamepad: whether the focus ring may rest on it. Every button with an
  // onClick may, unless it says no: controls that have keys of their own, like a run's
  // pause button (Escape, a pad's Start), stay out of the arrows' way.
  bool focusable = true;

  bool pressed() const { return holds_ > 0; }

  void onActiveInHierarchyChanged(bool active) override;
  void onDestroy() override;

 private:
  friend class Renderer;
  void hold();
  void letGo();
  int holds_ = 0;  // pointers down on it and inside it
};

}  // namespace eng
