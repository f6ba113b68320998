#include "platform/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/render/animation_flags.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/look_textures.h"
#include "platform/render/render_target.h"
#include "platform/render/sprite.h"
#include "platform/render/text_textures.h"
#include "platform/render/ui.h"

namespace eng {

namespace {

constexpr Color kLetterbox{14, 16, 24, 255};
constexpr Color kNoCamera{40, 44, 56, 255};
constexpr float kPressedScale = 0.94f;
constexpr float kPressedShade = 0.78f;
// Looks nobody holds are freed now and then rather than every frame.
constexpr std::uint64_t kOrphanSweepFrames = 120;
// A tiled sprite is drawn one texture repeat at a time; this bounds the copies.
constexpr int kMaxTileCells = 4096;

void setColorMod(SDL_Texture* t, Color c, float shade = 1) {
  auto ch = [shade](unsigned char v) { return static_cast<Uint8>(std::lround(v * shade)); };
  SDL_SetTextureColorMod(t, ch(c.r), ch(c.g), ch(c.b));
  SDL_SetTextureAlphaMod(t, c.a);
}

void fill(SDL_Renderer* r, const SDL_Rect* rect, Color c) {
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(r, rect);
}

// Rounding both edges, rather than the corner and the size, keeps neighbours seamless.
SDL_FRect snapped(float left, float top, float right, float bottom) {
  const float l = std::round(left), t = std::round(top);
  return {l, t, std::round(right) - l, std::round(bottom) - t};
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

}  // namespace

Renderer::Renderer(Engine& engine)
    : engine_(engine),
      target_(std::make_unique<RenderTarget>()),
      looks_(std::make_unique<LookTextures>()),
      texts_(std::make_unique<TextTextures>()) {}

Renderer::~Renderer() = default;

bool Renderer::useOffscreen(int width, int height) {
  releaseTextures();
  return target_->openOffscreen(width, height);
}

bool Renderer::openWindow(const std::string& title) {
  releaseTextures();
  return target_->openWindow(title);
}

bool Renderer::hasTarget() const { return target_->open(); }
bool Renderer::hasWindow() const { return target_->isWindow(); }

void Renderer::releaseTextures() {
  looks_->clear();
  texts_->clear();
}

void Renderer::renderFrame(float interpolation) {
  if (!target_->open()) return;
  draw(interpolation);
  target_->present();
}

bool Renderer::saveScreenshot(const std::string& pngPath) {
  if (!target_->open()) return false;
  // A window's shown frame cannot be read back, so the same frame is drawn again.
  draw(lastInterpolation_);
  return target_->savePng(pngPath);
}

Color Renderer::pixelAt(int x, int y) const { return target_->pixelAt(x, y); }

Camera* Renderer::mainCamera() const { return cameras_.empty() ? nullptr : cameras_.front(); }

void Renderer::addCamera(Camera* c) { cameras_.push_back(c); }

void Renderer::removeCamera(Camera* c) {
  cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), c), cameras_.end());
}

void Renderer::addSprite(Sprite* s) {
  s->serial_ = nextSpriteSerial_++;
  sprites_.push_back(s);
}

void Renderer::removeSprite(Sprite* s) {
  auto it = std::find(sprites_.begin(), sprites_.end(), s);
  if (it == sprites_.end()) return;
  // Draw order comes from the serials, so the list itself need not keep its order.
  *it = sprites_.back();
  sprites_.pop_back();
}

void Renderer::addUiRect(UiRect* r) { uiRects_.emplace(&r->gameObject(), r); }

void Renderer::removeUiRect(UiRect* r) {
  auto it = uiRects_.find(&r->gameObject());
  if (it != uiRects_.end() && it->second == r) uiRects_.erase(it);
}

void Renderer::draw(float interpolation) {
  lastInterpolation_ = interpolation;
  SDL_Renderer* r = target_->sdl();
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, kLetterbox.r, kLetterbox.g, kLetterbox.b, kLetterbox.a);
  SDL_RenderClear(r);
  const PixelRect area = target_->canvasArea();
  const SDL_Rect clip = snappedInt(area);
  SDL_RenderSetClipRect(r, &clip);
  drawWorld(interpolation, area);
  drawUi(area);
  SDL_RenderSetClipRect(r, nullptr);
  texts_->endFrame();
  if (++framesDrawn_ % kOrphanSweepFrames == 0) looks_->dropOrphans();
}

