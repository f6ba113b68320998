#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/vec.h"

namespace eng {

namespace painter_detail {
struct Plane;
struct Shape;
struct Rows;
struct Raster;
class Op;
}  // namespace painter_detail

// Blends a towards b (t = 0 gives a, t = 1 gives b). The blend runs on
// premultiplied colour so that a transparent end fades out instead of greying.
Color mix(Color a, Color b, float t);
// Moves a colour towards white (amount > 0) or black (amount < 0), 1 being all
// the way; alpha is kept.
Color shade(Color c, float amount);

// What a shape is filled with: one colour, or a blend between two colours along
// a line, which is how the looks are lit from the top left.
class Paint {
 public:
  Paint(Color c = {});  // implicit, so a Color goes wherever a Paint does
  // Lets a colour be written in braces where a Paint is asked for.
  Paint(unsigned char r, unsigned char g, unsigned char b, unsigned char a = 255)
      : Paint(Color{r, g, b, a}) {}
  // fromColor at `from`, toColor at `to`, blended along the line between them;
  // beyond either end the end colour holds.
  static Paint linear(Vec2 from, Color fromColor, Vec2 to, Color toColor);
  static Paint vertical(float top, Color topColor, float bottom, Color bottomColor);
  // The house lighting over the box (x, y, w, h): base lightened by `strength`
  // at the top-left corner, darkened by as much at the bottom-right.
  static Paint lit(float x, float y, float w, float h, Color base, float strength = 0.25f);

  Color at(Vec2 p) const;
  bool solid() const { return solid_; }

 private:
  friend class Painter;
  friend struct painter_detail::Raster;
  struct Premul {
    float r, g, b, a;  // r, g, b are 0..255 already multiplied by a (0..1)
  };
  Premul premulAt(float x, float y) const;

  bool solid_ = true;
  Premul c0_{}, c1_{};
  Vec2 from_{}, dir_{};  // dir_ is (to - from) / |to - from|^2, so t = (p - from) . dir_
};

enum class FillRule { NonZero, EvenOdd };


// The tips and dents of a star, first tip straight up (turned clockwise by
// rotationDegrees); empty below two points.
std::vector<Vec2> starPoints(float cx, float cy, float rOuter, float rInner, int points,
                             float rotationDegrees = 0);

// How the *Styled helpers finish a shape.
struct Style {
  Vec2 shadowOffset{3, 4};
  float shadowBlur = 4;  // blur radius in pixels
  float shadowOpacity = 0.35f;
  float highlightOpacity = 0.3f;  // 0 leaves the top-left rim light off
};

// A software canvas the looks are painted on once, then uploaded as a texture.
// Pixels are ARGB8888 with straight (non-premultiplied) alpha, row-major, top
// row first. Coordinates are float pixels, origin at the top-left corner of the
// top-left pixel, y down; a pixel's colour is sampled at its centre. Every
// shape is anti-aliased over about one pixel and blended source-over.
//
// A canvas may hold its picture at `scale` pixels per coordinate unit: a look then
// draws in the same coordinates whatever size it is painted at (a 1080-wide design
// painted straight at a 540-wide window's size), lengths, offsets, blurs and gradients
// all scaled alike. width() and height() are in coordinate units; pixels(), pixel(),
// colorAt(), pixelWidth() and pixelHeight() are in the canvas's own pixels.
//
// What is drawn is kept as a list of steps and painted when pixels are read, so that a
// large canvas may also be painted a band of rows at a time (paintRows): each band costs
// about its share of the whole, plus the margins its blurs read, and holds no more than
// its own rows meanwhile. A layer drawn onto a band is painted for that band's rows only.
class Painter {
 public:
  Painter(int width, int height, float scale = 1);
  // A blank canvas of this one's scale, for a part drawn on a layer of its own.
  Painter layer(int width, int height) const { return Painter(width, height, scale_); }

  int width() const { return unitsW_; }
  int height() const { return unitsH_; }
  float scale() const { return scale_; }
  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }
  const std::vector<std::uint32_t>& pixels() const;
  std::vector<std::uint32_t> takePixels();
  // Pixel rows [y0, y1) of the picture drawn so far (clamped to the canvas), painted on
  // their own; the canvas keeps what it was. They match the same rows painted whole but
  // for a blur's rounding (a level at most, here and there).
  std::vector<std::uint32_t> paintRows(int y0, int y1) const;
  // Outside the canvas these read as transparent black.
  std::uint32_t pixel(int x, int y) const;
  Color colorAt(int x, int y) const;

