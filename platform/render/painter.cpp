#include "platform/render/painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

namespace eng {

namespace painter_detail {

struct IRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct FRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// One float per pixel centre over a block of the canvas: a shape's signed
// distance (negative inside) or a coverage 0..1.
struct Plane {
  explicit Plane(IRect r, float fill = 0.f)
      : x0(r.x0),
        y0(r.y0),
        w(std::max(0, r.x1 - r.x0)),
        h(std::max(0, r.y1 - r.y0)),
        v(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}
  bool empty() const { return w == 0 || h == 0; }
  IRect rect() const { return {x0, y0, x0 + w, y0 + h}; }
  float* row(int j) { return v.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(w); }
  const float* row(int j) const {
    return v.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(w);
  }

  int x0, y0, w, h;
  std::vector<float> v;
};

struct Shape {
  FRect bounds;
  // Across the narrowest part; the rim light is sized by it, since a thin
  // shape drawn on a slant has large bounds yet little room inside.
  float thickness;
  // Fills the plane with the signed distance to the outline. Only values within
  // `band` of the outline need be exact; beyond it a value of the right sign at
  // least `band` away is enough, since coverage has long saturated there.
  std::function<void(Plane&, float band)> measure;
};

}  // namespace painter_detail

namespace {

using painter_detail::FRect;
using painter_detail::IRect;
using painter_detail::Plane;
using painter_detail::Shape;

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.f;

// NaN comes out as 0 here and in quantize, so bad input gives no paint rather
// than undefined conversions.
float clamp01(float v) { return v > 0.f ? (v < 1.f ? v : 1.f) : 0.f; }

// Keeps caller-supplied sizes finite and within reason.
float sane(float v, float lo, float hi) { return v > lo ? (v < hi ? v : hi) : lo; }

// A linear ramp one pixel wide straddling the edge, which matches the exact
// covered area wherever the edge is straight across the pixel.
float coverage(float distance, float grow) { return clamp01(0.5f - distance + grow); }

std::uint32_t quantize(float v) { return static_cast<std::uint32_t>(sane(v, 0.f, 255.f) + 0.5f); }

std::uint32_t pack(float a255, float r, float g, float b) {
  return quantize(a255) << 24 | quantize(r) << 16 | quantize(g) << 8 | quantize(b);
}

std::uint32_t pack(Color c) {
  return std::uint32_t{c.a} << 24 | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 |
         std::uint32_t{c.b};
}

Color unpack(std::uint32_t p) {
  return {static_cast<unsigned char>(p >> 16 & 255), static_cast<unsigned char>(p >> 8 & 255),
          static_cast<unsigned char>(p & 255), static_cast<unsigned char>(p >> 24)};
}

unsigned char toByte(float v) { return static_cast<unsigned char>(quantize(v)); }

// Source-over of a premultiplied source (r, g, b on 0..255 already times a,
// a on 0..1) onto a straight-alpha pixel.
void blendOver(std::uint32_t& d, float r, float g, float b, float a) {
  if (!(a > 0.f)) return;
  if (a >= 1.f) {
    d = pack(255.f, r, g, b);
    return;
  }
  const float keep = static_cast<float>(d >> 24) * (1.f / 255.f) * (1.f - a);
  const float out = a + keep;
  const float inv = 1.f / out;
  d = pack(out * 255.f, (r + static_cast<float>(d >> 16 & 255) * keep) * inv,
           (g + static_cast<float>(d >> 8 & 255) * keep) * inv,
           (b + static_cast<float>(d & 255) * keep) * inv);
}

int clampToInt(float v, int lo, int hi) {
  if (!(v > static_cast<float>(lo))) return lo;  // NaN lands here too
  if (v > static_cast<float>(hi)) return hi;
  return static_cast<int>(v);
}

IRect intersect(IRect a, IRect b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The pixels whose centres could be touched by the shape moved by `shift`, with
// `pad` more all round, kept inside `clip`.
IRect regionFor(const FRect& b, Vec2 shift, float pad, IRect clip) {
  const float e = 1.f + pad;
  IRect r;
  r.x0 = clampToInt(std::floor(b.x0 - e + shift.x), clip.x0, clip.x1);
  r.y0 = clampToInt(std::floor(b.y0 - e + shift.y), clip.y0, clip.y1);
  r.x1 = clampToInt(std::ceil(b.x1 + e + shift.x), clip.x0, clip.x1);
  r.y1 = clampToInt(std::ceil(b.y1 + e + shift.y), clip.y0, clip.y1);
  return r;
}

Plane measure(const Shape& s, float band, IRect clip) {
  Plane f(regionFor(s.bounds, {}, 0, clip), band);
  if (!f.empty()) s.measure(f, band);
  return f;
}

// The distances of `field` moved by `shift`, over `region`, read bilinearly
// between pixel centres. Off the field counts as outside, which holds as long
// as the field spans the shape.
Plane shifted(const Plane& field, float band, IRect region, Vec2 shift) {
  Plane out(region, band);
  const float sx = std::floor(shift.x), sy = std::floor(shift.y);
  const float tx = shift.x - sx, ty = shift.y - sy;
  // Reading at p - shift lands between the pixel (p - floor(shift) - 1) and the
  // next one along, weighted by the fractional part.
  const int bx = out.x0 - field.x0 - static_cast<int>(sx) - 1;
  const int by = out.y0 - field.y0 - static_cast<int>(sy) - 1;
  const float w00 = tx * ty, w10 = (1 - tx) * ty, w01 = tx * (1 - ty), w11 = (1 - tx) * (1 - ty);
  auto rowOf = [&](int j) { return j >= 0 && j < field.h ? field.row(j) : nullptr; };
  for (int j = 0; j < out.h; ++j) {
    const float* r0 = rowOf(by + j);
    const float* r1 = rowOf(by + j + 1);
    if (!r0 && !r1) continue;
    float* dst = out.row(j);
    auto at = [&](const float* r, int k) { return r && k >= 0 && k < field.w ? r[k] : band; };
    // Where all four lie on the field, read straight.
    const int fast0 = r0 && r1 ? std::clamp(-bx, 0, out.w) : out.w;
    const int fast1 = r0 && r1 ? std::clamp(field.w - 1 - bx, fast0, out.w) : out.w;
    for (int i = 0; i < fast0; ++i) {
      const int c = bx + i;
      dst[i] = at(r0, c) * w00 + at(r0, c + 1) * w10 + at(r1, c) * w01 + at(r1, c + 1) * w11;
    }
    for (int i = fast0; i < fast1; ++i) {
      const int c = bx + i;
      dst[i] = r0[c] * w00 + r0[c + 1] * w10 + r1[c] * w01 + r1[c + 1] * w11;
    }
    for (int i = fast1; i < out.w; ++i) {
      const int c = bx + i;
      dst[i] = at(r0, c) * w00 + at(r0, c + 1) * w10 + at(r1, c) * w01 + at(r1, c + 1) * w11;
    }
  }
  return out;
}

template <class Sdf>
void measureBySdf(Plane& f, Sdf sdf) {
  for (int j = 0; j < f.h; ++j) {
    const float y = static_cast<float>(f.y0 + j) + 0.5f;
    float* row = f.row(j);
    for (int i = 0; i < f.w; ++i) row[i] = sdf(static_cast<float>(f.x0 + i) + 0.5f, y);
  }
}

Shape roundedRectShape(float x, float y, float w, float h, float radius) {
  if (w < 0) x += w, w = -w;
  if (h < 0) y += h, h = -h;
  const float hx = w * 0.5f, hy = h * 0.5f, cx = x + hx, cy = y + hy;
  const float r = std::clamp(radius, 0.f, std::min(hx, hy));
  return {{x, y, x + w, y + h}, std::min(w, h), [=](Plane& f, float) {
            for (int j = 0; j < f.h; ++j) {
              const float py = static_cast<float>(f.y0 + j) + 0.5f;
              const float qy = std::abs(py - cy) - hy + r;
              float* row = f.row(j);
              if (qy <= 0.f) {
                // Between the corners the nearer side is the outline: no root to take.
                for (int i = 0; i < f.w; ++i) {
                  const float qx = std::abs(static_cast<float>(f.x0 + i) + 0.5f - cx) - hx + r;
                  row[i] = (qx > 0.f ? qx : std::max(qx, qy)) - r;
                }
                continue;
              }
              for (int i = 0; i < f.w; ++i) {
                const float qx = std::abs(static_cast<float>(f.x0 + i) + 0.5f - cx) - hx + r;
                const float ox = std::max(qx, 0.f);
                row[i] = std::sqrt(ox * ox + qy * qy) + std::min(std::max(qx, qy), 0.f) - r;
              }
            }
          }};
}

Shape circleShape(float cx, float cy, float r) {
  r = sane(r, 0.f, 1e6f);
  return {{cx - r, cy - r, cx + r, cy + r}, 2 * r, [=](Plane& f, float) {
            measureBySdf(f, [=](float px, float py) {
              const float dx = px - cx, dy = py - cy;
              return std::sqrt(dx * dx + dy * dy) - r;
            });
          }};
}

// Distance from (px, py) to the ellipse x^2/a^2 + y^2/b^2 = 1, negative inside.
// The closest point is refined a few times by treating the ellipse locally as
// its circle of curvature through the current guess.
float ellipseSdf(float px, float py, float a, float b, float band) {
  px = std::abs(px);
  py = std::abs(py);
  const float ux = px / a, uy = py / b;
  const float gauge = std::sqrt(ux * ux + uy * uy);
  // The ellipse holds the disc of radius min(a, b), so the gauge is
  // 1/min(a, b)-Lipschitz: this bound on the distance is safe on both sides.
  const float bound = std::min(a, b) * std::abs(gauge - 1.f);
  if (bound >= band) return gauge < 1.f ? -bound : bound;

  float tx = 0.70710678f, ty = 0.70710678f;
  const float spread = a * a - b * b;
  for (int it = 0; it < 4; ++it) {
    const float ex = spread * tx * tx * tx / a;
    const float ey = -spread * ty * ty * ty / b;
    const float rx = a * tx - ex, ry = b * ty - ey;
    const float qx = px - ex, qy = py - ey;
    const float rr = std::sqrt(rx * rx + ry * ry), q = std::sqrt(qx * qx + qy * qy);
    if (q < 1e-12f) break;
    tx = clamp01((qx * rr / q + ex) / a);
    ty = clamp01((qy * rr / q + ey) / b);
    const float t = std::sqrt(tx * tx + ty * ty);
    if (t < 1e-12f) break;
    tx /= t;
    ty /= t;
  }
  const float dx = px - a * tx, dy = py - b * ty;
  const float d = std::sqrt(dx * dx + dy * dy);
  return gauge < 1.f ? -d : d;
}

Shape ellipseShape(float cx, float cy, float rx, float ry) {
  rx = std::abs(rx);
  ry = std::abs(ry);
  if (std::abs(rx - ry) < 1e-4f) return circleShape(cx, cy, rx);
  return {{cx - rx, cy - ry, cx + rx, cy + ry}, 2 * std::min(rx, ry), [=](Plane& f, float band) {
            if (rx <= 0.f || ry <= 0.f) return;
            measureBySdf(
                f, [=](float px, float py) { return ellipseSdf(px - cx, py - cy, rx, ry, band); });
          }};
}

Shape capsuleShape(Vec2 a, Vec2 b, float radius) {
  radius = sane(radius, 0.f, 1e6f);
  const Vec2 ba = b - a;
  const float len2 = ba.x * ba.x + ba.y * ba.y;
  const float inv = len2 > 0.f ? 1.f / len2 : 0.f;
  return {{std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius, std::max(a.x, b.x) + radius,
           std::max(a.y, b.y) + radius},
          2 * radius,
          [=](Plane& f, float) {
            measureBySdf(f, [=](float px, float py) {
              const float ax = px - a.x, ay = py - a.y;
              const float t = clamp01((ax * ba.x + ay * ba.y) * inv);
              const float dx = ax - ba.x * t, dy = ay - ba.y * t;
              return std::sqrt(dx * dx + dy * dy) - radius;
            });
          }};
}

Shape ringShape(float cx, float cy, float r, float width) {
  const float half = sane(width, 0.f, 1e6f) * 0.5f;
  const float reach = sane(r, 0.f, 1e6f) + half;
  return {{cx - reach, cy - reach, cx + reach, cy + reach}, 2 * half, [=](Plane& f, float) {
            measureBySdf(f, [=](float px, float py) {
              const float dx = px - cx, dy = py - cy;
              return std::abs(std::sqrt(dx * dx + dy * dy) - r) - half;
            });
          }};
}

// An arc symmetric about the direction `mid`, spanning `halfSweep` either side.
Shape arcShape(float cx, float cy, float r, float width, float mid, float halfSweep) {
  const float half = sane(width, 0.f, 1e6f) * 0.5f;
  const float reach = sane(r, 0.f, 1e6f) + half;
  const float cm = std::cos(mid), sm = std::sin(mid);
  const float ch = std::cos(halfSweep), sh = std::sin(halfSweep);
  const float endX = r * ch, endY = r * sh;
  return {{cx - reach, cy - reach, cx + reach, cy + reach}, 2 * half, [=](Plane& f, float) {
            measureBySdf(f, [=](float px, float py) {
              const float dx = px - cx, dy = py - cy;
              const float x = dx * cm + dy * sm;
              const float y = std::abs(dy * cm - dx * sm);
              if (y * ch - x * sh > 0.f) {
                const float ex = x - endX, ey = y - endY;
                return std::sqrt(ex * ex + ey * ey) - half;
              }
              return std::abs(std::sqrt(x * x + y * y) - r) - half;
            });
          }};
}

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

std::vector<Vec2> scaled(const std::vector<Vec2>& points, float s) {
  if (s == 1.f) return points;
  std::vector<Vec2> out(points);
  for (Vec2& q : out) q = q * s;
  return out;
}

bool insideBy(FillRule rule, int winding, int crossed) {
  return rule == FillRule::NonZero ? winding != 0 : (crossed & 1) != 0;
}

// A polygon edge with its ends in a fixed order, whichever way the polygon
// winds, so that both windings give bit-identical pixels.
struct Edge {
  Vec2 lo, hi;  // lo comes first by y, then by x
  int dir;      // +1 where the polygon runs from lo to hi, -1 the other way
};

std::vector<Edge> edgesOf(const std::vector<Vec2>& p) {
  std::vector<Edge> out;
  for (std::size_t k = 0; k < p.size(); ++k) {
    const Vec2 a = p[k], b = p[(k + 1) % p.size()];
    const bool forward = a.y < b.y || (a.y == b.y && a.x <= b.x);
    out.push_back(forward ? Edge{a, b, 1} : Edge{b, a, -1});
  }
  return out;
}

// Where the edge crosses the horizontal line at y, if it does; an edge ending
// on the line counts only at its lower end so that shared corners count once.
bool crossesRow(const Edge& e, float y, float& x) {
  if (!(e.lo.y <= y && y < e.hi.y)) return false;
  x = e.lo.x + (y - e.lo.y) * (e.hi.x - e.lo.x) / (e.hi.y - e.lo.y);
  return true;
}

bool insidePolygon(const std::vector<Edge>& edges, FillRule rule, Vec2 q) {
  int winding = 0, crossed = 0;
  for (const Edge& e : edges) {
    float x;
    if (crossesRow(e, q.y, x) && x < q.x) {
      winding += e.dir;
      ++crossed;
    }
  }
  return insideBy(rule, winding, crossed);
}

struct Segment {
  Vec2 a, b;
};

// The pieces of the edges that really separate inside from outside. Where a
// polygon crosses itself, an edge can run through the filled area; measuring
// distance to it would draw a faint seam there.
std::vector<Segment> boundaryOf(const std::vector<Edge>& edges, FillRule rule) {
  std::vector<Segment> out;
  std::vector<float> cuts;
  for (const Edge& e : edges) {
    const Vec2 a = e.lo, r = e.hi - e.lo;
    const float len = std::sqrt(r.x * r.x + r.y * r.y);
    if (len < 1e-6f) continue;
    cuts.assign({0.f, 1.f});
    for (const Edge& o : edges) {
      if (&o == &e) continue;
      const Vec2 c = o.lo, s = o.hi - o.lo;
      const float denom = cross(r, s);
      if (std::abs(denom) < 1e-9f) continue;
      const float t = cross(c - a, s) / denom, u = cross(c - a, r) / denom;
      if (t > 0.f && t < 1.f && u >= 0.f && u <= 1.f) cuts.push_back(t);
    }
    std::sort(cuts.begin(), cuts.end());
    const Vec2 normal{-r.y / len * 0.01f, r.x / len * 0.01f};
    for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
      if (cuts[c + 1] - cuts[c] <= 0.f) continue;
      const Vec2 mid = a + r * ((cuts[c] + cuts[c + 1]) * 0.5f);
      if (insidePolygon(edges, rule, mid + normal) != insidePolygon(edges, rule, mid - normal)) {
        out.push_back({a + r * cuts[c], a + r * cuts[c + 1]});
      }
    }
  }
  return out;
}

void measurePolygon(Plane& f, const std::vector<Edge>& edges, const std::vector<Segment>& boundary,
                    FillRule rule, float band) {
  if (edges.size() < 3) return;

  // First which side of the outline each pixel centre is on, from the
  // crossings of its row.
  std::vector<float> sign(f.v.size(), 1.f);
  std::vector<std::pair<float, int>> crossings;
  for (int j = 0; j < f.h; ++j) {
    const float yc = static_cast<float>(f.y0 + j) + 0.5f;
    crossings.clear();
    for (const Edge& e : edges) {
      float x;
      if (crossesRow(e, yc, x)) crossings.emplace_back(x, e.dir);
    }
    std::sort(crossings.begin(), crossings.end());
    int winding = 0, crossed = 0;
    std::size_t c = 0;
    float* row = sign.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(f.w);
    for (int i = 0; i < f.w; ++i) {
      const float xc = static_cast<float>(f.x0 + i) + 0.5f;
      while (c < crossings.size() && crossings[c].first < xc) {
        winding += crossings[c].second;
        ++crossed;
        ++c;
      }
      if (insideBy(rule, winding, crossed)) row[i] = -1.f;
    }
  }

  // Then the distance to the outline, needed only within `band` of it; each
  // piece visits just the pixels near it, so the cost follows the perimeter.
  std::vector<float> dist2(f.v.size(), band * band);
  const float rowBase = static_cast<float>(f.y0) + 0.5f;
  const float colBase = static_cast<float>(f.x0) + 0.5f;
  for (const Segment& seg : boundary) {
    const Vec2 a = seg.a, ba = seg.b - seg.a;
    const float len2 = ba.x * ba.x + ba.y * ba.y;
    const float inv = len2 > 0.f ? 1.f / len2 : 0.f;
    const int j0 = clampToInt(std::floor(std::min(a.y, seg.b.y) - band - rowBase), 0, f.h);
    const int j1 = clampToInt(std::ceil(std::max(a.y, seg.b.y) + band - rowBase) + 1.f, 0, f.h);
    for (int j = j0; j < j1; ++j) {
      const float yc = static_cast<float>(j) + rowBase;
      float xa = std::min(a.x, seg.b.x), xb = std::max(a.x, seg.b.x);
      if (std::abs(ba.y) > 1e-6f) {
        float t0 = (yc - band - a.y) / ba.y, t1 = (yc + band - a.y) / ba.y;
        if (t0 > t1) std::swap(t0, t1);
        t0 = std::max(t0, 0.f);
        t1 = std::min(t1, 1.f);
        if (t0 > t1) continue;
        xa = std::min(a.x + ba.x * t0, a.x + ba.x * t1);
        xb = std::max(a.x + ba.x * t0, a.x + ba.x * t1);
      }
      const int i0 = clampToInt(std::floor(xa - band - colBase), 0, f.w);
      const int i1 = clampToInt(std::ceil(xb + band - colBase) + 1.f, 0, f.w);
      float* row = dist2.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(f.w);
      const float ay = yc - a.y;
      for (int i = i0; i < i1; ++i) {
        const float ax = static_cast<float>(i) + colBase - a.x;
        const float t = clamp01((ax * ba.x + ay * ba.y) * inv);
        const float dx = ax - ba.x * t, dy = ay - ba.y * t;
        row[i] = std::min(row[i], dx * dx + dy * dy);
      }
    }
  }

  for (std::size_t k = 0; k < f.v.size(); ++k) f.v[k] = sign[k] * std::sqrt(dist2[k]);
}

// `rounding` grows the polygon by that many pixels along its distance, which
// rounds every convex corner with that radius.
Shape polygonShape(const std::vector<Vec2>& points, FillRule rule, float rounding) {
  const float grow = sane(rounding, 0.f, 4096.f);
  FRect b;
  if (!points.empty()) {
    b = {points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Vec2& q : points) {
      b.x0 = std::min(b.x0, q.x);
      b.y0 = std::min(b.y0, q.y);
      b.x1 = std::max(b.x1, q.x);
      b.y1 = std::max(b.y1, q.y);
    }
    b = {b.x0 - grow, b.y0 - grow, b.x1 + grow, b.y1 + grow};
  }
  std::vector<Edge> edges = edgesOf(points);
  std::vector<Segment> boundary = boundaryOf(edges, rule);
  const float thickness = std::min(b.x1 - b.x0, b.y1 - b.y0);
  return {
      b, thickness,
      [edges = std::move(edges), boundary = std::move(boundary), rule, grow](Plane& f, float band) {
        measurePolygon(f, edges, boundary, rule, band + grow);
        if (grow > 0.f) {
          for (float& v : f.v) v -= grow;
        }
      }};
}

// Three box passes approximate a gaussian of the given sigma; these are the
// box half-widths that get closest.
std::vector<int> boxRadii(float sigma) {
  constexpr int passes = 3;
  const float s2 = 12.f * sigma * sigma;
  int lower = static_cast<int>(std::floor(std::sqrt(s2 / passes + 1.f)));
  if (lower % 2 == 0) --lower;
  const int upper = lower + 2;
  const float ideal =
      (s2 - static_cast<float>(passes * lower * lower + 4 * passes * lower + 3 * passes)) /
      static_cast<float>(-4 * lower - 4);
  const int smaller = static_cast<int>(std::lround(ideal));
  std::vector<int> radii;
  for (int k = 0; k < passes; ++k) radii.push_back(((k < smaller ? lower : upper) - 1) / 2);
  return radii;
}

// Blurs a plane of floats in place; beyond its edges counts as zero. Rows run
// a sliding sum along themselves; columns keep one running sum per column and
// sweep down the rows, which stays cache-friendly.
void blurPlane(float* data, int w, int h, float sigma) {
  if (sigma < 0.3f || w <= 0 || h <= 0) return;
  const std::vector<int> radii = boxRadii(sigma);
  const std::size_t sw = static_cast<std::size_t>(w);
  std::vector<float> line(sw);
  for (const int r : radii) {
    if (r <= 0) continue;
    const float norm = 1.f / static_cast<float>(2 * r + 1);
    // Pixel i takes in line[i + r] while that lies on the row (i < takeUntil) and lets go
    // of line[i - r - 1] once that does (i >= dropFrom): the row in up to three stretches,
    // with no test per pixel.
    const int takeUntil = std::max(0, w - r);
    const int dropFrom = std::min(w, r + 1);
    for (int j = 0; j < h; ++j) {
      float* row = data + static_cast<std::size_t>(j) * sw;
      std::copy(row, row + w, line.begin());
      const float* in = line.data();
      float sum = 0;
      for (int i = 0; i < std::min(r, w); ++i) sum += in[i];
      int i = 0;
      for (const int end = std::min(takeUntil, dropFrom); i < end; ++i) {
        sum += in[i + r];
        row[i] = sum * norm;
      }
      if (takeUntil <= dropFrom) {
        for (; i < dropFrom; ++i) row[i] = sum * norm;
      } else {
        for (; i < takeUntil; ++i) {
          sum += in[i + r];
          sum -= in[i - r - 1];
          row[i] = sum * norm;
        }
      }
      for (; i < w; ++i) {
        sum -= in[i - r - 1];
        row[i] = sum * norm;
      }
    }
  }
  std::vector<float> source(sw * static_cast<std::size_t>(h));
  std::vector<float> sum(sw);
  for (const int r : radii) {
    if (r <= 0) continue;
    const float norm = 1.f / static_cast<float>(2 * r + 1);
    std::copy(data, data + source.size(), source.begin());
    std::fill(sum.begin(), sum.end(), 0.f);
    auto rowOf = [&](int j) { return source.data() + static_cast<std::size_t>(j) * sw; };
    for (int j = 0; j < std::min(r, h); ++j) {
      const float* in = rowOf(j);
      for (std::size_t i = 0; i < sw; ++i) sum[i] += in[i];
    }
    // One sweep along each row: take in the row r below, let go of the one r + 1 above,
    // write (the same sums in the same order as one sweep for each).
    float* sums = sum.data();
    for (int j = 0; j < h; ++j) {
      const float* in = j + r < h ? rowOf(j + r) : nullptr;
      const float* gone = j - r - 1 >= 0 ? rowOf(j - r - 1) : nullptr;
      float* out = data + static_cast<std::size_t>(j) * sw;
      if (in && gone) {
        for (std::size_t i = 0; i < sw; ++i) {
          float v = sums[i];
          v += in[i];
          v -= gone[i];
          sums[i] = v;
          out[i] = std::max(v, 0.f) * norm;
        }
      } else if (in) {
        for (std::size_t i = 0; i < sw; ++i) {
          const float v = sums[i] + in[i];
          sums[i] = v;
          out[i] = std::max(v, 0.f) * norm;
        }
      } else if (gone) {
        for (std::size_t i = 0; i < sw; ++i) {
          const float v = sums[i] - gone[i];
          sums[i] = v;
          out[i] = std::max(v, 0.f) * norm;
        }
      } else {
        for (std::size_t i = 0; i < sw; ++i) out[i] = std::max(sums[i], 0.f) * norm;
      }
    }
  }
}

float blurSigma(float radius) { return sane(radius, 0.f, 512.f) * 0.5f; }

// How many rows (or columns) away a blur of this sigma reaches: its boxes' half-widths.
int blurReach(float sigma) {
  if (sigma < 0.3f) return 0;
  int n = 0;
  for (const int r : boxRadii(sigma)) n += std::max(r, 0);
  return n;
}

}  // namespace

Color mix(Color a, Color b, float t) { return Paint::linear({0, 0}, a, {1, 0}, b).at({t, 0}); }

Color shade(Color c, float amount) {
  const float t = std::clamp(amount, -1.f, 1.f);
  const float target = t > 0 ? 255.f : 0.f;
  const float k = std::abs(t);
  auto move = [&](unsigned char v) {
    return toByte(static_cast<float>(v) + (target - static_cast<float>(v)) * k);
  };
  return {move(c.r), move(c.g), move(c.b), c.a};
}

Paint::Paint(Color c) {
  const float a = static_cast<float>(c.a) / 255.f;
  c0_ = {static_cast<float>(c.r) * a, static_cast<float>(c.g) * a, static_cast<float>(c.b) * a, a};
  c1_ = c0_;
}

Paint Paint::linear(Vec2 from, Color fromColor, Vec2 to, Color toColor) {
  Paint p(fromColor);
  const Vec2 d = to - from;
  const float len2 = d.x * d.x + d.y * d.y;
  if (fromColor == toColor || !(len2 > 1e-12f)) return p;
  p.solid_ = false;
  p.c1_ = Paint(toColor).c0_;
  p.from_ = from;
  p.dir_ = d * (1.f / len2);
  return p;
}

Paint Paint::vertical(float top, Color topColor, float bottom, Color bottomColor) {
  return linear({0, top}, topColor, {0, bottom}, bottomColor);
}

Paint Paint::lit(float x, float y, float w, float h, Color base, float strength) {
  return linear({x, y}, shade(base, strength), {x + w, y + h}, shade(base, -strength));
}

Paint::Premul Paint::premulAt(float x, float y) const {
  if (solid_) return c0_;
  const float t = clamp01((x - from_.x) * dir_.x + (y - from_.y) * dir_.y);
  return {c0_.r + (c1_.r - c0_.r) * t, c0_.g + (c1_.g - c0_.g) * t, c0_.b + (c1_.b - c0_.b) * t,
          c0_.a + (c1_.a - c0_.a) * t};
}

Color Paint::at(Vec2 p) const {
  const Premul c = premulAt(p.x, p.y);
  if (c.a <= 0.f) return {0, 0, 0, 0};
  const float inv = 1.f / c.a;
  return {toByte(c.r * inv), toByte(c.g * inv), toByte(c.b * inv), toByte(c.a * 255.f)};
}

std::vector<Vec2> starPoints(float cx, float cy, float rOuter, float rInner, int points,
                             float rotationDegrees) {
  std::vector<Vec2> out;
  if (points < 2) return out;
  const int n = points * 2;
  out.reserve(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) {
    const float angle =
        (-90.f + rotationDegrees + 180.f * static_cast<float>(k) / static_cast<float>(points)) *
        kDegToRad;
    const float r = k % 2 == 0 ? rOuter : rInner;
    out.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
  }
  return out;
}

namespace {
int pixelsFor(int units, float scale) {
  if (units <= 0) return 0;
  if (scale == 1.f) return units;
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(units) * scale)));
}
}  // namespace

