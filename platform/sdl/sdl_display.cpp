#include "platform/sdl/sdl_display.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/memory.h"
#include "platform/core/scene.h"
#include "platform/core/threads.h"
#include "platform/physics/physics.h"
#include "platform/render/animation_flags.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/focus_ring_look.h"
#include "platform/render/sprite.h"
#include "platform/render/ui.h"
#include "platform/render/window_size.h"
#include "platform/sdl/gl_probe.h"
#include "platform/sdl/look_textures.h"
#include "platform/sdl/render_target.h"
#include "platform/sdl/text_textures.h"

namespace eng {

namespace {

constexpr Color kLetterbox{14, 16, 24, 255};
constexpr Color kNoCamera{40, 44, 56, 255};
constexpr float kPressedShade = 0.78f;
constexpr float kFitRoom = 0.94f;  // of a fitting label's width, the rest split between its ends
constexpr int kFitSmallest = 6;     // px: a label shrinks no further
// Looks nobody holds are freed now and then rather than every frame.
constexpr std::uint64_t kOrphanSweepFrames = 120;
// A tiled sprite is drawn one texture repeat at a time; this bounds the copies.
constexpr int kMaxTileCells = 4096;
// Pictures are painted beside the game on this many worker threads in a window.
constexpr int kPaintWorkers = 2;
// A frame waiting for its pictures keeps the one on show at most this many frames, then
// shows what it has.
constexpr int kMostFramesHeld = 30;
// Every so many frames, when the painters are idle, what the scene may show next (its
// hidden panels and objects, the sprites just beyond the view) is painted ahead.
constexpr std::uint64_t kPrefetchFrames = 10;
constexpr long kPrefetchUploadPixels = 256 * 1024;
constexpr std::chrono::microseconds kPrefetchText{3000};
// Painted beside, a frame renders new text for about this long, then keeps the frame on
// show and goes on next frame.
constexpr std::chrono::microseconds kFrameText{5000};
// A picture of a window's first screen that arrives after the first frame fades in over
// this many frames (at 60 a second, about a seventh of a second).
constexpr std::uint64_t kRevealFrames = 8;
constexpr std::uint64_t kShownAtOnce = ~std::uint64_t{0};
// Where there are no threads, pictures are painted between frames on this one: at least
// 4 ms a frame, and on until the frame's own work reaches 10 ms (13 ms when it keeps the
// frame on show, with nothing new to draw), leaving the rest of a 60 Hz display's frame to
// the sound and the browser.
constexpr SliceBudget kSliceBudget{std::chrono::microseconds{4000}, std::chrono::microseconds{10000},
                                   std::chrono::microseconds{13000}};
// Painted in slices, a frame waiting for its pictures keeps the one on show at most this many
// frames: the slices paint about as much in that time as the painters beside a window do in
// their 30.
constexpr int kMostFramesHeldInSlices = 60;

Color shaded(Color c, float shade) {
  auto ch = [shade](unsigned char v) { return static_cast<unsigned char>(std::lround(v * shade)); };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// A colour as a texture of it looks under that colour and alpha modulation.
Color modulated(Color c, Color mod) {
  auto times = [](unsigned char a, unsigned char b) { return static_cast<unsigned char>((a * b + 127) / 255); };
  return {times(c.r, mod.r), times(c.g, mod.g), times(c.b, mod.b), times(c.a, mod.a)};
}

// Blending an opaque texture changes nothing, but a software renderer does it pixel by pixel.
SDL_BlendMode blendFor(const LookTextures::Texture& t, Color tint) {
  return t.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

// Rounding both edges, rather than the corner and the size, keeps neighbours seamless.
SDL_FRect snapped(float left, float top, float right, float bottom) {
  const float l = std::round(left), t = std::round(top);
  return {l, t, std::round(right) - l, std::round(bottom) - t};
}

// How large a look is shown at w x h pixels on screen, per pixel of its own size.
float shownScale(const Look& look, float w, float h) {
  const Vec2 own = look.pixelSize();
  if (own.x < 0.5f || own.y < 0.5f) return 1;
  return std::max(w / own.x, h / own.y);
}

// A picture's whole-pixel side for a length on the canvas drawn at `scale`.
int imagePixels(float length, float scale) {
  return static_cast<int>(std::clamp(std::lround(length * scale), 0L, 1L << 20));
}

SDL_Rect snappedInt(const PixelRect& a) {
  const SDL_FRect f = snapped(a.x, a.y, a.x + a.w, a.y + a.h);
  return {static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w), static_cast<int>(f.h)};
}

// One whole-repeat piece of a span of repeating texture coordinate: where it lies in the
// span (from, to; in repeats from the span's start) and which part of the texture it
// shows (u0, u1; 0..1).
struct Piece {
  float from, to, u0, u1;
};

template <class F>
void forEachPiece(float start, float length, F&& f) {
  start -= std::floor(start);
  float t = start;
  const float end = start + length;
  for (float k = 0; t < end - 1e-5f; k += 1) {
    const float next = std::min(k + 1, end);
    f(Piece{t - start, next - start, t - k, next - k});
    t = next;
  }
}

// The text a label is drawn with in its rect (`rect` target pixels, unpressed): at its
// size grown by `grow` where that still fits, a fitting label shrunk on below its size until
// it fits. Empty while the text waits for a later frame.
struct FittedText {
  TextTextures::Text text;
  int px = 0;
};

// The size found is remembered in `fits`, so the larger sizes tried on the way are rendered
// once and then let go (the text cache drops what is not asked for) rather than asked for
// again every frame and kept.
FittedText fitText(TextTextures& texts, SDL_Renderer* r, const Label& label, Vec2 rect, float scale, float grow,
                   FitSizes& fits) {
  const int configured = static_cast<int>(std::lround(label.fontSize * scale));
  int px = static_cast<int>(std::lround(label.fontSize * scale * grow));
  const float room = rect.x * kFitRoom, tall = rect.y;
  // Grown text gives back what does not fit, down to the configured size; a fitting
  // label shrinks on below that until it fits.
  const int floor = label.fit ? kFitSmallest : std::min(px, configured);
  FitSizes::Key key{label.text, label.bold, px, configured, floor, room, tall};
  if (const auto known = fits.sizes.find(key); known != fits.sizes.end()) {
    const TextTextures::Text text = texts.get(r, label.text, known->second, label.bold, label.align, label.color);
    if (!text.texture) return {};
    return {text, known->second};
  }
  TextTextures::Text text = texts.get(r, label.text, px, label.bold, label.align, label.color);
  if (!text.texture) return {};
  const auto tooBig = [&] { return text.width > room || (px > configured && text.height > tall); };
  // Text width is close to proportional to the font size; a second step catches
  // the rounding of glyph advances.
  bool found = true;
  for (int step = 0; step < 3 && tooBig() && px > floor; ++step) {
    const float byWidth = text.width > room ? px * room / text.width : static_cast<float>(px);
    const float byHeight = px > configured && text.height > tall ? px * tall / text.height : static_cast<float>(px);
    px = std::max(floor, std::min(px - 1, static_cast<int>(std::min(byWidth, byHeight))));
    TextTextures::Text smaller = texts.get(r, label.text, px, label.bold, label.align, label.color);
    if (!smaller.texture) {
      found = false;  // left for a later frame: not remembered
      break;
    }
    text = smaller;
  }
  if (found) {
    // Changing text (a score, a countdown) leaves a trail of keys: the memory is bounded.
    if (fits.sizes.size() >= FitSizes::kMost) fits.sizes.clear();
    fits.sizes.emplace(std::move(key), px);
  }
  return {text, px};
}

}  // namespace

bool SdlDisplay::openWindow(const std::string& title, RendererSetting setting) {
  releaseTextures();
  // A broken driver may hang its probe; waiting longer than this would look like a hang.
  constexpr double kProbeSeconds = 3;
  const std::string& dataDir = renderer_.engine().dataDir();
  GlDescription gl;
  std::optional<RendererChoice> choice;
  if (setting != RendererSetting::Auto) {
    choice = chooseRenderer(setting, gl);
  } else if (const auto kept = gl_probe::loadKept(dataDir)) {
    gl = *kept;
    debugLog("renderer: the GL driver as it answered on an earlier run");
    choice = chooseRenderer(setting, gl);
  } else if (const auto told = gl_probe::answerWithoutAsking()) {
    gl = *told;
    choice = chooseRenderer(setting, gl);
  }
  const WindowSize size = loadWindowSize(dataDir);
  if constexpr (kThreadsAvailable) {
    // Known to draw in software before the display is: what the first screen shows is
    // painted beside at the sizes it will be drawn at in the window planned, while SDL
    // starts its video and makes the window.
    if (choice && choice->software) {
      looks_->keepExactSizes(true);
      looks_->paintBeside(kPaintWorkers);
      paintShownAhead(RenderTarget::plannedWindowSize(size.width, size.height));
    }
  }
  if (!choice) {
    // The question to the driver runs on while SDL starts its video.
    target_->startVideo();
    gl = gl_probe::result(kProbeSeconds);
    gl_probe::keep(dataDir, gl);
    choice = chooseRenderer(setting, gl);
  }
  debugLog("renderer: " + choice->reason);
  bool opened = false;
  auto open = [&] { opened = target_->openWindow(title, choice->software, size.width, size.height); };
  if (choice->software) {
    // Drawn in software, the looks are painted at the window's size: planned above, and
    // what the window's real size needs besides is painted for the first frame.
    open();
  } else {
    // What the first screen shows is painted (at its own size, the GPU scales it) on
    // another thread while this one starts SDL's video and makes the window, then helps.
    // Without threads the first frame paints it, at the size it is shown once the window's
    // size is known.
    if constexpr (kThreadsAvailable)
      looks_->paintAhead(renderer_.shownLooks(), 1, open);
    else
      open();
  }
  fitTexturesToTarget();
  // From the first frame on, pictures not painted yet are painted beside the game, or
  // without threads a slice at a time between frames.
  if (opened) {
    if constexpr (kThreadsAvailable) {
      looks_->paintBeside(kPaintWorkers);
      revealing_ = true;
      revealPainted_ = false;
      revealStarts_.clear();
      textBudget_ = kFrameText;
    } else {
      paintInSlices(kSliceBudget);
    }
  }
  invalidate();
  return opened;
}

void SdlDisplay::paintShownAhead(Vec2 output) {
  const PixelRect area = RenderTarget::canvasAreaIn(output);
  if (area.w <= 0 || area.h <= 0) return;
  struct Wanted {
    LookPtr look;
    std::string frame;
    int width, height;
    bool mirrored, tiled;
    bool squeezable = false;  // an interface image's (see drawUi)
  };
  std::vector<Wanted> wanted;
  // The sizes drawUi() and place() will ask for.
  const float scale = area.h / kCanvasSize.y;
  for (const Renderer::UiNode& n : renderer_.layout()) {
    const GameObject& o = n.rect->gameObject();
    if (const Image* image = o.getComponent<Image>(); image && image->look && !image->look->solidColour())
      wanted.push_back({image->look, image->look->frame(o.getComponent<AnimationFlags>()),
                        imagePixels(n.rect->size.x, scale), imagePixels(n.rect->size.y, scale), false, false, true});
  }
  if (const Camera* cam = renderer_.mainCamera(); cam && cam->viewSize().x > 0 && cam->viewSize().y > 0) {
    const Vec2 view = cam->viewSize();
    const Vec3 c = renderer_.engine().physics().drawPosition(cam->gameObject(), 1);
    const Vec2 topLeft{c.x - view.x / 2, c.y + view.y / 2};
    const Vec2 perUnit{area.w / view.x, area.h / view.y};
    for (const Sprite* s : renderer_.sprites()) {
      const GameObject& o = s->gameObject();
      if (!s->visible || !s->look || o.destroyed() || !o.activeInHierarchy() || s->size.x <= 0 || s->size.y <= 0)
        continue;
      const Vec3 p = renderer_.engine().physics().drawPosition(o, 1);
      const float reach = 0.5f * std::hypot(s->size.x, s->size.y);
      if (p.x + reach < topLeft.x || p.x - reach > topLeft.x + view.x || p.y + reach < topLeft.y - view.y ||
          p.y - reach > topLeft.y)
        continue;
      const Vec2 repeats = s->tiled ? s->tiles : Vec2{1, 1};
      if (repeats.x <= 0 || repeats.y <= 0 || repeats.x * repeats.y > kMaxTileCells) continue;
      wanted.push_back({s->look, s->look->frame(s->flags()), imagePixels(s->size.x / repeats.x, perUnit.x),
                        imagePixels(s->size.y / repeats.y, perUnit.y), s->flipX, s->tiled});
    }
  }
  // The largest first: the first frame waits for the longest to paint.
  std::stable_sort(wanted.begin(), wanted.end(), [](const Wanted& a, const Wanted& b) {
    return static_cast<long>(a.width) * a.height > static_cast<long>(b.width) * b.height;
  });
  looks_->beginPrefetch(0);
  for (const Wanted& w : wanted)
    looks_->prefetch(nullptr, w.look, w.frame, w.width, w.height, w.mirrored, w.tiled, 1, w.squeezable);
}

void SdlDisplay::rememberWindowSize() const {
  if (!target_->isWindow()) return;
  const Vec2 size = target_->windowSize();
  saveWindowSize(renderer_.engine().dataDir(), {static_cast<int>(size.x), static_cast<int>(size.y)});
}

int SdlDisplay::refreshRate() const { return target_->refreshRate(); }

void SdlDisplay::fitTexturesToTarget() {
  // What a graphics card scales and tints for free, software does pixel by pixel on
  // every draw; for it the textures are made at the size and colour they are drawn in.
  looks_->keepExactSizes(target_->software());
  // Without threads every picture is painted on the game's own: none bigger than shown.
  looks_->paintAtShownSize(!kThreadsAvailable);
  looks_->keepOpaqueWithoutAlpha(target_->softwareWithoutAlpha());
  texts_->renderInColour(target_->software());
  // Drawn in software, the window's framebuffer (or the offscreen surface) keeps its
  // pixels from one frame to the next; a graphics card's back buffer does not.
  changesOnly_ = target_->software();
}

bool SdlDisplay::renderFrame(float interpolation) {
  if (!target_->open()) return false;
  const bool slices = looks_->paintsInSlices();
  // Painted in slices, once something is on show a frame that lacks pictures paints them
  // within its slice, and when they do not fit keeps the frame on show while later slices
  // paint the rest, as the painters beside do: no frame paints a screen whole.
  const bool waitsForSlices = slices && framesPresented_ > 0;
  looks_->waitForSlices(waitsForSlices);
  draw(interpolation);
  bool sliced = false;
  if (waiting_ && waitsForSlices && !revealing_) {
    paintSlice(false, true);
    sliced = true;
    draw(interpolation);
  }
  if (waiting_) {
    stillFrames_ = 0;
    if (revealing_) {
      // A window's first screen is shown as far as it is painted.
    } else if (framesPresented_ == 0) {
      // Nothing on show yet to keep: this thread helps paint the first frame, and renders
      // all its text at once.
      looks_->finishWaiting();
      drawWithAllText(interpolation);
    } else if (++framesHeld_ <= (slices ? kMostFramesHeldInSlices : kMostFramesHeld)) {
      if (slices) paintSlice(true, !sliced);
      return false;
    }
  }
  framesHeld_ = 0;
  bool painted = false;  // the first frame of a window's first screen with every picture in
  if (revealing_) {
    ++revealFrame_;
    if (!waiting_ && !revealPainted_) revealPainted_ = painted = true;
    if (revealPainted_ && revealFaded()) {
      revealing_ = false;
      revealStarts_.clear();
    }
  }
  if (framesDrawn_ % kPrefetchFrames == 0 && looks_->paintsAhead()) {
    aheadDone_ = false;
    // Painted in slices, the walk only queues what is not painted yet, so a busy queue
    // need not hold up the next screen's pictures.
    if (looks_->idle() || !looks_->paintsBeside()) {
      // The painters' scratch is free once they are idle, and so is what other work beside
      // the game (a tune being made) let go of; trimming a heap with nothing to give back
      // costs next to nothing.
      if (looks_->idle()) returnFreedMemory();
      const std::uint64_t before = looks_->made() + texts_->made();
      prefetch();
      aheadDone_ = looks_->made() + texts_->made() == before && looks_->idle();
    }
  }
  const std::uint64_t signature =
      list_.signature(static_cast<std::uint64_t>(target_->width()) << 40 ^ static_cast<std::uint64_t>(target_->height()) << 20);
  const bool fresh = !shownValid_ || signature != shown_;
  if (fresh) {
    stillFrames_ = 0;
    // Drawing in software, what stayed as it was is left on show: only the parts that
    // changed are drawn again and handed to the window system (in a run the backdrop moves
    // a pixel every several frames; the platforms, the player and a figure or two move in
    // between). Offscreen too, so every pixel check sees frames drawn this way.
    DrawList::Damage damage;
    if (changesOnly_ && shownValid_ && shownWidth_ == target_->width() && shownHeight_ == target_->height())
      damage = list_.changedSince(shownList_, target_->width(), target_->height());
    bool shownWhole = true;
    if (damage.whole) {
      list_.submit(target_->sdl());
      target_->present();
    } else {
      list_.submitWithin(target_->sdl(), damage.rects);
      shownWhole = target_->present(damage.rects);
    }
    std::swap(list_, shownList_);
    shownWidth_ = target_->width();
    shownHeight_ = target_->height();
    shown_ = signature;
    // Refused by the window, the frame is drawn and shown whole next time.
    shownValid_ = shownWhole;
    if (framesPresented_++ == 0 && target_->isWindow()) debugLog("first frame shown");
  } else if (aheadDone_ || !looks_->paintsAhead()) {
    // Offscreen nothing is painted ahead, so nothing is left to do once a frame repeats.
    ++stillFrames_;
  }
  if (painted) debugLog("first screen painted");
  // After the frame is shown, so that the slice knows what the frame itself took.
  if (slices) paintSlice(!fresh, !sliced);
  return fresh;
}

unsigned char SdlDisplay::revealAlpha(const SDL_Texture* texture) {
  if (!revealing_ || !texture) return 255;
  // What the first frame shows is there at once; what comes later fades in.
  const auto [it, added] = revealStarts_.try_emplace(texture, framesPresented_ == 0 ? kShownAtOnce : revealFrame_);
  if (it->second == kShownAtOnce) return 255;
  const std::uint64_t frames = revealFrame_ - it->second + 1;
  return static_cast<unsigned char>(std::min<std::uint64_t>(255, 255 * frames / kRevealFrames));
}

bool SdlDisplay::revealFaded() const {
  return std::all_of(revealStarts_.begin(), revealStarts_.end(), [this](const auto& e) {
    return e.second == kShownAtOnce || revealFrame_ - e.second >= kRevealFrames;
  });
}

bool SdlDisplay::saveScreenshot(const std::string& pngPath) {
  if (!target_->open()) return false;
  // A window's shown frame cannot be read back, so the same frame is drawn again, with
  // all of its text.
  drawWithAllText(lastInterpolation_);
  list_.submit(target_->sdl());
  invalidate();
  return target_->savePng(pngPath);
}

Color SdlDisplay::pixelAt(int x, int y) const { return target_->pixelAt(x, y); }

std::vector<Color> SdlDisplay::pixels() const { return target_->pixels(); }

void SdlDisplay::drawWithAllText(float interpolation) {
  const std::chrono::microseconds budget = textBudget_;
  textBudget_ = {};
  draw(interpolation);
  textBudget_ = budget;
}

void SdlDisplay::draw(float interpolation) {
  lastInterpolation_ = interpolation;
  // A window's first screen shows all of its text at once, its pictures as they come.
  texts_->beginFrame(revealing_ ? std::chrono::microseconds{0} : textBudget_);
  list_.clear();
  list_.clip(nullptr);
  const PixelRect area = target_->canvasArea();
  // The view is always drawn over whole (the backdrop or the camera's background), so
  // only the letterbox bars are filled: clearing would be one more pass over every pixel.
  fillBars(area, kLetterbox);
  const SDL_Rect clip = snappedInt(area);
  list_.clip(&clip);
  // A screen that shows another engine's picture draws that engine's world under its
  // own interface.
  if (Renderer* picture = renderer_.shownPicture()) {
    drawing_ = picture;
    drawWorld(picture->lastInterpolation(), area);
  } else {
    drawing_ = &renderer_;
    drawWorld(interpolation, area);
  }
  drawing_ = &renderer_;
  drawUi(area);
  list_.clip(nullptr);
  texts_->endFrame();
  waiting_ = looks_->waiting() || texts_->waiting();
  looks_->endFrame();
  if (++framesDrawn_ % kOrphanSweepFrames == 0) looks_->dropOrphans();
}

void SdlDisplay::fillBars(const PixelRect& area, Color color) {
  const SDL_Rect view = snappedInt(area);
  const int w = target_->width(), h = target_->height();
  const SDL_Rect bars[4] = {{0, 0, w, view.y},
                            {0, view.y + view.h, w, h - view.y - view.h},
                            {0, view.y, view.x, view.h},
                            {view.x + view.w, view.y, w - view.x - view.w, view.h}};
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) list_.fill(bar, color);
}

struct SdlDisplay::Placed {
  const Sprite* sprite;
  Vec3 position;
  float rotation;
  LookTextures::Texture texture;
  // Resampled to the size it is drawn at, and mirrored already: copied one to one.
  bool exact;
  int repeatWidth, repeatHeight;  // the texture's pixels in one repeat
};

void SdlDisplay::drawWorld(float interpolation, const PixelRect& area) {
  const SDL_Rect areaRect = snappedInt(area);
  Camera* cam = drawing_->mainCamera();
  const Color background = cam ? cam->background : kNoCamera;
  const Vec2 view = cam ? cam->viewSize() : Vec2{0, 0};
  if (view.x <= 0 || view.y <= 0) {
    list_.fill(areaRect, background);
    return;
  }
  const Vec3 c = drawing_->engine().physics().drawPosition(cam->gameObject(), interpolation);
  const Vec2 topLeft{c.x - view.x / 2, c.y + view.y / 2};
  const Vec2 perUnit{area.w / view.x, area.h / view.y};
  lastPerUnit_ = perUnit;
  lastView_ = {topLeft, view};

  drawn_.clear();
  for (Sprite* s : drawing_->sprites()) {
    const GameObject& o = s->gameObject();
    if (!s->visible || !s->look || o.destroyed() || !o.activeInHierarchy()) continue;
    const Vec3 p = drawing_->engine().physics().drawPosition(o, interpolation);
    const float reach = 0.5f * std::hypot(s->size.x, s->size.y);
    if (p.x + reach < topLeft.x || p.x - reach > topLeft.x + view.x || p.y + reach < topLeft.y - view.y ||
        p.y - reach > topLeft.y)
      continue;
    drawn_.push_back({s, p});
  }
  std::sort(drawn_.begin(), drawn_.end(), [](const DrawnSprite& a, const DrawnSprite& b) {
    if (a.sprite->sortingOrder != b.sprite->sortingOrder) return a.sprite->sortingOrder < b.sprite->sortingOrder;
    if (a.position.z != b.position.z) return a.position.z > b.position.z;
    return a.sprite->serial() < b.sprite->serial();
  });
  // Nothing under an opaque sprite that fills the view can show, the background
  // included, so drawing starts from the topmost such sprite: a full-view sky is then
  // the one pass over every pixel a frame makes. Looking from the top down, what lies
  // under it is not even given a texture, and is not painted ahead either.
  placed_.clear();
  const bool own = drawing_ == &renderer_;
  if (own) hiddenUnder_.clear();
  bool covered = false;
  for (auto d = drawn_.rbegin(); d != drawn_.rend(); ++d) {
    if (covered) {
      if (own) hiddenUnder_.push_back(d->sprite->serial());
      // Painted ahead before the cover was known (the first screen's looks are), its copy
      // is let go rather than kept until a sweep.
      if (looks_->keepsExactSizes()) looks_->dropUnasked(d->sprite->look, d->sprite->look->frame(d->sprite->flags()));
      continue;
    }
    Placed p;
    if (!place(*d->sprite, d->position, perUnit, p)) {
      // Its picture may well be opaque: the frame waits for it anyway, so what is under
      // it waits to be asked for until that is known.
      covered = p.texture.pending && mayCover(*d->sprite, d->position, topLeft, perUnit, area);
      continue;
    }
    placed_.push_back(p);
    covered = coversArea(p, topLeft, perUnit, area);
  }
  if (own) std::sort(hiddenUnder_.begin(), hiddenUnder_.end());
  std::reverse(placed_.begin(), placed_.end());
  if (!covered || placed_.empty() || !coversArea(placed_.front(), topLeft, perUnit, area)) {
    list_.fill(areaRect, background);
    fillBarsWith(background, area);
  } else {
    mirrorIntoBars(placed_.front(), topLeft, perUnit, area);
  }
  for (const Placed& p : placed_) drawPlaced(p, topLeft, perUnit, area);
}


void SdlDisplay::fillBarsWith(Color color, const PixelRect& area) {
  const SDL_Rect view = snappedInt(area);
  if (view.w == target_->width() && view.h == target_->height()) return;
  list_.clip(nullptr);
  fillBars(area, color);
  list_.clip(&view);
}

// A screen of another shape than the view shows the scene's backdrop in its bars too: the
// strip of the backdrop along each edge of the view, mirrored across that edge, so the
// picture runs on without a seam while the play area itself stays 9:16. The backdrop is
// the world's sprite that covers the whole view or, on screens between runs, an opaque
// interface image over the whole canvas.
void SdlDisplay::mirrorIntoBars(const Placed& backdrop, Vec2 viewTopLeft, Vec2 perUnit, const PixelRect& area) {
  const SDL_Rect view = snappedInt(area);
  if (view.w == target_->width() && view.h == target_->height()) return;
  list_.clip(nullptr);
  forEachCopy(backdrop, viewTopLeft, perUnit, area,
              [&](const SDL_Rect& src, const SDL_FRect& dst, double, SDL_RendererFlip flip) {
                mirrorCopyIntoBars(backdrop.texture.sdl, src, dst, flip, backdrop.sprite->tint, view);
              });
  list_.clip(&view);
}

void SdlDisplay::mirrorCopyIntoBars(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_RendererFlip flip,
                                  Color tint, const SDL_Rect& view, SDL_BlendMode blend) {
  const int w = target_->width(), h = target_->height();
  if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) return;
  const float top = static_cast<float>(view.y), bottom = static_cast<float>(view.y + view.h);
  const float left = static_cast<float>(view.x), right = static_cast<float>(view.x + view.w);
  struct Edge {
    bool vertical;  // mirrored top to bottom (the top and bottom bars)
    float line;     // the edge of the view it is mirrored across
    float depth;    // how far the bar reaches from it, outwards (signed)
  };
  const Edge edges[4] = {{true, top, -top},
                         {true, bottom, static_cast<float>(h) - bottom},
                         {false, left, -left},
                         {false, right, static_cast<float>(w) - right}};
  for (const Edge& e : edges) {
    if (std::abs(e.depth) < 0.5f) continue;
    // The strip inside the view, as deep as the bar, next to the edge.
    const float a = e.line, b = e.line - e.depth;
    const float from = e.vertical ? dst.y : dst.x, size = e.vertical ? dst.h : dst.w;
    const float lo = std::max(std::min(a, b), from), hi = std::min(std::max(a, b), from + size);
    if (hi - lo < 0.5f) continue;
    float f0 = (lo - from) / size, f1 = (hi - from) / size;
    if (!e.vertical && (flip & SDL_FLIP_HORIZONTAL)) {
      const float g0 = 1 - f1;
      f1 = 1 - f0;
      f0 = g0;
    }
    SDL_Rect part = src;
    const int s0 = e.vertical ? src.y : src.x, sn = e.vertical ? src.h : src.w;
    const int p0 = s0 + static_cast<int>(std::floor(f0 * static_cast<float>(sn)));
    const int p1 = s0 + static_cast<int>(std::ceil(f1 * static_cast<float>(sn)));
    if (p1 <= p0) continue;
    SDL_FRect out = dst;
    if (e.vertical) {
      part.y = p0;
      part.h = p1 - p0;
      out.y = 2 * e.line - hi;
      out.h = hi - lo;
    } else {
      part.x = p0;
      part.w = p1 - p0;
      out.x = 2 * e.line - hi;
      out.w = hi - lo;
    }
    const auto mirrored = static_cast<SDL_RendererFlip>(flip ^ (e.vertical ? SDL_FLIP_VERTICAL : SDL_FLIP_HORIZONTAL));
    list_.copy(texture, &part, out, tint, blend, 0.0, mirrored);
  }
}