void Renderer::drawWorld(float interpolation, const PixelRect& area) {
  SDL_Renderer* r = target_->sdl();
  const SDL_Rect areaRect = snappedInt(area);
  Camera* cam = mainCamera();
  fill(r, &areaRect, cam ? cam->background : kNoCamera);
  if (!cam) return;
  const Vec2 view = cam->viewSize();
  if (view.x <= 0 || view.y <= 0) return;
  const Vec3 c = engine_.physics().drawPosition(cam->gameObject(), interpolation);
  const Vec2 topLeft{c.x - view.x / 2, c.y + view.y / 2};
  const Vec2 perUnit{area.w / view.x, area.h / view.y};

  drawn_.clear();
  for (Sprite* s : sprites_) {
    const GameObject& o = s->gameObject();
    if (!s->visible || !s->look || o.destroyed() || !o.activeInHierarchy()) continue;
    const Vec3 p = engine_.physics().drawPosition(o, interpolation);
    const float reach = 0.5f * std::hypot(s->size.x, s->size.y);
    if (p.x + reach < topLeft.x || p.x - reach > topLeft.x + view.x || p.y + reach < topLeft.y - view.y ||
        p.y - reach > topLeft.y)
      continue;
    drawn_.push_back({s, p});
  }
  std::sort(drawn_.begin(), drawn_.end(), [](const DrawnSprite& a, const DrawnSprite& b) {
    if (a.sprite->sortingOrder != b.sprite->sortingOrder) return a.sprite->sortingOrder < b.sprite->sortingOrder;
    if (a.position.z != b.position.z) return a.position.z > b.position.z;
    return a.sprite->serial_ < b.sprite->serial_;
  });
  for (const DrawnSprite& d : drawn_)
    drawSprite(*d.sprite, d.position, d.sprite->gameObject().rotation(), topLeft, perUnit, area);
}

void Renderer::drawSprite(const Sprite& s, Vec3 position, float rotation, Vec2 viewTopLeft, Vec2 perUnit,
                          const PixelRect& area) {
  if (s.size.x <= 0 || s.size.y <= 0) return;
  SDL_Renderer* r = target_->sdl();
  SDL_Texture* t = looks_->get(r, s.look, s.look->frame(s.flags()));
  if (!t) return;
  int tw = 0, th = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  setColorMod(t, s.tint);

  const Vec2 repeats = s.tiled ? s.tiles : Vec2{1, 1};
  const Vec2 offset = s.tiled ? s.textureOffset : Vec2{0, 0};
  if (repeats.x <= 0 || repeats.y <= 0 || repeats.x * repeats.y > kMaxTileCells) return;
  const SDL_RendererFlip flip = s.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  const bool upright = std::fmod(rotation, 360.0f) == 0;
  auto toPixels = [&](Vec2 w) {
    return Vec2{area.x + (w.x - viewTopLeft.x) * perUnit.x, area.y + (viewTopLeft.y - w.y) * perUnit.y};
  };

  forEachPiece(offset.x, repeats.x, [&](const Piece& px) {
    forEachPiece(offset.y, repeats.y, [&](const Piece& py) {
      const int sx0 = static_cast<int>(std::lround(px.u0 * tw)), sx1 = static_cast<int>(std::lround(px.u1 * tw));
      // Texture rows run top down while the coordinate runs up.
      const int sy0 = static_cast<int>(std::lround((1 - py.u1) * th));
      const int sy1 = static_cast<int>(std::lround((1 - py.u0) * th));
      if (sx1 <= sx0 || sy1 <= sy0) return;
      const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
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
        const SDL_FRect dst = snapped(a.x, a.y, b.x, b.y);
        SDL_RenderCopyExF(r, t, &src, &dst, 0, nullptr, flip);
        return;
      }
      const Vec2 centre = toPixels(position.xy() + rotated({(left + right) / 2, (bottom + top) / 2}, rotation));
      const float w = (right - left) * perUnit.x, h = (top - bottom) * perUnit.y;
      const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
      SDL_RenderCopyExF(r, t, &src, &dst, -rotation, nullptr, flip);
    });
  });
}