Painter::Painter(int width, int height, float scale)
    : scale_(scale > 0.f && std::isfinite(scale) ? std::min(scale, 64.f) : 1.f),
      unitsW_(std::max(width, 0)),
      unitsH_(std::max(height, 0)),
      width_(pixelsFor(unitsW_, scale_)),
      height_(pixelsFor(unitsH_, scale_)) {}

namespace painter_detail {

// The rows [y0, y1) of a canvas's pixels while it is painted.
struct Rows {
  int width = 0, height = 0;  // the whole canvas's, in pixels
  int y0 = 0, y1 = 0;
  std::uint32_t* data = nullptr;
  float scale = 1;
  std::uint32_t* row(int y) const {
    return data + static_cast<std::size_t>(y - y0) * static_cast<std::size_t>(width);
  }
};

// One thing drawn on a canvas, painted when its pixels are wanted.
class Op {
 public:
  virtual ~Op() = default;
  // How many rows above and below the rows it paints it reads.
  virtual int reach() const { return 0; }
  // Paints rows [from, to) of `rows`, which holds them and, within the canvas, reach()
  // more on either side as painted before this step.
  virtual void apply(Rows& rows, int from, int to) const = 0;
};

namespace {

template <class F>
class StepOp final : public Op {
 public:
  StepOp(int reach, F f) : reach_(reach), f_(std::move(f)) {}
  int reach() const override { return reach_; }
  void apply(Rows& rows, int from, int to) const override { f_(rows, from, to); }

