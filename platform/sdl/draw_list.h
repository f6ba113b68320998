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

  // Where this list's frame differs from the one `shown` drew, on an output of `width` x
  // `height` pixels: a few rectangles (within the output, not overlapping) outside which
  // both draw the same pixels, or `whole` when redrawing everything is as cheap or the
  // lists cannot be compared (a clip changed). A frame drawn over the last one within
  // those rectangles (submitWithin) is then the frame this list draws.
  struct Damage {
    bool whole = true;
    std::vector<SDL_Rect> rects;
    long pixels = 0;
  };
  Damage changedSince(const DrawList& shown, int width, int height) const;
  // Draws the list within those rectangles only; the output keeps its pixels elsewhere.
  void submitWithin(SDL_Renderer* renderer, const std::vector<SDL_Rect>& rects) const;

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
    // The output pixels it may touch (with a pixel to spare for rounding), and whether it
    // is scaled, turned or mirrored: software does those through steps a clip would
    // change, so such a copy is only ever drawn whole.
    SDL_Rect reach;
    bool drawnWhole;
  };
  static Command coloured(Kind kind, Color c, SDL_BlendMode blend);
  static bool same(const Command& a, const Command& b);
  static void draw(SDL_Renderer* r, const Command& c);

  std::vector<Command> commands_;
};

}  // namespace eng