bool SdlDisplay::place(const Sprite& s, Vec3 position, Vec2 perUnit, Placed& p) {
  if (s.size.x <= 0 || s.size.y <= 0) return false;
  const Vec2 repeats = s.tiled ? s.tiles : Vec2{1, 1};
  if (repeats.x <= 0 || repeats.y <= 0 || repeats.x * repeats.y > kMaxTileCells) return false;
  SDL_Renderer* r = target_->sdl();
  const std::string frame = s.look->frame(s.flags());
  p = {&s, position, s.gameObject().rotation(), {}, false, 0, 0};
  if (looks_->keepsExactSizes()) {
    auto pixels = [](float v) { return static_cast<int>(std::clamp(std::lround(v), 0L, 1L << 20)); };
    const int w = pixels(s.size.x / repeats.x * perUnit.x), h = pixels(s.size.y / repeats.y * perUnit.y);
    p.texture = looks_->sized(r, s.look, frame, w, h, s.flipX, s.tiled);
    if (p.texture.sdl) {
      p.exact = true;
      p.repeatWidth = w;
      p.repeatHeight = h;
    }
  }
  if (!p.texture.sdl && !p.texture.pending) {
    p.texture = looks_->get(r, s.look, frame,
                            shownScale(*s.look, s.size.x / repeats.x * perUnit.x, s.size.y / repeats.y * perUnit.y));
    p.repeatWidth = p.texture.width;
    p.repeatHeight = p.texture.height;
  }
  return p.texture.sdl != nullptr;
}