 private:
  int reach_;
  F f_;
};

template <class F>
std::shared_ptr<const Op> step(int reach, F f) {
  return std::make_shared<StepOp<F>>(reach, std::move(f));
}

}  // namespace

// The painting itself, step by step, on the rows a step is asked for.
struct Raster {
  static void composite(const Rows& t, int from, int to, const Plane& m, const Paint& paint, float opacity);
  static void fill(const Rows& t, int from, int to, const Shape& s, const Paint& paint, float opacity);
  static void styled(const Rows& t, int from, int to, const Shape& s, const Paint& fill, Color outline,
                     float outlineWidth, bool shadow, const Style& style);
  static void blur(const Rows& t, int from, int to, float sigma);
  static void draw(const Rows& t, int from, int to, const Painter& src, int dx, int dy, float alpha);
};

void Raster::composite(const Rows& t, int from, int to, const Plane& m, const Paint& paint, float opacity) {
  const int i0 = std::max(0, -m.x0), i1 = std::min(m.w, t.width - m.x0);
  const int j0 = std::max(0, from - m.y0), j1 = std::min(m.h, to - m.y0);
  // A paint that changes only downwards (one colour, a vertical blend) is read once a row.
  const bool byRow = paint.solid_ || paint.dir_.x == 0.f;
  const float inv = 1.f / t.scale;
  for (int j = j0; j < j1; ++j) {
    const float* cov = m.row(j);
    std::uint32_t* dst = t.row(m.y0 + j);
    const float y = (static_cast<float>(m.y0 + j) + 0.5f) * inv;
    const Paint::Premul row = byRow ? paint.premulAt(0, y) : Paint::Premul{};
    // An opaque row of paint, wholly covering, is the same pixel all along.
    const bool rowOpaque = byRow && row.a >= 1.f;
    const std::uint32_t rowPixel = rowOpaque ? pack(255.f, row.r, row.g, row.b) : 0u;
    for (int i = i0; i < i1; ++i) {
      const float k = cov[i] * opacity;
      if (!(k > 0.f)) continue;
      const int x = m.x0 + i;
      if (rowOpaque && k >= 1.f) {
        dst[x] = rowPixel;
        continue;
      }
      const Paint::Premul c = byRow ? row : paint.premulAt((static_cast<float>(x) + 0.5f) * inv, y);
      const float a = c.a * k;
      std::uint32_t& d = dst[x];
      if (a < 1.f && (d >> 24) == 255) {
        // Over an opaque pixel the result is opaque: no division.
        const float keep = 1.f - a;
        d = pack(255.f, c.r * k + static_cast<float>(d >> 16 & 255) * keep,
                 c.g * k + static_cast<float>(d >> 8 & 255) * keep, c.b * k + static_cast<float>(d & 255) * keep);
        continue;
      }
      blendOver(d, c.r * k, c.g * k, c.b * k, a);
    }
  }
}

void Raster::fill(const Rows& t, int from, int to, const Shape& s, const Paint& paint, float opacity) {
  Plane f = measure(s, 1.f, {0, from, t.width, to});
  for (float& v : f.v) v = coverage(v, 0);
  composite(t, from, to, f, paint, opacity);
}

void Raster::styled(const Rows& t, int from, int to, const Shape& s, const Paint& fillPaint, Color outline,
                    float outlineWidth, bool shadow, const Style& style) {
  const int width = t.width, height = t.height;
  const IRect canvas{0, from, width, to};  // the rows painted
  const float ow = sane(outlineWidth * t.scale, 0.f, 4096.f);
  const float size = sane(s.thickness, 0.f, 1e6f);
  const float inset = ow + std::clamp(size * 0.05f, t.scale, 5.f * t.scale);
  const float thickness = std::clamp(size * 0.08f, 1.5f * t.scale, 8.f * t.scale);
  const bool rim = style.highlightOpacity > 0.f;
  const bool drop = shadow && style.shadowOpacity > 0.f;
  const float sigma = blurSigma(style.shadowBlur * t.scale);
  // Room for the blur to spread, so the shadow is as soft at the canvas edge
  // as anywhere else.
  const int pad = drop ? static_cast<int>(std::ceil(3.f * sigma)) : 0;
  const Vec2 off{sane(style.shadowOffset.x * t.scale, -4096.f, 4096.f),
                 sane(style.shadowOffset.y * t.scale, -4096.f, 4096.f)};
  const float away = thickness * 0.70710678f;
  // The shadow's blur reads this many rows beyond the rows painted.
  const int spread = drop ? blurReach(sigma) : 0;

  // One distance field serves every layer: each is the shape grown or shrunk,
  // or read back at an offset. Only the rows the layers read from are measured.
  const float band = std::max(ow, rim ? inset : 0.f) + 2.f;
  const int reachX = pad + static_cast<int>(std::ceil(std::abs(off.x)));
  const int reachY = pad + static_cast<int>(std::ceil(std::abs(off.y)));
  const int reads = std::max(spread + static_cast<int>(std::ceil(std::abs(off.y))),
                             rim ? static_cast<int>(std::ceil(away)) : 0) + 2;
  const Plane field = measure(s, band,
                              {-reachX, std::max(-reachY, from - reads), width + reachX,
                               std::min(height + reachY, to + reads)});
  if (field.empty()) return;
  auto layer = [&](IRect r, auto cov) {
    Plane m(intersect(r, canvas));
    for (int j = 0; j < m.h; ++j) {
      float* row = m.row(j);
      for (int i = 0; i < m.w; ++i) row[i] = cov(m.x0 + i, m.y0 + j);
    }
    return m;
  };
  auto distanceAt = [&](int x, int y) { return field.row(y - field.y0)[x - field.x0]; };
  // Where an opaque fill or outline covers a pixel whole, nothing drawn under it shows:
  // the shadow and the outline are not composited there.
  const bool fillOpaque = fillPaint.c0_.a >= 1.f && (fillPaint.solid_ || fillPaint.c1_.a >= 1.f);
  const bool outlineOpaque = ow > 0.f && outline.a == 255;
  const IRect covered = intersect(field.rect(), canvas);
  auto hidden = [&](int x, int y) {
    if (x < covered.x0 || y < covered.y0 || x >= covered.x1 || y >= covered.y1) return false;
    const float d = distanceAt(x, y);
    return (fillOpaque && coverage(d, -ow) >= 1.f) || (outlineOpaque && coverage(d, 0) >= 1.f);
  };

  if (drop) {
    Plane m = shifted(field, band,
                      regionFor(s.bounds, off, static_cast<float>(pad),
                                {-pad, std::max(-pad, from - spread), width + pad,
                                 std::min(height + pad, to + spread)}),
                      off);
    for (float& v : m.v) v = coverage(v, 0);
    blurPlane(m.v.data(), m.w, m.h, sigma);
    if (fillOpaque || outlineOpaque)
      for (int j = std::max(0, from - m.y0); j < std::min(m.h, to - m.y0); ++j) {
        float* row = m.row(j);
        for (int i = 0; i < m.w; ++i)
          if (row[i] > 0.f && hidden(m.x0 + i, m.y0 + j)) row[i] = 0.f;
      }
    composite(t, from, to, m, Color{0, 0, 0, 255}, clamp01(style.shadowOpacity));
  }

  if (ow > 0.f) {
    composite(t, from, to,
              layer(field.rect(),
                    [&](int x, int y) {
                      const float d = distanceAt(x, y);
                      return fillOpaque && coverage(d, -ow) >= 1.f ? 0.f : coverage(d, 0);
                    }),
              outline, 1);
  }
  composite(t, from, to,
            layer(field.rect(), [&](int x, int y) { return coverage(distanceAt(x, y), -ow); }), fillPaint,
            1);

  if (!rim) return;
  // The rim light is the inset body minus itself moved down-right: a crescent
  // thickest on the top-left edge that tapers away along the sides.
  Plane lit(intersect(field.rect(), canvas));
  const Plane moved = shifted(field, band, lit.rect(), {away, away});
  for (int j = 0; j < lit.h; ++j) {
    float* row = lit.row(j);
    const float* gone = moved.row(j);
    for (int i = 0; i < lit.w; ++i) {
      row[i] =
          coverage(distanceAt(lit.x0 + i, lit.y0 + j), -inset) * (1.f - coverage(gone[i], -inset));
    }
  }
  composite(t, from, to, lit, Color{255, 255, 255, 255}, clamp01(style.highlightOpacity));
}

void Raster::blur(const Rows& t, int from, int to, float sigma) {
  // The rows the blur reads: beyond the canvas counts as transparent.
  const int y0 = std::max(0, from - blurReach(sigma)), y1 = std::min(t.height, to + blurReach(sigma));
  if (y0 >= y1 || t.width <= 0 || from >= to) return;
  const std::size_t n = static_cast<std::size_t>(t.width) * static_cast<std::size_t>(y1 - y0);
  std::uint32_t* px = t.row(y0);
  // Written back are the rows asked for, from this offset in the planes.
  const std::size_t k0 = static_cast<std::size_t>(from - y0) * static_cast<std::size_t>(t.width);
  const std::size_t k1 = static_cast<std::size_t>(to - y0) * static_cast<std::size_t>(t.width);
  // A layer of one colour (soft shapes painted for a haze or a glow) blurs as its alpha
  // alone: the colour of every pixel it spreads to is that colour.
  std::uint32_t colour = 0;
  bool oneColour = true;
  bool seen = false;
  for (std::size_t k = 0; k < n && oneColour; ++k) {
    const std::uint32_t p = px[k];
    if ((p >> 24) == 0) continue;
    if (!seen) {
      colour = p & 0xFFFFFFu;
      seen = true;
    }
    oneColour = (p & 0xFFFFFFu) == colour;
  }
  if (!seen) {
    std::fill(px + k0, px + k1, 0u);
    return;
  }
  const int h = y1 - y0;
  if (oneColour) {
    // Each alpha's fraction looked up rather than divided out per pixel (the same values).
    static const std::array<float, 256> fraction = [] {
      std::array<float, 256> f{};
      for (int i = 0; i < 256; ++i) f[static_cast<std::size_t>(i)] = static_cast<float>(i) / 255.f;
      return f;
    }();
    std::vector<float> a(n);
    for (std::size_t k = 0; k < n; ++k) a[k] = fraction[px[k] >> 24];
    blurPlane(a.data(), t.width, h, sigma);
    const float r = static_cast<float>(colour >> 16 & 255), g = static_cast<float>(colour >> 8 & 255),
                bl = static_cast<float>(colour & 255);
    for (std::size_t k = k0; k < k1; ++k) px[k] = a[k] * 255.f < 0.5f ? 0u : pack(a[k] * 255.f, r, g, bl);
    return;
  }
  // Blurring premultiplied colour keeps transparent pixels from bleeding their
  // (meaningless) colour into the soft edge.
  std::vector<float> planes(n * 4);
  float* a = planes.data();
  float* r = a + n;
  float* g = r + n;
  float* b = g + n;
  for (std::size_t k = 0; k < n; ++k) {
    const std::uint32_t p = px[k];
    const float al = static_cast<float>(p >> 24) / 255.f;
    a[k] = al;
    r[k] = static_cast<float>(p >> 16 & 255) * al;
    g[k] = static_cast<float>(p >> 8 & 255) * al;
    b[k] = static_cast<float>(p & 255) * al;
  }
  for (float* plane : {a, r, g, b}) blurPlane(plane, t.width, h, sigma);
  for (std::size_t k = k0; k < k1; ++k) {
    if (a[k] * 255.f < 0.5f) {
      px[k] = 0;
      continue;
    }
    const float inv = 1.f / a[k];
    px[k] = pack(a[k] * 255.f, r[k] * inv, g[k] * inv, b[k] * inv);
  }
}

void Raster::draw(const Rows& t, int from, int to, const Painter& src, int dx, int dy, float alpha) {
  const float k = clamp01(alpha) / 255.f;
  if (!(k > 0.f) || from >= to) return;
  auto blend = [k](std::uint32_t& d, std::uint32_t s) {
    const float a = static_cast<float>(s >> 24) * k;
    blendOver(d, static_cast<float>(s >> 16 & 255) * a, static_cast<float>(s >> 8 & 255) * a,
              static_cast<float>(s & 255) * a, a);
  };
  std::vector<std::uint32_t> buf;
  if (src.scale_ != t.scale) {
    // Another scale: each pixel here takes the source pixel under its centre.
    const float toSrc = src.scale_ / t.scale;
    auto sourceY = [&](int y) { return (static_cast<float>(y) + 0.5f) * toSrc - static_cast<float>(dy) * src.scale_; };
    const int a = std::max(0, static_cast<int>(std::floor(sourceY(from))));
    const int b = std::min(src.height_, static_cast<int>(std::floor(sourceY(to - 1))) + 1);
    if (a >= b) return;
    const Rows s = src.render(a, b, buf);
    for (int y = from; y < to; ++y) {
      const float sy = sourceY(y);
      if (sy < 0 || sy >= static_cast<float>(src.height_)) continue;
      const std::uint32_t* in = s.row(static_cast<int>(sy));
      std::uint32_t* out = t.row(y);
      for (int x = 0; x < t.width; ++x) {
        const float sx = (static_cast<float>(x) + 0.5f) * toSrc - static_cast<float>(dx) * src.scale_;
        if (sx < 0 || sx >= static_cast<float>(src.width_)) continue;
        blend(out[x], in[static_cast<int>(sx)]);
      }
    }
    return;
  }
  if (t.scale != 1.f) {
    dx = static_cast<int>(std::lround(static_cast<float>(dx) * t.scale));
    dy = static_cast<int>(std::lround(static_cast<float>(dy) * t.scale));
  }
  const int x0 = std::max(0, dx), x1 = std::min(t.width, dx + src.width_);
  const int y0 = std::max(from, dy), y1 = std::min(to, dy + src.height_);
  if (x0 >= x1 || y0 >= y1) return;
  const Rows s = src.render(y0 - dy, y1 - dy, buf);
  for (int y = y0; y < y1; ++y) {
    const std::uint32_t* in = s.row(y - dy);
    std::uint32_t* out = t.row(y);
    for (int x = x0; x < x1; ++x) blend(out[x], in[x - dx]);
  }
}

}  // namespace painter_detail