  void clear(Color c = {0, 0, 0, 0});

  void fillRect(float x, float y, float w, float h, const Paint& paint);
  void fillRoundedRect(float x, float y, float w, float h, float radius, const Paint& paint);
  void fillCircle(float cx, float cy, float r, const Paint& paint);
  void fillEllipse(float cx, float cy, float rx, float ry, const Paint& paint);
  // Any polygon, in either winding order. `rounding` grows it outwards by that
  // many pixels and rounds its convex corners to that radius; pull the points
  // in by as much to keep the size.
  void fillPolygon(const std::vector<Vec2>& points, const Paint& paint,
                   FillRule rule = FillRule::NonZero, float rounding = 0);
  void fillCapsule(Vec2 a, Vec2 b, float radius, const Paint& paint);
  // A stroke with round caps.
  void line(Vec2 a, Vec2 b, float width, const Paint& paint);
  // A band of the given width centred on the circle of radius r.
  void ring(float cx, float cy, float r, float width, const Paint& paint);
  // Part of a ring with round caps, swept from fromDegrees to toDegrees; 0 points
  // right and angles grow clockwise on screen. A sweep of 360 or more is a ring.
  void arc(float cx, float cy, float r, float width, float fromDegrees, float toDegrees,
           const Paint& paint);
  void fillStar(float cx, float cy, float rOuter, float rInner, int points, const Paint& paint,
                float rotationDegrees = 0);

  // The house look: soft drop shadow down-right, then the outline, then the
  // fill, then a rim light along the top-left edge. The outline lies inside the
  // given geometry, so the shape keeps its size; the shadow falls outside it.
  void roundedRectStyled(float x, float y, float w, float h, float radius, const Paint& fill,
                         Color outline, float outlineWidth, bool shadow = true);
  void circleStyled(float cx, float cy, float r, const Paint& fill, Color outline,
                    float outlineWidth, bool shadow = true);
  void ellipseStyled(float cx, float cy, float rx, float ry, const Paint& fill, Color outline,
                     float outlineWidth, bool shadow = true);
  void polygonStyled(const std::vector<Vec2>& points, const Paint& fill, Color outline,
                     float outlineWidth, bool shadow = true, float rounding = 0);
  void capsuleStyled(Vec2 a, Vec2 b, float radius, const Paint& fill, Color outline,
                     float outlineWidth, bool shadow = true);

  void setStyle(const Style& s) { style_ = s; }
  const Style& style() const { return style_; }

  // Gaussian-like blur of the whole canvas; what lies beyond the edges counts
  // as transparent.
  void blur(float radius);
  // Composites src over this canvas with its top-left corner at (dx, dy); a canvas of
  // another scale is sampled at this one's pixels.
  void draw(const Painter& src, int dx, int dy, float alpha = 1);

 private:
  using Plane = painter_detail::Plane;
  using Shape = painter_detail::Shape;
  using Rows = painter_detail::Rows;
  using Op = painter_detail::Op;
  friend struct painter_detail::Raster;

  void fill(Shape s, const Paint& paint, float opacity = 1);
  void styled(Shape s, const Paint& fill, Color outline, float outlineWidth, bool shadow);
  void record(std::shared_ptr<const Op> op);
  // Paints rows [from, to) into `buf` and says which rows it holds: those and, where a
  // blur read them, a margin that is not painted in full. `buf` comes in holding the
  // picture painted so far when `whole`.
  Rows render(int from, int to, std::vector<std::uint32_t>& buf, bool whole = false) const;
  // Paints what is still only listed.
  void flush() const;

  Vec2 at(float x, float y) const { return {x * scale_, y * scale_}; }
  Vec2 at(Vec2 v) const { return at(v.x, v.y); }
  float len(float v) const { return v * scale_; }

  float scale_;
  int unitsW_, unitsH_;
  int width_, height_;  // in pixels
  // What was painted when pixels were last read (empty: nothing yet, all transparent),
  // then the steps drawn since, in order.
  mutable std::vector<std::uint32_t> pixels_;
  mutable std::vector<std::shared_ptr<const Op>> ops_;
  Style style_;
};

}  // namespace eng