void Renderer::orderUiRoots() {
  roots_.clear();
  for (auto& [object, rect] : uiRects_) {
    if (object->destroyed()) continue;
    GameObject* root = &rect->gameObject();
    while (root->parent()) root = root->parent();
    if (std::find(roots_.begin(), roots_.end(), root) == roots_.end()) roots_.push_back(root);
  }
  const bool same = roots_.size() == rootOrder_.size() &&
                    std::all_of(roots_.begin(), roots_.end(), [this](GameObject* g) {
                      return std::any_of(rootOrder_.begin(), rootOrder_.end(), [g](const UiRoot& r) {
                        return r.object.get() == g && r.scene == g->scene();
                      });
                    });
  if (same) {
    for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i] = rootOrder_[i].object.get();
    return;
  }
  // Roots draw in creation order, which only their scene knows; the scan is redone only
  // when the set of roots holding the interface changes.
  struct Keyed {
    GameObject* root;
    int scene;
    std::size_t index;
  };
  std::vector<Keyed> keyed;
  for (GameObject* g : roots_) {
    Keyed k{g, g->scene() ? g->scene()->handle().id : -1, 0};
    if (const Scene* s = g->scene())
      while (k.index < s->objectCount() && &s->object(k.index) != g) ++k.index;
    keyed.push_back(k);
  }
  std::sort(keyed.begin(), keyed.end(),
            [](const Keyed& a, const Keyed& b) { return a.scene != b.scene ? a.scene < b.scene : a.index < b.index; });
  rootOrder_.clear();
  for (std::size_t i = 0; i < keyed.size(); ++i) {
    roots_[i] = keyed[i].root;
    rootOrder_.push_back({keyed[i].root->ref(), keyed[i].root->scene()});
  }
}

void Renderer::layoutUi() {
  ui_.clear();
  orderUiRoots();
  for (GameObject* root : roots_) layoutNode(*root, {0, 0}, {});
}

void Renderer::layoutNode(GameObject& o, Vec2 inherited, CanvasTransform transform) {
  if (o.destroyed() || !o.activeSelf()) return;
  if (auto it = uiRects_.find(&o); it != uiRects_.end()) {
    UiRect* rect = it->second;
    const Vec2 center{rect->anchor.x * kCanvasSize.x + rect->offset.x + inherited.x,
                      rect->anchor.y * kCanvasSize.y + rect->offset.y + inherited.y};
    inherited = inherited + rect->offset;
    Button* button = o.getComponent<Button>();
    const bool pressed = button && button->pressed();
    if (pressed) {
      // Shrinks about the button's centre as it is drawn, and its content with it.
      const Vec2 pivot = transform(center);
      transform.scale *= kPressedScale;
      transform.shift = pivot - center * transform.scale;
    }
    ui_.push_back({rect, center, transform, button, pressed});
  }
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (GameObject* c = o.child(i)) layoutNode(*c, inherited, transform);
}