using painter_detail::Raster;
using painter_detail::Rows;
using painter_detail::step;

void Painter::record(std::shared_ptr<const Op> op) { ops_.push_back(std::move(op)); }

Rows Painter::render(int from, int to, std::vector<std::uint32_t>& buf, bool whole) const {
  from = std::clamp(from, 0, height_);
  to = std::clamp(to, from, height_);
  // Each step paints the rows the steps after it read, so the rows to paint grow
  // going backwards, by each blur's margin.
  std::vector<std::pair<int, int>> wanted(ops_.size());
  int y0 = from, y1 = to;
  for (std::size_t k = ops_.size(); k-- > 0;) {
    wanted[k] = {y0, y1};
    if (const int r = ops_[k]->reach(); r > 0) {
      y0 = std::max(0, y0 - r);
      y1 = std::min(height_, y1 + r);
    }
  }
  const std::size_t w = static_cast<std::size_t>(width_);
  if (whole) {
    y0 = 0;
    y1 = height_;
    buf.resize(w * static_cast<std::size_t>(height_), 0u);
  } else if (pixels_.empty()) {
    buf.assign(w * static_cast<std::size_t>(y1 - y0), 0u);
  } else {
    buf.assign(pixels_.begin() + static_cast<std::ptrdiff_t>(w * static_cast<std::size_t>(y0)),
               pixels_.begin() + static_cast<std::ptrdiff_t>(w * static_cast<std::size_t>(y1)));
  }
  Rows rows{width_, height_, y0, y1, buf.data(), scale_};
  for (std::size_t k = 0; k < ops_.size(); ++k) ops_[k]->apply(rows, wanted[k].first, wanted[k].second);
  return rows;
}

