#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/display.h"
#include "platform/render/look.h"
#include "platform/render/renderer.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/look_textures.h"

namespace eng {

class RenderTarget;
class Sprite;
class TextTextures;

// The size each label's text was fitted to its rect at, by what decides it (the text, its
// weight, the size it starts from, its configured and smallest sizes, the room across and
// down): fitting renders the text at every size it tries, so without this the sizes too
// large would be asked for, and kept, every frame.
struct FitSizes {
  struct Key {
    std::string text;
    bool bold;
    int start, configured, smallest;
    float room, tall;
    // Spelled out: not every standard library has a <=> for std::string yet.
    bool operator<(const Key& o) const {
      return std::tie(text, bold, start, configured, smallest, room, tall) <
             std::tie(o.text, o.bold, o.start, o.configured, o.smallest, o.room, o.tall);
    }
  };
  static constexpr std::size_t kMost = 512;
  std::map<Key, int> sizes;
};

// The renderer's frames drawn with SDL: the world through the main camera, then the
// interface on the 1080x1920 canvas, letterboxed into a window or an offscreen surface.
// Looks are painted into textures once (LookTextures), text rendered once per (text,
// size) (TextTextures), and a frame is written down as a draw list first, so one equal
// to the frame on show is neither drawn nor shown again.
class SdlDisplay final : public Display {
 public:
  explicit SdlDisplay(Renderer& renderer);
  ~SdlDisplay() override;

  bool openOffscreen(int width, int height) override;
  bool openWindow(const std::string& title, RendererSetting setting) override;
  bool open() const override;
  bool isWindow() const override;
  int refreshRate() const override;
  void rememberWindowSize() const override;
  bool renderFrame(float interpolation) override;
  void invalidate() override { shownValid_ = false; }
  std::uint64_t framesPresented() const override { return framesPresented_; }
  std::uint64_t stillFrames() const override { return stillFrames_; }
  std::size_t textsHeld() const override;
  bool saveScreenshot(const std::string& pngPath) override;
  Color pixelAt(int x, int y) const override;
  std::vector<Color> pixels() const override;
  void releaseTextures() override;
  PixelRect canvasArea() const override;
  Vec2 windowToPixels(Vec2 windowPoint) const override;
  Vec2 windowSize() const override;
  void setWindowIcon(const Pixels& icon) override;
  void paintBeside() override;
  void paintInSlices(const SliceBudget& budget) override;

 private:
  struct DrawnSprite {
    Sprite* sprite;
    Vec3 position;
  };
  struct Placed;  // a sprite with the texture it draws with

  void fitTexturesToTarget();
  void draw(float interpolation);
  // draw() with every text of the frame rendered, whatever the frame's text budget.
  void drawWithAllText(float interpolation);
  // Draws `drawing_`'s world: this display's renderer's, or the one's whose picture it shows.
  void drawWorld(float interpolation, const PixelRect& area);
  bool place(const Sprite& s, Vec3 position, Vec2 pixelsPerUnit, Placed& placed);
  template <class F>
  static void forEachCopy(const Placed& p, Vec2 viewTopLeft, Vec2 pixelsPerUnit, const PixelRect& area, F&& f);
  // Whether the sprite's rectangle covers the view and it is drawn upright and untinted: it
  // covers the view if its picture turns out to be opaque.
  static bool mayCover(const Sprite& s, Vec3 position, Vec2 viewTopLeft, Vec2 pixelsPerUnit, const PixelRect& area);
  static bool coversArea(const Placed& p, Vec2 viewTopLeft, Vec2 pixelsPerUnit, const PixelRect& area);
  void drawPlaced(const Placed& p, Vec2 viewTopLeft, Vec2 pixelsPerUnit, const PixelRect& area);
  void fillBars(const PixelRect& area, Color color);
  void fillBarsWith(Color color, const PixelRect& area);
  void mirrorIntoBars(const Placed& backdrop, Vec2 viewTopLeft, Vec2 pixelsPerUnit, const PixelRect& area);
  void mirrorCopyIntoBars(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_RendererFlip flip,
                          Color tint, const SDL_Rect& view, SDL_BlendMode blend = SDL_BLENDMODE_NONE);
  void drawUi(const PixelRect& area);
  // An interface image's texture over dst, a squeezed one stretched back (see LookTextures).
  void drawImage(const LookTextures::Texture& t, const SDL_FRect& dst, Color mod, SDL_BlendMode blend);
  void drawFocusRing(const std::vector<Renderer::UiNode>& ui, const PixelRect& area);
  // Has what the scene may show next painted beside, ahead of need.
  void prefetch();
  // Painted in slices: paints queued pictures for this frame's share of the budget (with
  // `least`, for the least a slice paints at any rate).
  void paintSlice(bool held, bool least);
  // Has what the active scene shows painted beside at the sizes a first frame drawn into
  // an output of that size asks for, the largest first; makes no texture (there need
  // not be an SDL renderer yet).
  void paintShownAhead(Vec2 output);