namespace {

// Makes a copy one to one: the source takes the destination's whole-pixel size, kept
// inside the texture; a destination a pixel wider than the texture loses that pixel.
bool fitOneToOne(SDL_Rect& src, SDL_FRect& dst, const LookTextures::Texture& t) {
  const int w = std::min(static_cast<int>(dst.w), t.width), h = std::min(static_cast<int>(dst.h), t.height);
  if (w <= 0 || h <= 0) return false;
  src = {std::clamp(src.x, 0, t.width - w), std::clamp(src.y, 0, t.height - h), w, h};
  dst.w = static_cast<float>(w);
  dst.h = static_cast<float>(h);
  return true;
}

}  // namespace

// Calls f(src, dst, angle, flip) for each whole-repeat piece of the sprite.
template <class F>
void SdlDisplay::forEachCopy(const Placed& p, Vec2 viewTopLeft, Vec2 perUnit, const PixelRect& area, F&& f) {
  const Sprite& s = *p.sprite;
  const Vec2 repeats = s.tiled ? s.tiles : Vec2{1, 1};
  const Vec2 offset = s.tiled ? s.textureOffset : Vec2{0, 0};
  // An exact texture was mirrored as it was resampled.
  const bool mirrorTexture = s.flipX && p.exact;
  const SDL_RendererFlip flip = s.flipX && !p.exact ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  const bool upright = std::fmod(p.rotation, 360.0f) == 0;
  const Vec3 position = p.position;
  auto toPixels = [&](Vec2 w) {
    return Vec2{area.x + (w.x - viewTopLeft.x) * perUnit.x, area.y + (viewTopLeft.y - w.y) * perUnit.y};
  };

  forEachPiece(offset.x, repeats.x, [&](const Piece& px) {
    forEachPiece(offset.y, repeats.y, [&](const Piece& py) {
      const float u0 = mirrorTexture ? 1 - px.u1 : px.u0, u1 = mirrorTexture ? 1 - px.u0 : px.u1;
      const int sx0 = static_cast<int>(std::lround(u0 * p.repeatWidth));
      const int sx1 = static_cast<int>(std::lround(u1 * p.repeatWidth));
      // Texture rows run top down while the coordinate runs up.
      const int sy0 = static_cast<int>(std::lround((1 - py.u1) * p.repeatHeight));
      const int sy1 = static_cast<int>(std::lround((1 - py.u0) * p.repeatHeight));
      SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
      // An exact copy goes by the destination's size, so a sliver that rounds to
      // nothing in the texture still fills its pixel.
      if (!p.exact && (src.w <= 0 || src.h <= 0)) return;
      // The piece in the sprite, from its centre in world units.
      float left = (px.from / repeats.x - 0.5f) * s.size.x, right = (px.to / repeats.x - 0.5f) * s.size.x;
      const float bottom = (py.from / repeats.y - 0.5f) * s.size.y, top = (py.to / repeats.y - 0.5f) * s.size.y;
      if (s.flipX) {
        const float mirroredLeft = -right;
        right = -left;
        left = mirroredLeft;
      }
      if (upright) {
        const Vec2 a = toPixels({position.x + left, position.y + top});
        const Vec2 b = toPixels({position.x + right, position.y + bottom});
        SDL_FRect dst = snapped(a.x, a.y, b.x, b.y);
        if (p.exact && !fitOneToOne(src, dst, p.texture)) return;
        f(src, dst, 0.0, flip);
        return;
      }
      const Vec2 centre = toPixels(position.xy() + rotated({(left + right) / 2, (bottom + top) / 2}, p.rotation));
      float w = (right - left) * perUnit.x, h = (top - bottom) * perUnit.y;
      if (p.exact) {
        SDL_FRect size{0, 0, static_cast<float>(std::max(src.w, 0)), static_cast<float>(std::max(src.h, 0))};
        if (!fitOneToOne(src, size, p.texture)) return;
        w = size.w;
        h = size.h;
      }
      f(src, SDL_FRect{centre.x - w / 2, centre.y - h / 2, w, h}, static_cast<double>(-p.rotation), flip);
    });
  });
}