void Painter::flush() const {
  const std::size_t n = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  if (ops_.empty() && pixels_.size() == n) return;
  std::vector<std::uint32_t> buf = std::move(pixels_);
  render(0, height_, buf, true);
  pixels_ = std::move(buf);
  ops_.clear();
}

const std::vector<std::uint32_t>& Painter::pixels() const {
  flush();
  return pixels_;
}

std::vector<std::uint32_t> Painter::takePixels() {
  flush();
  return std::move(pixels_);
}

std::vector<std::uint32_t> Painter::paintRows(int y0, int y1) const {
  y0 = std::clamp(y0, 0, height_);
  y1 = std::clamp(y1, y0, height_);
  std::vector<std::uint32_t> buf;
  const Rows rows = render(y0, y1, buf);
  if (rows.y0 == y0 && rows.y1 == y1) return buf;
  const std::size_t w = static_cast<std::size_t>(width_);
  return {buf.begin() + static_cast<std::ptrdiff_t>(w * static_cast<std::size_t>(y0 - rows.y0)),
          buf.begin() + static_cast<std::ptrdiff_t>(w * static_cast<std::size_t>(y1 - rows.y0))};
}

std::uint32_t Painter::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  flush();
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)];
}

Color Painter::colorAt(int x, int y) const { return unpack(pixel(x, y)); }

