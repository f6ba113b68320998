#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/render/look.h"
#include "platform/render/resample.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

// The textures looks were painted into, one per (look, frame), painted on first use.
//
// A software renderer stretches a texture pixel by pixel every time it is drawn at
// another size, so for such a target each look is also kept resampled to the sizes it
// is drawn at, to be copied one to one; the painted pixels stay in memory to resample
// from, and the painted texture itself is only made if something needs it.
class LookTextures {
 public:
  struct Texture {
    SDL_Texture* sdl = nullptr;
    int width = 0, height = 0;
    bool opaque = false;  // no pixel lets anything behind it show
  };

  LookTextures() = default;
  ~LookTextures();
  LookTextures(const LookTextures&) = delete;
  LookTextures& operator=(const LookTextures&) = delete;

  // Whether sized() resamples; textures made before are dropped.
  void keepExactSizes(bool on);
  bool keepsExactSizes() const { return exact_; }

  // Empty when the look cannot be painted (no size) or the texture was refused.
  Texture get(SDL_Renderer* renderer, const LookPtr& look, const std::string& frame);
  // The look resampled to width x height, flipped left to right when mirrored. A tiled
  // one is resampled as repeating and carries one more column and row, wrapped around
  // from the first, so that a piece may start anywhere and still be copied whole at
  // its rounded size. Empty when not keeping exact sizes, when the size is too large,
  // or when the look keeps being asked for new sizes (an animated size): then draw
  // get()'s texture scaled.
  Texture sized(SDL_Renderer* renderer, const LookPtr& look, const std::string& frame, int width, int height,
                bool mirrored, bool tiled);
  // Paints the pixels of these (look, frame) pairs now, not yet painted ones only, on up
  // to `helpers` other threads, biggest first, while this thread does `meanwhile` and
  // then helps: a screen's first frame then waits for its largest look rather than for
  // all of them one after another. Looks paint into painters of their own, so they may
  // paint side by side; `meanwhile` must leave these textures alone.
  void paintAhead(const std::vector<std::pair<LookPtr, std::string>>& wanted, int helpers,
                  const std::function<void()>& meanwhile = {});
  // Once a frame, after drawing.
  void endFrame() { ++frame_; }
  // Frees the textures of looks nothing else holds any more, as no one can draw them
  // again, and the sized copies not drawn since the last call.
  void dropOrphans();
  void clear();
  // Drops every texture (they belong to one SDL renderer) but keeps painted pixels, so a
  // new target draws without painting again what it can.
  void dropTextures();

  // Textures made so far: a new one may reuse a freed one's address.
  std::uint64_t made() const { return made_; }

  // Sized copies held, for checking that they stay bounded.
  std::size_t sizedCount() const;

 private:
  struct Sized {
    int width, height;
    bool mirrored, tiled;
    Texture texture;
    std::uint64_t lastUsed;
  };
  struct Frame {
    Pixels pixels;  // kept only while keeping exact sizes
    bool painted = false;
    Texture texture;
    bool textureMade = false;
    std::vector<Sized> sized;
    int sizedMade = 0;  // since the last sweep
  };
  struct Painted {
    LookPtr look;  // held so that no other look can take its address while cached
    std::map<std::string, Frame, std::less<>> frames;
  };

  Frame& frameOf(const LookPtr& look, const std::string& frame);

  std::map<const Look*, Painted> looks_;
  bool exact_ = false;
  std::uint64_t frame_ = 0;
  std::uint64_t lastSweep_ = 0;
  std::uint64_t made_ = 0;
};

}  // namespace eng