bool SdlDisplay::mayCover(const Sprite& s, Vec3 position, Vec2 viewTopLeft, Vec2 perUnit, const PixelRect& area) {
  if (s.tint.a != 255 || std::fmod(s.gameObject().rotation(), 360.0f) != 0) return false;
  // Its pieces, whatever the repeats, fill the sprite's rectangle.
  const float left = area.x + (position.x - s.size.x / 2 - viewTopLeft.x) * perUnit.x;
  const float right = area.x + (position.x + s.size.x / 2 - viewTopLeft.x) * perUnit.x;
  const float top = area.y + (viewTopLeft.y - position.y - s.size.y / 2) * perUnit.y;
  const float bottom = area.y + (viewTopLeft.y - position.y + s.size.y / 2) * perUnit.y;
  const SDL_FRect r = snapped(left, top, right, bottom);
  const SDL_Rect view = snappedInt(area);
  return r.x <= view.x && r.y <= view.y && r.x + r.w >= view.x + view.w && r.y + r.h >= view.y + view.h;
}

bool SdlDisplay::coversArea(const Placed& p, Vec2 viewTopLeft, Vec2 perUnit, const PixelRect& area) {
  if (!p.texture.opaque || p.sprite->tint.a != 255 || std::fmod(p.rotation, 360.0f) != 0) return false;
  const SDL_Rect view = snappedInt(area);
  // The pieces of a sprite never overlap, so they cover the view when their parts
  // inside it add up to all of it.
  long covered = 0;
  forEachCopy(p, viewTopLeft, perUnit, area, [&](const SDL_Rect&, const SDL_FRect& dst, double, SDL_RendererFlip) {
    const SDL_Rect d{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                     static_cast<int>(dst.h)};
    SDL_Rect inside;
    if (SDL_IntersectRect(&d, &view, &inside)) covered += static_cast<long>(inside.w) * inside.h;
  });
  return covered == static_cast<long>(view.w) * view.h;
}