void Painter::clear(Color c) {
  // Nothing drawn before shows through.
  ops_.clear();
  pixels_.clear();
  if (c.a == 0 && c.r == 0 && c.g == 0 && c.b == 0) return;
  record(step(0, [p = pack(c)](Rows& t, int from, int to) { std::fill(t.row(from), t.row(to), p); }));
}

void Painter::fill(Shape s, const Paint& paint, float opacity) {
  record(step(0, [s = std::move(s), paint, opacity](Rows& t, int from, int to) {
    Raster::fill(t, from, to, s, paint, opacity);
  }));
}

void Painter::styled(Shape s, const Paint& fillPaint, Color outline, float outlineWidth, bool shadow) {
  record(step(0, [s = std::move(s), fillPaint, outline, outlineWidth, shadow, style = style_](Rows& t, int from,
                                                                                               int to) {
    Raster::styled(t, from, to, s, fillPaint, outline, outlineWidth, shadow, style);
  }));
}

void Painter::fillRect(float x, float y, float w, float h, const Paint& paint) {
  fill(roundedRectShape(len(x), len(y), len(w), len(h), 0), paint);
}

void Painter::fillRoundedRect(float x, float y, float w, float h, float radius,
                              const Paint& paint) {
  fill(roundedRectShape(len(x), len(y), len(w), len(h), len(radius)), paint);
}