void Renderer::drawUi(const PixelRect& area) {
  layoutUi();
  SDL_Renderer* r = target_->sdl();
  const float scale = area.h / kCanvasSize.y;
  auto toPixels = [&](Vec2 p) { return Vec2{area.x + p.x * scale, area.y + (kCanvasSize.y - p.y) * scale}; };
  for (const UiNode& n : ui_) {
    const GameObject& o = n.rect->gameObject();
    const Vec2 c = n.transform(n.center);
    const Vec2 half = n.rect->size * (n.transform.scale / 2);
    const Vec2 topLeft = toPixels({c.x - half.x, c.y + half.y});
    const Vec2 bottomRight = toPixels({c.x + half.x, c.y - half.y});

    if (const Image* image = o.getComponent<Image>(); image && image->look) {
      const AnimationFlags* flags = o.getComponent<AnimationFlags>();
      if (SDL_Texture* t = looks_->get(r, image->look, image->look->frame(flags))) {
        setColorMod(t, image->tint, n.pressed ? kPressedShade : 1);
        const SDL_FRect dst = snapped(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
        SDL_RenderCopyF(r, t, nullptr, &dst);
      }
    }
    if (const Label* label = o.getComponent<Label>(); label && !label->text.empty()) {
      const int px = static_cast<int>(std::lround(label->fontSize * scale));
      const TextTextures::Text text = texts_->get(r, label->text, px, label->bold, label->align);
      if (!text.texture) continue;
      setColorMod(text.texture, label->color);
      const float w = text.width * n.transform.scale, h = text.height * n.transform.scale;
      float x = (topLeft.x + bottomRight.x - w) / 2;
      if (label->align == Label::Align::Left) x = topLeft.x;
      if (label->align == Label::Align::Right) x = bottomRight.x - w;
      const float y = (topLeft.y + bottomRight.y - h) / 2;
      const SDL_FRect dst = snapped(x, y, x + w, y + h);
      SDL_RenderCopyF(r, text.texture, nullptr, &dst);
    }
  }
}

Vec2 Renderer::windowToCanvas(Vec2 windowPoint) const {
  if (!target_->open()) return {windowPoint.x, kCanvasSize.y - windowPoint.y};
  const Vec2 p = target_->windowToPixels(windowPoint);
  const PixelRect a = target_->canvasArea();
  if (a.w <= 0 || a.h <= 0) return {};
  return {(p.x - a.x) / a.w * kCanvasSize.x, (1 - (p.y - a.y) / a.h) * kCanvasSize.y};
}

Vec2 Renderer::windowSize() const { return target_->windowSize(); }

Button* Renderer::buttonAt(Vec2 p) {
  layoutUi();
  for (auto it = ui_.rbegin(); it != ui_.rend(); ++it) {
    if (!it->button) continue;
    const Vec2 half = it->rect->size * 0.5f;
    if (std::abs(p.x - it->center.x) <= half.x && std::abs(p.y - it->center.y) <= half.y) return it->button;
  }
  return nullptr;
}

void Renderer::pointerDown(int pointerId, Vec2 canvasPoint) {
  if (captures_.count(pointerId)) pointerUp(pointerId, {-1e9f, -1e9f});
  Button* b = buttonAt(canvasPoint);
  // The topmost button takes the press even when it does not answer it.
  if (!b || !b->interactable) return;
  captures_[pointerId] = {b->gameObject().refTo(b), true};
  b->hold();
}

void Renderer::pointerMove(int pointerId, Vec2 canvasPoint) {
  auto it = captures_.find(pointerId);
  if (it == captures_.end()) return;
  Button* b = it->second.button.get();
  const UiRect* rect = b ? b->gameObject().getComponent<UiRect>() : nullptr;
  if (!rect) {
    captures_.erase(it);
    return;
  }
  const bool inside = rect->contains(canvasPoint);
  if (inside == it->second.inside) return;
  it->second.inside = inside;
  // Sliding off a hold button lets it go; sliding back on holds it again.
  if (inside)
    b->hold();
  else
    b->letGo();
}

void Renderer::pointerUp(int pointerId, Vec2 canvasPoint) {
  auto it = captures_.find(pointerId);
  if (it == captures_.end()) return;
  const Capture capture = it->second;
  captures_.erase(it);
  Button* b = capture.button.get();
  if (!b || !capture.inside) return;
  b->letGo();
  const UiRect* rect = b->gameObject().getComponent<UiRect>();
  const GameObject& o = b->gameObject();
  if (!rect || !rect->contains(canvasPoint) || !b->interactable || o.destroyed() || !o.activeInHierarchy()) return;
  if (auto click = b->onClick) click();
}

void Renderer::dropPointersOn(const Button* b) {
  std::erase_if(captures_, [b](const auto& entry) {
    const Button* held = entry.second.button.get();
    return !held || held == b;
  });
}

}  // namespace eng