  Renderer& renderer_;
  Renderer* drawing_ = &renderer_;  // whose world and interface the draw calls draw
  // Declared before the textures so that it goes after them: they belong to its SDL renderer.
  std::unique_ptr<RenderTarget> target_;
  std::unique_ptr<LookTextures> looks_;
  std::unique_ptr<TextTextures> texts_;
  float lastInterpolation_ = 1;
  std::uint64_t framesDrawn_ = 0;
  DrawList list_;
  std::uint64_t shown_ = 0;  // the signature of the frame on show
  bool shownValid_ = false;
  std::uint64_t framesPresented_ = 0;
  bool waiting_ = false;  // the frame drawn lacks pictures still being painted
  std::uint64_t stillFrames_ = 0;
  bool aheadDone_ = false;  // the last pass painting ahead found nothing left to do
  int framesHeld_ = 0;
  SliceBudget slices_{};  // painted in slices
  // From a window's opening until every picture of its first screen is in: frames are
  // shown without waiting for the pictures still being painted (a look with a stand-in
  // colour fills its place meanwhile), and each one that arrives after the first frame
  // fades in over some frames. The frame each began fading in at, by texture.
  bool revealing_ = false;
  bool revealPainted_ = false;  // every picture is in, some may still be fading
  std::uint64_t revealFrame_ = 0;
  std::unordered_map<const SDL_Texture*, std::uint64_t> revealStarts_;
  // The alpha (of 255) a texture is drawn with now: below 255 while it fades in.
  unsigned char revealAlpha(const SDL_Texture* texture);
  bool revealFaded() const;
  // New text a frame may render before it waits for the next (zero: all of it).
  std::chrono::microseconds textBudget_{0};
  Vec2 lastPerUnit_{0, 0};
  std::pair<Vec2, Vec2> lastView_{};  // the world view's top-left corner and size
  std::map<std::pair<int, int>, LookPtr> ringLooks_;  // by size on the canvas
  FitSizes fits_;

  // Scratch reused every frame.
  std::vector<DrawnSprite> drawn_;
  std::vector<Placed> placed_;
  // The sprites the last frame did not draw, under one that covers the whole view (by
  // serial, sorted): not painted ahead while they stay under it.
  std::vector<std::uint64_t> hiddenUnder_;
  // Each label's text (hashed) as the last pass painting ahead found it: a text that
  // changed since is not rendered ahead, since it would change again before it shows (a
  // height under a hidden panel), and is left to the frame that shows it.
  std::unordered_map<const Label*, std::size_t> aheadTexts_, aheadTextsNow_;
  // The list of the frame on show, which the next one is compared with.
  DrawList shownList_;
  int shownWidth_ = 0, shownHeight_ = 0;
  bool changesOnly_ = false;  // software: a frame draws only what changed since the one on show
};

std::unique_ptr<Display> makeSdlDisplay(Renderer& renderer);

}  // namespace eng