void SdlDisplay::drawPlaced(const Placed& p, Vec2 viewTopLeft, Vec2 perUnit, const PixelRect& area) {
  Color tint = p.sprite->tint;
  tint.a = static_cast<unsigned char>(tint.a * revealAlpha(p.texture.sdl) / 255);
  const SDL_BlendMode blend = blendFor(p.texture, tint);
  forEachCopy(p, viewTopLeft, perUnit, area,
              [&](const SDL_Rect& src, const SDL_FRect& dst, double angle, SDL_RendererFlip flip) {
                list_.copy(p.texture.sdl, &src, dst, tint, blend, angle, flip);
              });
}

void SdlDisplay::drawUi(const PixelRect& area) {
  drawing_->drawnTextsToFill().clear();
  const std::vector<Renderer::UiNode>& ui = drawing_->layout();
  SDL_Renderer* r = target_->sdl();
  const float scale = area.h / kCanvasSize.y;
  auto toPixels = [&](Vec2 p) { return Vec2{area.x + p.x * scale, area.y + (kCanvasSize.y - p.y) * scale}; };
  for (const Renderer::UiNode& n : ui) {
    const GameObject& o = n.rect->gameObject();
    const Vec2 c = n.transform(n.center);
    const Vec2 half = n.rect->size * (n.transform.scale / 2);
    const Vec2 topLeft = toPixels({c.x - half.x, c.y + half.y});
    const Vec2 bottomRight = toPixels({c.x + half.x, c.y - half.y});

    if (const Image* image = o.getComponent<Image>(); image && image->look && image->look->solidColour()) {
      const Color tint = shaded(image->tint, n.pressed ? kPressedShade : 1);
      const Color fill = modulated(*image->look->solidColour(), tint);
      const SDL_FRect dst = snapped(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
      const SDL_Rect rect{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
      if (fill.a > 0) list_.fill(rect, fill, fill.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    } else if (image && image->look) {
      const AnimationFlags* flags = o.getComponent<AnimationFlags>();
      const std::string frame = image->look->frame(flags);
      SDL_FRect dst = snapped(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
      // The copy goes by the rectangle's size alone, wherever it stands and however a
      // press shrinks it (a pressed button is the one picture drawn smaller).
      const int w = imagePixels(n.rect->size.x, scale), h = imagePixels(n.rect->size.y, scale);
      LookTextures::Texture t = looks_->sized(r, image->look, frame, w, h, false, false, true);
      if (t.sdl && n.transform.scale == 1) {
        dst.w = static_cast<float>(t.width);
        dst.h = static_cast<float>(t.height);
      }
      if (!t.sdl && !t.pending)
        t = looks_->get(r, image->look, frame, shownScale(*image->look, static_cast<float>(w), static_cast<float>(h)));
      Color tint = shaded(image->tint, n.pressed ? kPressedShade : 1);
      const unsigned char alpha = revealAlpha(t.sdl);
      // On a window's first screen, a picture still being painted (or fading in) has its
      // stand-in colour under it.
      if (revealing_ && (!t.sdl || alpha < 255))
        if (const std::optional<Color> standIn = image->look->standIn(); standIn && standIn->a == 255 && image->tint.a == 255) {
          const SDL_FRect whole = snapped(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
          list_.fill({static_cast<int>(whole.x), static_cast<int>(whole.y), static_cast<int>(whole.w),
                      static_cast<int>(whole.h)},
                     modulated(*standIn, tint));
        }
      tint.a = static_cast<unsigned char>(tint.a * alpha / 255);
      if (t.sdl) drawImage(t, dst, tint, blendFor(t, tint));
      // A screen's own backdrop, over the whole canvas: it fills the bars too.
      const SDL_Rect view = snappedInt(area);
      if (t.sdl && t.opaque && image->tint.a == 255 && !n.pressed && n.transform.scale == 1 &&
          (view.w != target_->width() || view.h != target_->height()) && std::abs(dst.x - view.x) < 1 &&
          std::abs(dst.y - view.y) < 1 && std::abs(dst.w - view.w) < 1 && std::abs(dst.h - view.h) < 1) {
        list_.clip(nullptr);
        mirrorCopyIntoBars(t.sdl, SDL_Rect{0, 0, t.width, t.height}, dst, SDL_FLIP_NONE, tint, view, blendFor(t, tint));
        list_.clip(&view);
      }
    }
    if (const Label* label = o.getComponent<Label>(); label && !label->text.empty()) {
      const FittedText fitted = fitText(*texts_, r, *label, n.rect->size * scale, scale, drawing_->textScale(), fits_);
      TextTextures::Text text = fitted.text;
      const int px = fitted.px;
      if (!text.texture) continue;
      const Renderer::TextPaint paint = drawing_->textPaint();
      Color fill = label->color;
      if (paint == Renderer::TextPaint::White) fill = {255, 255, 255, 255};
      if (paint == Renderer::TextPaint::Black) fill = {0, 0, 0, 255};
      if (paint == Renderer::TextPaint::White || paint == Renderer::TextPaint::Black)
        if (TextTextures::Text plain = texts_->get(r, label->text, px, label->bold, label->align, fill); plain.texture)
          text = plain;
      const Color mod = text.coloured ? Color{255, 255, 255, fill.a} : fill;
      const float w = text.width * n.transform.scale, h = text.height * n.transform.scale;
      float x = (topLeft.x + bottomRight.x - w) / 2;
      if (label->align == Label::Align::Left) x = topLeft.x;
      if (label->align == Label::Align::Right) x = bottomRight.x - w;
      const float y = (topLeft.y + bottomRight.y - h) / 2;
      if (label->outlineWidth > 0 && label->outline.a > 0) {
        const TextTextures::Text rim = texts_->get(r, label->text, px, label->bold, label->align, label->outline);
        const Color rimMod = rim.coloured ? Color{255, 255, 255, label->outline.a} : label->outline;
        const float d = label->outlineWidth * scale * n.transform.scale;
        // Copies around a circle, then one more below for the drop: an outline without a
        // stroked font, from the texture the letters already have.
        constexpr int kAround = 16;
        for (int k = 0; k <= kAround && rim.texture; ++k) {
          const float a = 6.2831853f * static_cast<float>(k) / kAround;
          const float ox = k == kAround ? 0 : d * std::cos(a), oy = k == kAround ? 2 * d : d * std::sin(a);
          list_.copy(rim.texture, nullptr, snapped(x + ox, y + oy, x + ox + w, y + oy + h), rimMod,
                     SDL_BLENDMODE_BLEND);
        }
      }
      const SDL_FRect dst = snapped(x, y, x + w, y + h);
      if (paint != Renderer::TextPaint::Hidden) list_.copy(text.texture, nullptr, dst, mod, SDL_BLENDMODE_BLEND);
      drawing_->drawnTextsToFill().push_back({label, label->text, {dst.x, dst.y, dst.w, dst.h},
                                              {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y},
                                              label->color, label->outlineWidth > 0 && label->outline.a > 0, px});
    }
  }
  drawFocusRing(ui, area);
}

void SdlDisplay::drawImage(const LookTextures::Texture& t, const SDL_FRect& dst, Color mod, SDL_BlendMode blend) {
  if (t.column < 0) {
    list_.copy(t.sdl, nullptr, dst, mod, blend);
    return;
  }
  // Squeezed: the part left of the kept column, that column stretched over as many as it
  // stands for, and the part right of it, each edge rounded once so they meet without a seam.
  const int own = t.width - t.columns + 1;  // the texture's columns
  const float per = dst.w / static_cast<float>(t.width);
  const float x0 = dst.x, x1 = std::round(dst.x + static_cast<float>(t.column) * per);
  const float x2 = std::round(dst.x + static_cast<float>(t.column + t.columns) * per), x3 = dst.x + dst.w;
  const int h = t.height;
  const SDL_Rect left{0, 0, t.column, h}, middle{t.column, 0, 1, h}, right{t.column + 1, 0, own - t.column - 1, h};
  if (left.w > 0) list_.copy(t.sdl, &left, SDL_FRect{x0, dst.y, x1 - x0, dst.h}, mod, blend);
  list_.copy(t.sdl, &middle, SDL_FRect{x1, dst.y, x2 - x1, dst.h}, mod, blend);
  if (right.w > 0) list_.copy(t.sdl, &right, SDL_FRect{x2, dst.y, x3 - x2, dst.h}, mod, blend);
}

void SdlDisplay::drawFocusRing(const std::vector<Renderer::UiNode>& ui, const PixelRect& area) {
  const Button* focused = drawing_->focusedButton();
  if (!focused) return;
  const auto node =
      std::find_if(ui.begin(), ui.end(), [focused](const Renderer::UiNode& n) { return n.button == focused; });
  if (node == ui.end()) return;
  const Vec2 size = node->rect->size + Vec2{2 * Renderer::kRingMargin, 2 * Renderer::kRingMargin};
  const std::pair<int, int> key{static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))};
  if (key.first <= 0 || key.second <= 0) return;
  LookPtr& look = ringLooks_[key];
  if (!look) look = focusRingLook(key.first, key.second);
  const float scale = area.h / kCanvasSize.y;
  const Vec2 c = node->transform(node->center);
  const Vec2 half = size * (node->transform.scale / 2);
  const SDL_FRect dst = snapped(area.x + (c.x - half.x) * scale, area.y + (kCanvasSize.y - c.y - half.y) * scale,
                                area.x + (c.x + half.x) * scale, area.y + (kCanvasSize.y - c.y + half.y) * scale);
  SDL_Renderer* r = target_->sdl();
  LookTextures::Texture t = looks_->sized(r, look, "", static_cast<int>(dst.w), static_cast<int>(dst.h), false, false);
  if (!t.sdl && !t.pending) t = looks_->get(r, look, "");
  if (t.sdl) list_.copy(t.sdl, nullptr, dst, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND);
}

SdlDisplay::SdlDisplay(Renderer& renderer)
    : renderer_(renderer),
      target_(std::make_unique<RenderTarget>()),
      looks_(std::make_unique<LookTextures>()),
      texts_(std::make_unique<TextTextures>()) {}

SdlDisplay::~SdlDisplay() = default;

void SdlDisplay::releaseTextures() {
  looks_->dropTextures();
  texts_->clear();
  invalidate();
}

bool SdlDisplay::openOffscreen(int width, int height) {
  releaseTextures();
  const bool opened = target_->openOffscreen(width, height);
  fitTexturesToTarget();
  invalidate();
  return opened;
}

void SdlDisplay::paintBeside() {
  looks_->paintBeside(kPaintWorkers);
  if (looks_->paintsBeside()) textBudget_ = kFrameText;
}

void SdlDisplay::paintInSlices(const SliceBudget& budget) {
  if (looks_->paintsBeside()) return;
  looks_->paintInSlices();
  slices_ = budget;
}

void SdlDisplay::paintSlice(bool held, bool least) {
  const auto now = std::chrono::steady_clock::now();
  const auto began = renderer_.engine().frameStartedAt();
  // A frame that painted a slice already paints on only while it has room.
  std::chrono::microseconds budget = least ? slices_.least : std::chrono::microseconds{0};
  // A frame that did little so far paints on for what is left of its share.
  if (began <= now)
    budget = std::max(budget, std::chrono::duration_cast<std::chrono::microseconds>(
                                  began + (held ? slices_.held : slices_.frame) - now));
  looks_->paintQueued(budget);
}

bool SdlDisplay::open() const { return target_->open(); }
std::size_t SdlDisplay::textsHeld() const { return texts_->held(); }
bool SdlDisplay::isWindow() const { return target_->isWindow(); }
PixelRect SdlDisplay::canvasArea() const { return target_->canvasArea(); }
void SdlDisplay::prefetch() {
  const Scene* scene = renderer_.engine().activeScene();
  if (!scene) return;
  SDL_Renderer* r = target_->sdl();
  const float scale = target_->canvasArea().h / kCanvasSize.y;
  const bool exact = looks_->keepsExactSizes();
  // Turning pictures into textures takes the main thread; a few at a time.
  looks_->beginPrefetch(kPrefetchUploadPixels);
  // The interface first, shown or not (the panels a tap away), then the world.
  // Text is rendered on this thread (the font library is not shared): a little at a time.
  texts_->beginFrame(kPrefetchText);
  // An interface image's picture as drawUi() will ask for it.
  auto image = [&](const LookPtr& look, const std::string& frame, Vec2 size) {
    if (look->solidColour()) return;
    const int w = imagePixels(size.x, scale), h = imagePixels(size.y, scale);
    if (exact)
      looks_->prefetch(r, look, frame, w, h, false, false, 1, true);
    else
      looks_->prefetch(r, look, frame, 0, 0, false, false,
                       shownScale(*look, static_cast<float>(w), static_cast<float>(h)));
  };
  for (std::size_t i = 0; i < scene->objectCount(); ++i) {
    const GameObject& o = scene->object(i);
    if (o.destroyed()) continue;
    // What a screen still to come shows, only where there are no painters beside to paint
    // it when it comes (they would keep it meanwhile, beside what is on show).
    if (const LooksAhead* ahead = o.getComponent<LooksAhead>(); ahead && looks_->paintsInSlices())
      for (const LooksAhead::Ahead& a : ahead->looks)
        if (a.look) image(a.look, a.look->frame(nullptr), a.size);
    const UiRect* rect = o.getComponent<UiRect>();
    if (!rect) continue;
    const Label* label = o.getComponent<Label>();
    const std::size_t textHash = label ? std::hash<std::string>{}(label->text) : 0;
    if (label) aheadTextsNow_[label] = textHash;
    const auto before = label ? aheadTexts_.find(label) : aheadTexts_.end();
    const bool steady = before == aheadTexts_.end() || before->second == textHash;
    if (label && steady && !label->text.empty() && !texts_->waiting()) {
      const FittedText fitted = fitText(*texts_, r, *label, rect->size * scale, scale, renderer_.textScale(), fits_);
      if (fitted.text.texture && label->outlineWidth > 0 && label->outline.a > 0)
        texts_->get(r, label->text, fitted.px, label->bold, label->align, label->outline);
    }
    if (const Image* shown = o.getComponent<Image>(); shown && shown->look)
      image(shown->look, shown->look->frame(o.getComponent<AnimationFlags>()), rect->size);
  }
  aheadTexts_.swap(aheadTextsNow_);
  aheadTextsNow_.clear();
  // Sprites within a view's height above or below what is shown.
  const Vec2 topLeft = lastView_.first, view = lastView_.second;
  for (std::size_t i = 0; i < scene->objectCount(); ++i) {
    const GameObject& o = scene->object(i);
    if (o.destroyed()) continue;
    const Sprite* s = o.getComponent<Sprite>();
    if (!s || !s->look || s->size.x <= 0 || s->size.y <= 0) continue;
    if (std::binary_search(hiddenUnder_.begin(), hiddenUnder_.end(), s->serial())) continue;
    const Vec3 p = o.position();
    if (view.y > 0 && (p.y < topLeft.y - 2 * view.y || p.y > topLeft.y + view.y)) continue;
    const Vec2 repeats = s->tiled ? s->tiles : Vec2{1, 1};
    if (repeats.x <= 0 || repeats.y <= 0 || repeats.x * repeats.y > kMaxTileCells) continue;
    const std::string frame = s->look->frame(s->flags());
    if (exact)
      looks_->prefetch(r, s->look, frame, imagePixels(s->size.x / repeats.x, lastPerUnit_.x),
                       imagePixels(s->size.y / repeats.y, lastPerUnit_.y), s->flipX, s->tiled);
    else
      looks_->prefetch(r, s->look, frame, 0, 0, false, false,
                       shownScale(*s->look, s->size.x / repeats.x * lastPerUnit_.x, s->size.y / repeats.y * lastPerUnit_.y));
  }
}

Vec2 SdlDisplay::windowToPixels(Vec2 windowPoint) const { return target_->windowToPixels(windowPoint); }
Vec2 SdlDisplay::windowSize() const { return target_->windowSize(); }

void SdlDisplay::setWindowIcon(const Pixels& icon) { target_->setIcon(icon); }

std::unique_ptr<Display> makeSdlDisplay(Renderer& renderer) { return std::make_unique<SdlDisplay>(renderer); }

}  // namespace eng
