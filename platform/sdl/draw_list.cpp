#include "platform/sdl/draw_list.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

// FNV-1a over the fields, never over a struct's padding.
struct Hash {
  std::uint64_t h = 1469598103934665603ull;
  template <class T>
  void add(const T& v) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
  }
};

// A texture's number, given the first time a list draws it and kept in its user data:
// SDL clears that for every texture it makes, so a texture at a freed one's address gets
// a new number.
std::uintptr_t serialOf(SDL_Texture* texture) {
  static std::atomic<std::uintptr_t> last{0};
  if (void* kept = SDL_GetTextureUserData(texture)) return reinterpret_cast<std::uintptr_t>(kept);
  const std::uintptr_t serial = ++last;
  SDL_SetTextureUserData(texture, reinterpret_cast<void*>(serial));
  return serial;
}

}  // namespace

DrawList::Command DrawList::coloured(Kind kind, Color c, SDL_BlendMode blend) {
  Command out{};
  out.kind = kind;
  out.r = c.r;
  out.g = c.g;
  out.b = c.b;
  out.a = c.a;
  out.blend = blend;
  return out;
}

void DrawList::clip(const SDL_Rect* rect) {
  Command c{};
  c.kind = rect ? Kind::Clip : Kind::NoClip;
  if (rect) c.rect = *rect;
  commands_.push_back(c);
}

void DrawList::fill(const SDL_Rect& rect, Color color, SDL_BlendMode blend) {
  Command c = coloured(Kind::Fill, color, blend);
  c.rect = rect;
  c.reach = rect;
  commands_.push_back(c);
}

void DrawList::copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, Color mod, SDL_BlendMode blend,
                    double angle, SDL_RendererFlip flip) {
  Command c = coloured(src ? Kind::Copy : Kind::CopyWhole, mod, blend);
  c.texture = texture;
  c.serial = texture ? serialOf(texture) : 0;
  if (src) c.rect = *src;
  c.dst = dst;
  c.angle = angle;
  c.flip = flip;
  int w = src ? src->w : 0, h = src ? src->h : 0;
  if (!src && texture) SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  // Software copies one to one when the destination's whole-pixel size is the source's.
  const bool oneToOne = static_cast<int>(dst.w) == w && static_cast<int>(dst.h) == h;
  c.drawnWhole = angle != 0 || flip != SDL_FLIP_NONE || !oneToOne;
  float x0 = dst.x, y0 = dst.y, x1 = dst.x + dst.w, y1 = dst.y + dst.h;
  if (angle != 0) {
    // Turned about its centre: within the circle through its corners.
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, radius = 0.5f * std::hypot(dst.w, dst.h);
    x0 = cx - radius;
    x1 = cx + radius;
    y0 = cy - radius;
    y1 = cy + radius;
  }
  const int l = static_cast<int>(std::floor(x0)) - 1, t = static_cast<int>(std::floor(y0)) - 1;
  c.reach = {l, t, static_cast<int>(std::ceil(x1)) + 1 - l, static_cast<int>(std::ceil(y1)) + 1 - t};
  commands_.push_back(c);
}

bool DrawList::same(const Command& a, const Command& b) {
  return a.kind == b.kind && a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a && a.blend == b.blend &&
         a.flip == b.flip && a.serial == b.serial && a.rect.x == b.rect.x && a.rect.y == b.rect.y &&
         a.rect.w == b.rect.w && a.rect.h == b.rect.h && a.dst.x == b.dst.x && a.dst.y == b.dst.y &&
         a.dst.w == b.dst.w && a.dst.h == b.dst.h && a.angle == b.angle;
}

namespace {

bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool inside(const SDL_Rect& a, const SDL_Rect& outer) {
  return a.x >= outer.x && a.y >= outer.y && a.x + a.w <= outer.x + outer.w && a.y + a.h <= outer.y + outer.h;
}

SDL_Rect unionOf(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u;
  SDL_UnionRect(&a, &b, &u);
  return u;
}

long areaOf(const SDL_Rect& a) { return static_cast<long>(a.w) * a.h; }

// Merges rectangles that overlap or touch until none do.
void mergeTouching(std::vector<SDL_Rect>& rects) {
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        const SDL_Rect grown{rects[i].x - 1, rects[i].y - 1, rects[i].w + 2, rects[i].h + 2};
        if (!overlap(grown, rects[j])) continue;
        rects[i] = unionOf(rects[i], rects[j]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
        break;
      }
  }
}

}  // namespace

