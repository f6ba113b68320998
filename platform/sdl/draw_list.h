#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/core/vec.h"

namespace eng {

// One frame's drawing, written down before any of it is done. Its signature tells a
// frame that shows exactly what the last one showed, which need not be drawn or shown
// again: menus and panels stand still most of the time, and on a software renderer
// every shown frame is a pass over every pixel of the window.
class DrawList {
 public:
  void clear() { commands_.clear(); }
  void clip(const SDL_Rect* rect);
  void fill(const SDL_Rect& rect, Color color, SDL_BlendMode blend = SDL_BLENDMODE_NONE);
  // `src` null: the whole texture. `mod` is the colour and alpha the texture is tinted by.
  void copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, Color mod, SDL_BlendMode blend,
            double angle = 0, SDL_RendererFlip flip = SDL_FLIP_NONE);

  // Equal for two lists that draw the same; `salt` adds what the list cannot see (the
  // output size). A texture counts by the one it is, not by its address: one made where
  // a freed one was is another texture, while textures made for other frames (painted
  // ahead of a screen) change nothing.
  std::uint64_t signature(std::uint64_t salt) const;
  void submit(SDL_Renderer* renderer) const;

 private:
  enum class Kind : std::uint8_t { NoClip, Clip, Fill, Copy, CopyWhole };
  struct Command {
    Kind kind;
    std::uint8_t r, g, b, a;
    SDL_BlendMode blend;
    SDL_RendererFlip flip;
    SDL_Texture* texture;
    std::uintptr_t serial;  // the texture's own number (see signature)
    SDL_Rect rect;  // clip, fill or copy source
    SDL_FRect dst;
    double angle;
  };
  static Command coloured(Kind kind, Color c, SDL_BlendMode blend);

  std::vector<Command> commands_;
};

}  // namespace eng