void Painter::fillCircle(float cx, float cy, float r, const Paint& paint) {
  fill(circleShape(len(cx), len(cy), len(r)), paint);
}

void Painter::fillEllipse(float cx, float cy, float rx, float ry, const Paint& paint) {
  fill(ellipseShape(len(cx), len(cy), len(rx), len(ry)), paint);
}

void Painter::fillPolygon(const std::vector<Vec2>& points, const Paint& paint, FillRule rule,
                          float rounding) {
  fill(polygonShape(scaled(points, scale_), rule, len(rounding)), paint);
}

void Painter::fillCapsule(Vec2 a, Vec2 b, float radius, const Paint& paint) {
  fill(capsuleShape(at(a), at(b), len(radius)), paint);
}

// Strokes thinner than a pixel are drawn a pixel wide and faded instead, since
// the distance ramp would otherwise overstate their coverage.
void Painter::line(Vec2 a, Vec2 b, float width, const Paint& paint) {
  const float w = sane(len(width), 0.f, 1e6f);
  fill(capsuleShape(at(a), at(b), std::max(w, 1.f) * 0.5f), paint, std::min(w, 1.f));
}

void Painter::ring(float cx, float cy, float r, float width, const Paint& paint) {
  const float w = sane(len(width), 0.f, 1e6f);
  fill(ringShape(len(cx), len(cy), len(r), std::max(w, 1.f)), paint, std::min(w, 1.f));
}

