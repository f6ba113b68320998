#include "platform/sdl/draw_list.h"

#include <atomic>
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
  commands_.push_back(c);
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

void DrawList::submit(SDL_Renderer* r) const {
  for (const Command& c : commands_) {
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
}

}  // namespace eng