DrawList::Damage DrawList::changedSince(const DrawList& shown, int width, int height) const {
  // Beyond this many rectangles, each more is one more pass over the list and one more
  // piece for the window system; beyond this share of the output, one pass over it all
  // costs about the same.
  constexpr std::size_t kMostRects = 12;
  constexpr double kMostShare = 0.6;
  Damage d;
  const SDL_Rect output{0, 0, width, height};
  const std::vector<Command>& now = commands_;
  const std::vector<Command>& before = shown.commands_;
  // Pairs commands in order: the common start, the common end, and what lies between
  // taken one for one. A pixel no unpaired or changed command touches is drawn by the
  // same commands in the same order in both frames.
  std::size_t head = 0;
  while (head < now.size() && head < before.size() && same(now[head], before[head])) ++head;
  std::size_t tail = 0;
  while (tail < now.size() - head && tail < before.size() - head &&
         same(now[now.size() - 1 - tail], before[before.size() - 1 - tail]))
    ++tail;
  std::vector<SDL_Rect> rects;
  auto add = [&](const Command& c) {
    SDL_Rect r;
    if (SDL_IntersectRect(&c.reach, &output, &r)) rects.push_back(r);
  };
  const std::size_t nowMiddle = now.size() - head - tail, beforeMiddle = before.size() - head - tail;
  for (std::size_t k = 0; k < std::max(nowMiddle, beforeMiddle); ++k) {
    const Command* a = k < nowMiddle ? &now[head + k] : nullptr;
    const Command* b = k < beforeMiddle ? &before[head + k] : nullptr;
    if (a && b && same(*a, *b)) continue;
    for (const Command* c : {a, b}) {
      if (!c) continue;
      if (c->kind == Kind::Clip || c->kind == Kind::NoClip) return d;
      add(*c);
    }
  }
  // A copy drawn only whole that reaches into a changed part is drawn again whole, and
  // what it covers with it.
  for (std::size_t round = 0;; ++round) {
    mergeTouching(rects);
    if (round > now.size()) return d;
    bool grown = false;
    for (const Command& c : now) {
      if (c.kind == Kind::Clip || c.kind == Kind::NoClip || !c.drawnWhole) continue;
      SDL_Rect reach;
      if (!SDL_IntersectRect(&c.reach, &output, &reach)) continue;
      for (const SDL_Rect& r : rects)
        if (overlap(reach, r) && !inside(reach, r)) {
          rects.push_back(reach);
          grown = true;
          break;
        }
      if (grown) break;
    }
    if (!grown) break;
  }
  // Too many pieces: the pair that grows least when joined is joined.
  while (rects.size() > kMostRects) {
    std::size_t bi = 0, bj = 1;
    long best = -1;
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        const long cost = areaOf(unionOf(rects[i], rects[j])) - areaOf(rects[i]) - areaOf(rects[j]);
        if (best < 0 || cost < best) {
          best = cost;
          bi = i;
          bj = j;
        }
      }
    rects[bi] = unionOf(rects[bi], rects[bj]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    mergeTouching(rects);
  }
  long pixels = 0;
  for (const SDL_Rect& r : rects) pixels += areaOf(r);
  if (static_cast<double>(pixels) > kMostShare * static_cast<double>(areaOf(output))) return d;
  d.whole = false;
  d.rects = std::move(rects);
  d.pixels = pixels;
  return d;
}

std::uint64_t DrawList::signature(std::uint64_t salt) const {
  Hash h;
  h.add(salt);
  h.add(commands_.size());
  for (const Command& c : commands_) {
    h.add(c.kind);
    h.add(c.r);
    h.add(c.g);
    h.add(c.b);
    h.add(c.a);
    h.add(c.blend);
    h.add(c.flip);
    h.add(c.texture);
    h.add(c.serial);
    h.add(c.rect.x);
    h.add(c.rect.y);
    h.add(c.rect.w);
    h.add(c.rect.h);
    h.add(c.dst.x);
    h.add(c.dst.y);
    h.add(c.dst.w);
    h.add(c.dst.h);
    h.add(c.angle);
  }
  return h.h;
}

void DrawList::draw(SDL_Renderer* r, const Command& c) {
  switch (c.kind) {
    case Kind::NoClip:
      SDL_RenderSetClipRect(r, nullptr);
      break;
    case Kind::Clip:
      SDL_RenderSetClipRect(r, &c.rect);
      break;
    case Kind::Fill:
      SDL_SetRenderDrawBlendMode(r, c.blend);
      SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
      SDL_RenderFillRect(r, &c.rect);
      break;
    case Kind::Copy:
    case Kind::CopyWhole: {
      SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(c.texture, c.a);
      SDL_SetTextureBlendMode(c.texture, c.blend);
      const SDL_Rect* src = c.kind == Kind::Copy ? &c.rect : nullptr;
      if (c.angle == 0 && c.flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(r, c.texture, src, &c.dst);
      else
        SDL_RenderCopyExF(r, c.texture, src, &c.dst, c.angle, nullptr, c.flip);
      break;
    }
  }
}

void DrawList::submit(SDL_Renderer* r) const {
  for (const Command& c : commands_) draw(r, c);
}

void DrawList::submitWithin(SDL_Renderer* r, const std::vector<SDL_Rect>& rects) const {
  for (const SDL_Rect& area : rects) {
    // The list's own clips are narrowed to the area; one that leaves nothing of it skips
    // the commands under it (an empty clip would be no clip at all to SDL).
    SDL_RenderSetClipRect(r, &area);
    bool open = true;
    for (const Command& c : commands_) {
      switch (c.kind) {
        case Kind::NoClip:
          SDL_RenderSetClipRect(r, &area);
          open = true;
          break;
        case Kind::Clip: {
          SDL_Rect narrowed;
          open = SDL_IntersectRect(&c.rect, &area, &narrowed) == SDL_TRUE;
          if (open) SDL_RenderSetClipRect(r, &narrowed);
          break;
        }
        default:
          if (open && overlap(c.reach, area)) draw(r, c);
          break;
      }
    }
  }
  SDL_RenderSetClipRect(r, nullptr);
}

}  // namespace eng