void Painter::arc(float cx, float cy, float r, float width, float fromDegrees, float toDegrees,
                  const Paint& paint) {
  float sweep = toDegrees - fromDegrees;
  if (std::abs(sweep) >= 360.f) {
    ring(cx, cy, r, width, paint);
    return;
  }
  if (sweep < 0) {
    fromDegrees = toDegrees;
    sweep = -sweep;
  }
  const float w = sane(len(width), 0.f, 1e6f);
  fill(arcShape(len(cx), len(cy), len(r), std::max(w, 1.f), (fromDegrees + sweep * 0.5f) * kDegToRad,
                sweep * 0.5f * kDegToRad),
       paint, std::min(w, 1.f));
}

void Painter::fillStar(float cx, float cy, float rOuter, float rInner, int points,
                       const Paint& paint, float rotationDegrees) {
  fillPolygon(starPoints(cx, cy, rOuter, rInner, points, rotationDegrees), paint);
}

void Painter::roundedRectStyled(float x, float y, float w, float h, float radius,
                                const Paint& fillPaint, Color outline, float outlineWidth,
                                bool shadow) {
  styled(roundedRectShape(len(x), len(y), len(w), len(h), len(radius)), fillPaint, outline, outlineWidth,
         shadow);
}

void Painter::circleStyled(float cx, float cy, float r, const Paint& fillPaint, Color outline,
                           float outlineWidth, bool shadow) {
  styled(circleShape(len(cx), len(cy), len(r)), fillPaint, outline, outlineWidth, shadow);
}

void Painter::ellipseStyled(float cx, float cy, float rx, float ry, const Paint& fillPaint,
                            Color outline, float outlineWidth, bool shadow) {
  styled(ellipseShape(len(cx), len(cy), len(rx), len(ry)), fillPaint, outline, outlineWidth, shadow);
}

void Painter::polygonStyled(const std::vector<Vec2>& points, const Paint& fillPaint, Color outline,
                            float outlineWidth, bool shadow, float rounding) {
  styled(polygonShape(scaled(points, scale_), FillRule::NonZero, len(rounding)), fillPaint, outline,
         outlineWidth, shadow);
}

void Painter::capsuleStyled(Vec2 a, Vec2 b, float radius, const Paint& fillPaint, Color outline,
                            float outlineWidth, bool shadow) {
  styled(capsuleShape(at(a), at(b), len(radius)), fillPaint, outline, outlineWidth, shadow);
}

void Painter::blur(float radius) {
  const float sigma = blurSigma(len(radius));
  if (sigma < 0.3f || width_ == 0 || height_ == 0) return;
  record(step(blurReach(sigma), [sigma](Rows& t, int from, int to) { Raster::blur(t, from, to, sigma); }));
}

void Painter::draw(const Painter& src, int dx, int dy, float alpha) {
  if (!(clamp01(alpha) > 0.f) || src.width_ == 0 || src.height_ == 0) return;
  record(step(0, [src, dx, dy, alpha](Rows& t, int from, int to) { Raster::draw(t, from, to, src, dx, dy, alpha); }));
}

}  // namespace eng
