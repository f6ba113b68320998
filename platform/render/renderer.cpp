/*
 * Stands between the scene and the display: it keeps the registered cameras, sprites and interface
 * rects, lays the interface out, and turns keys and pointers into button calls. The display is
 * made on first need by the engine's backend, and without one the queries give neutral answers.
 * Layout fills ui_ in draw order, parents before children, and the hit tests lay out afresh and
 * read it backwards, so the topmost button comes first. A pointer press is kept in captures_ from
 * down to up, while key focus lives in focused_ and is worked out again from the reachable buttons
 * in followKeys.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/animation_flags.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/focus_walk.h"
#include "platform/render/sprite.h"
#include "platform/render/ui.h"

namespace eng {

namespace {

constexpr float kPressedScale = 0.94f;

}  // namespace

Renderer::Renderer(Engine& engine) : engine_(engine) {}

Renderer::~Renderer() = default;

// Makes the display once, through the backend's factory; with no factory this stays false and
// nothing can be opened.
bool Renderer::ensureDisplay() {
  if (!display_ && engine_.backends().display) display_ = engine_.backends().display(*this);
  return display_ != nullptr;
}

bool Renderer::useOffscreen(int width, int height) { return ensureDisplay() && display_->openOffscreen(width, height); }

void Renderer::paintBeside() {
  if (display_) display_->paintBeside();
}

void Renderer::paintInSlices(const SliceBudget& budget) {
  if (display_) display_->paintInSlices(budget);
}

bool Renderer::openWindow(const std::string& title, RendererSetting setting) {
  return ensureDisplay() && display_->openWindow(title, setting);
}

void Renderer::setWindowIcon(const Pixels& icon) {
  if (display_ && display_->isWindow()) display_->setWindowIcon(icon);
}

void Renderer::rememberWindowSize() const {
  if (display_) display_->rememberWindowSize();
}

int Renderer::refreshRate() const { return display_ ? display_->refreshRate() : 60; }
bool Renderer::hasTarget() const { return display_ && display_->open(); }
bool Renderer::hasWindow() const { return display_ && display_->isWindow(); }

void Renderer::setTextScale(float scale) {
  // NaN would pass through the clamp and never equal the held scale, invalidating on each call, so
  // non-finite values become 1 first. Clamping before the comparison means that asking for 3 twice
  // invalidates once, at 2.
  scale = std::clamp(std::isfinite(scale) ? scale : 1.0f, 0.5f, 2.0f);
  if (scale == textScale_) return;
  textScale_ = scale;
  invalidate();
}

void Renderer::setTextPaint(TextPaint paint) {
  if (paint == textPaint_) return;
  textPaint_ = paint;
  invalidate();
}

void Renderer::releaseTextures() {
  if (display_) display_->releaseTextures();
}

void Renderer::invalidate() {
  if (display_) display_->invalidate();
}

std::uint64_t Renderer::framesPresented() const { return display_ ? display_->framesPresented() : 0; }
std::uint64_t Renderer::stillFrames() const { return display_ ? display_->stillFrames() : 0; }
std::size_t Renderer::textsHeld() const { return display_ ? display_->textsHeld() : 0; }

bool Renderer::renderFrame(float interpolation) {
  lastInterpolation_ = interpolation;
  return hasTarget() && display_->renderFrame(interpolation);
}

// A null screen or picture ends the showing. Clearing rootOrder_ makes the next full layout sort
// the roots anew.
void Renderer::showPictureOf(GameObject* screen, Renderer* picture) {
  pictureScreen_ = screen && picture ? screen->ref() : Ref<GameObject>{};
  picture_ = screen ? picture : nullptr;
  rootOrder_.clear();
  invalidate();
}

// The picture counts only while its screen lives, so a destroyed screen brings the ordinary
// interface back without another call.
Renderer* Renderer::shownPicture() const {
  const GameObject* screen = pictureScreen_.get();
  return screen && !screen->destroyed() ? picture_ : nullptr;
}

bool Renderer::saveScreenshot(const std::string& pngPath) { return hasTarget() && display_->saveScreenshot(pngPath); }

Color Renderer::pixelAt(int x, int y) const { return hasTarget() ? display_->pixelAt(x, y) : Color{0, 0, 0, 0}; }

std::vector<Color> Renderer::pixels() const { return hasTarget() ? display_->pixels() : std::vector<Color>{}; }

// Pairs each look on view with the frame its flags select. Sprites are filtered here, while
// layoutUi has already left out inactive and destroyed interface objects. A look used twice is
// listed twice.
std::vector<std::pair<LookPtr, std::string>> Renderer::shownLooks() {
  std::vector<std::pair<LookPtr, std::string>> wanted;
  for (const Sprite* s : sprites_) {
    const GameObject& o = s->gameObject();
    if (s->visible && s->look && !o.destroyed() && o.activeInHierarchy()) wanted.emplace_back(s->look, s->look->frame(s->flags()));
  }
  layoutUi();
  for (const UiNode& n : ui_) {
    const GameObject& o = n.rect->gameObject();
    if (const Image* image = o.getComponent<Image>(); image && image->look)
      wanted.emplace_back(image->look, image->look->frame(o.getComponent<AnimationFlags>()));
  }
  return wanted;
}

// The camera added earliest is the main one; removal keeps the order, so the next oldest takes
// over.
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
  // The entry goes only if it holds this very rect; another rect registered for the same object
  // stays.
  if (it != uiRects_.end() && it->second == r) uiRects_.erase(it);
}

// Finds the topmost ancestor of each registered rect, then puts these roots in draw order, reusing
// the last order while the set is unchanged.
void Renderer::orderUiRoots() {
  roots_.clear();
  for (auto& [object, rect] : uiRects_) {
    if (object->destroyed()) continue;
    GameObject* root = &rect->gameObject();
    while (root->parent()) root = root->parent();
    if (std::find(roots_.begin(), roots_.end(), root) == roots_.end()) roots_.push_back(root);
  }
  // roots_ holds no duplicates, so equal sizes and each root being found prove the sets equal. The
  // scene is compared too because it is part of the sort key.
  const bool same = roots_.size() == rootOrder_.size() &&
                    std::all_of(roots_.begin(), roots_.end(), [this](GameObject* g) {
                      return std::any_of(rootOrder_.begin(), rootOrder_.end(), [g](const UiRoot& r) {
                        return r.object.get() == g && r.scene == g->scene();
                      });
                    });
  if (same) {
    // roots_ was gathered in the map's order, which says nothing about drawing; the remembered
    // order replaces it.
    for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i] = rootOrder_[i].object.get();
    return;
  }
  // Roots draw in creation order, which only their scene knows; the scan is redone only
  // when the set of roots holding the interface changes.
  struct Keyed {
    GameObject* root;
    int layer;
    int scene;
    std::size_t index;
  };
  std::vector<Keyed> keyed;
  for (GameObject* g : roots_) {
    auto own = uiRects_.find(g);
    // A root with no rect of its own counts as layer 0, and one outside a scene gets scene -1.
    Keyed k{g, own != uiRects_.end() ? own->second->layer : 0, g->scene() ? g->scene()->handle().id : -1, 0};
    if (const Scene* s = g->scene())
      while (k.index < s->objectCount() && &s->object(k.index) != g) ++k.index;
    keyed.push_back(k);
  }
  std::sort(keyed.begin(), keyed.end(),
            [](const Keyed& a, const Keyed& b) {
              // Layer decides first, then scene, then place in the scene: layer 0 in scene 2 draws
              // before layer 1 in scene 1.
              if (a.layer != b.layer) return a.layer < b.layer;
              return a.scene != b.scene ? a.scene < b.scene : a.index < b.index;
            });
  rootOrder_.clear();
  for (std::size_t i = 0; i < keyed.size(); ++i) {
    roots_[i] = keyed[i].root;
    rootOrder_.push_back({keyed[i].root->ref(), keyed[i].root->scene()});
  }
}

void Renderer::layoutUi() {
  ui_.clear();
  // While a picture is shown only its screen is laid out, so no other button can be hit or
  // focused.
  if (shownPicture()) {
    layoutNode(*pictureScreen_.get(), {0, 0}, {});
    return;
  }
  orderUiRoots();
  for (GameObject* root : roots_) layoutNode(*root, {0, 0}, {});
}

// The reference is to ui_ itself, which the next layout or hit test refills.
const std::vector<Renderer::UiNode>& Renderer::layout() {
  layoutUi();
  return ui_;
}

// An inactive or destroyed object cuts off its whole subtree. Offsets add up down the tree but
// anchors do not, each being a fraction of the full canvas: under a parent offset by 100, a child
// with anchor 0.5 and offset 20 is centred 120 right of the middle. An object without a rect
// passes on what it was given.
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
      // Keeps the centre where it was drawn. With no shrink above it, a centre at x 200 gives a
      // shift of 12, and content at 300 lands on 294. The node's own centre stays unscaled, so the
      // hit area does not shrink with the picture.
      transform.shift = pivot - center * transform.scale;
    }
    ui_.push_back({rect, center, transform, button, pressed});
  }
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (GameObject* c = o.child(i)) layoutNode(*c, inherited, transform);
}

// A pointer press hides the ring but keeps focused_, so a later focus move goes on from there.
const Button* Renderer::focusedButton() const { return ringShown_ ? focused_.get() : nullptr; }

// The order matters: find the focused button among those reachable now, recover if it is gone,
// apply the moves, then the press, store the focus, and last the release. A press and release
// arriving together therefore still click.
void Renderer::followKeys(const Input& input) {
  const bool keys = input.acceptPressed() || input.acceptReleased() || !input.focusMoves().empty();
  // Whoever pauses or steps back by key plays by keys: the panel that opens shows the ring.
  if (input.backPressed() || input.pausePressed()) ringShown_ = true;
  if (!keys && !ringShown_) return;
  const std::vector<ShownButton> shown = reachableButtons();
  std::vector<Button*> buttons;
  std::vector<focus_walk::Target> targets;
  for (const ShownButton& b : shown) {
    // buttons and targets are filled in step, so the index `at` serves both; -1 means no focus.
    if (!b.button->focusable || !b.button->onClick) continue;
    buttons.push_back(const_cast<Button*>(b.button));
    targets.push_back({b.center, b.size});
  }
  const auto indexOf = [&](const Button* b) {
    auto it = std::find(buttons.begin(), buttons.end(), b);
    return b && it != buttons.end() ? static_cast<int>(it - buttons.begin()) : -1;
  };
  int at = indexOf(focused_.get());
  if (at < 0 && focused_) {
    // Still there but out of reach: a panel opened over it. It takes the ring back when
    // the panel closes.
    const GameObject& o = focused_->gameObject();
    if (!o.destroyed() && o.activeInHierarchy()) {
      // Removing an earlier entry first keeps each opener in the list once, at its latest place,
      // so the search from the back meets the newest panel's opener first.
      std::erase_if(openers_, [&](const Ref<Button>& r) { return r.get() == focused_.get() || !r; });
      openers_.push_back(focused_);
    }
  }
  if (at < 0 && ringShown_ && hadFocus_) {
    // The button the ring was on went. A panel closing hands the ring back to the button
    // that opened it; a button that gave way to its partner in place (an on/off pair)
    // hands it to the partner; otherwise the screen's first button takes it.
    for (auto it = openers_.rbegin(); it != openers_.rend() && at < 0; ++it) at = indexOf(it->get());
    // The opener that got the ring back leaves the list; the others wait for the panels still
    // open.
    std::erase_if(openers_, [&](const Ref<Button>& r) { return !r || (at >= 0 && r.get() == buttons[at]); });
    for (std::size_t i = 0; at < 0 && i < targets.size(); ++i) {
      const Vec2 d = targets[i].center - focusedCenter_;
      // The partner is a button whose rect covers the old centre: a 200x80 button centred 20 right
      // of and 10 above it qualifies.
      if (std::abs(d.x) <= targets[i].size.x / 2 && std::abs(d.y) <= targets[i].size.y / 2) at = static_cast<int>(i);
    }
  }
  if (at < 0 && ringShown_) at = focus_walk::initial(targets);
  for (Input::FocusMove move : input.focusMoves()) {
    // The first move only shows where the ring is.
    at = ringShown_ || at >= 0 ? focus_walk::step(targets, at, move) : focus_walk::initial(targets);
    ringShown_ = true;
  }
  if (input.acceptPressed()) {
    if (at < 0) at = focus_walk::initial(targets);
    ringShown_ = true;
    if (at >= 0) {
      Button* b = buttons[static_cast<std::size_t>(at)];
      // Held apart from focused_, so that a release answers the button that took the press even if
      // the focus has moved meanwhile.
      keyHeld_ = b->gameObject().refTo(b);
      b->hold();
    }
  }
  focused_ = at >= 0 ? buttons[static_cast<std::size_t>(at)]->gameObject().refTo(buttons[static_cast<std::size_t>(at)])
                     : Ref<Button>{};
  hadFocus_ = at >= 0;
  // Kept by value, because the search for a partner needs the place after the button itself is
  // gone.
  if (at >= 0) focusedCenter_ = targets[static_cast<std::size_t>(at)].center;
  if (input.acceptReleased()) {
    Button* held = keyHeld_.get();
    // Cleared before the callback runs, so nothing it does finds the old hold.
    keyHeld_ = {};
    if (held && held->pressed()) {
      held->letGo();
      const bool stillThere = std::find(buttons.begin(), buttons.end(), held) != buttons.end();
      // The callback is copied before the call, so it outlives a click that destroys or rewires
      // its button.
      if (stillThere && held->interactable)
        if (auto call = held->onClick) call();
    }
  }
}

// Canvas y grows upwards, window y downwards. With an area at x 50, 900 wide and 1600 high, pixel
// (500, 400) maps to half the canvas width and three quarters of its height. Points on the bars
// land outside the canvas. With no target the point is taken as canvas units and only flipped.
Vec2 Renderer::windowToCanvas(Vec2 windowPoint) const {
  if (!hasTarget()) return {windowPoint.x, kCanvasSize.y - windowPoint.y};
  const Vec2 p = display_->windowToPixels(windowPoint);
  const PixelRect a = display_->canvasArea();
  if (a.w <= 0 || a.h <= 0) return {};
  return {(p.x - a.x) / a.w * kCanvasSize.x, (1 - (p.y - a.y) / a.h) * kCanvasSize.y};
}

Vec2 Renderer::windowSize() const { return display_ ? display_->windowSize() : Vec2{0, 0}; }

Button* Renderer::buttonAt(Vec2 p) {
  layoutUi();
  // From the top down: the first button under the point takes it, unless a small one
  // above it is within a finger's reach (kMinTouchSize) of the point.
  Button* near = nullptr;
  float nearest = 0;
  for (auto it = ui_.rbegin(); it != ui_.rend(); ++it) {
    if (!it->button) continue;
    const Vec2 half = it->rect->size * 0.5f;
    const Vec2 d{std::abs(p.x - it->center.x), std::abs(p.y - it->center.y)};
    // A direct hit ends the search even on a button that is not interactable, so it shields what
    // lies beneath. A near button found earlier lies above it and wins.
    if (d.x <= half.x && d.y <= half.y) return near ? near : it->button;
    if (!it->button->interactable) continue;
    const Vec2 reach{std::max(half.x, Button::kMinTouchSize / 2), std::max(half.y, Button::kMinTouchSize / 2)};
    if (d.x > reach.x || d.y > reach.y) continue;
    const float distance = std::hypot(d.x, d.y);
    // Nearness is measured to the centre; on a tie the upper button stays.
    if (!near || distance < nearest) {
      near = it->button;
      nearest = distance;
    }
  }
  return near;
}

// Finds the topmost button that answers swipes, with no finger's reach added. It may lie beneath
// the button that takes the press.
Button* Renderer::swiperAt(Vec2 p) {
  layoutUi();
  for (auto it = ui_.rbegin(); it != ui_.rend(); ++it) {
    if (!it->button || !it->button->onSwipe || !it->button->interactable) continue;
    const Vec2 half = it->rect->size * 0.5f;
    if (std::abs(p.x - it->center.x) <= half.x && std::abs(p.y - it->center.y) <= half.y) return it->button;
  }
  return nullptr;
}

std::vector<Renderer::ShownButton> Renderer::reachableButtons() {
  layoutUi();
  std::vector<ShownButton> out;
  for (const UiNode& n : ui_)
    if (n.button && n.button->interactable) out.push_back({n.button, n.center, n.rect->size});
  // A button is reachable if a press on its own centre would find it. The test waits until the
  // list is copied out, because buttonAt lays out again and refills ui_.
  std::erase_if(out, [this](const ShownButton& b) { return buttonAt(b.center) != b.button; });
  return out;
}

namespace {

// Pointers reach the interface on the replays' grid, and the input hears of each.
Vec2 notePointer(Engine& engine, PointerEvent::Kind kind, int id, Vec2 p) {
  // Callers must go on with the returned point, converted back from the grid, so that buttons
  // react to the same position the input was told of.
  const PointerEvent e{kind, id, InputFrame::pointerUnits(p.x), InputFrame::pointerUnits(p.y)};
  engine.input().notePointer(e);
  return {InputFrame::canvasOf(e.x), InputFrame::canvasOf(e.y)};
}

}  // namespace

void Renderer::pointerDown(int pointerId, Vec2 canvasPoint) {
  // A second press from a pointer still captured first ends the old capture with a far-off
  // release; otherwise the replaced capture would leave its button held.
  if (captures_.count(pointerId)) pointerUp(pointerId, {-1e9f, -1e9f});
  canvasPoint = notePointer(engine_, PointerEvent::Kind::Down, pointerId, canvasPoint);
  ringShown_ = false;
  Button* b = buttonAt(canvasPoint);
  // The topmost button takes the press even when it does not answer it.
  if (!b || !b->interactable) return;
  Button* swiper = swiperAt(canvasPoint);
  captures_[pointerId] = {b->gameObject().refTo(b), true, canvasPoint,
                          swiper ? swiper->gameObject().refTo(swiper) : Ref<Button>{}, false};
  b->hold();
}

namespace {

// Inside the rect or, for a small one, within a finger's reach of it (Button::kMinTouchSize).
bool withinReach(const UiRect& rect, Vec2 p) {
  const Vec2 c = rect.canvasCenter();
  return std::abs(p.x - c.x) <= std::max(rect.size.x, Button::kMinTouchSize) / 2 &&
         std::abs(p.y - c.y) <= std::max(rect.size.y, Button::kMinTouchSize) / 2;
}

// The slide must be more sideways than vertical: an exact diagonal is no swipe, whatever its
// length.
bool isSwipe(Vec2 slide) {
  return std::abs(slide.x) >= Button::kSwipeDistance && std::abs(slide.x) > std::abs(slide.y);
}

}  // namespace

void Renderer::pointerMove(int pointerId, Vec2 canvasPoint) {
  auto it = captures_.find(pointerId);
  if (it == captures_.end()) return;  // a move that presses nothing changes nothing: not noted
  canvasPoint = notePointer(engine_, PointerEvent::Kind::Move, pointerId, canvasPoint);
  Button* b = it->second.button.get();
  const UiRect* rect = b ? b->gameObject().getComponent<UiRect>() : nullptr;
  if (!rect) {
    captures_.erase(it);
    return;
  }
  if (!it->second.swiping && it->second.swiper.get() && isSwipe(canvasPoint - it->second.start)) {
    // Far enough sideways: a swipe, whatever button it started on.
    it->second.swiping = true;
    if (it->second.inside) b->letGo();
    it->second.inside = false;
    return;
  }
  if (it->second.swiping) return;
  const bool inside = withinReach(*rect, canvasPoint);
  // Only crossing the edge calls the button, so moves within it do not repeat hold().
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
  canvasPoint = notePointer(engine_, PointerEvent::Kind::Up, pointerId, canvasPoint);
  // Copied and erased before any callback, which may itself change captures_ and leave the
  // iterator dangling.
  const Capture capture = it->second;
  captures_.erase(it);
  Button* b = capture.button.get();
  if (!b) return;
  const Vec2 slide = canvasPoint - capture.start;
  Button* swiper = capture.swiper.get();
  // A quick flick may reach its release without a move in between, so the slide is tested here as
  // well.
  if (swiper && (capture.swiping || isSwipe(slide))) {
    if (capture.inside) b->letGo();
    const GameObject& o = swiper->gameObject();
    // Measured again at the release: sliding back below the swipe distance cancels the swipe, and
    // the return below still keeps it from clicking.
    if (isSwipe(slide) && swiper->interactable && !o.destroyed() && o.activeInHierarchy()) {
      auto swipe = swiper->onSwipe;
      // 1 is a swipe to the right, -1 to the left.
      swipe(slide.x > 0 ? 1 : -1);
    }
    return;
  }
  // The move that left the button has already let it go, so there is nothing to release or click.
  if (!capture.inside) return;
  b->letGo();
  const UiRect* rect = b->gameObject().getComponent<UiRect>();
  const GameObject& o = b->gameObject();
  // Tested after letGo() and not taken from the press, since the button may have been disabled,
  // hidden or moved while held.
  if (!rect || !withinReach(*rect, canvasPoint) || !b->interactable || o.destroyed() || !o.activeInHierarchy()) return;
  if (auto click = b->onClick) click();
}

// Forgets the presses on this button without letting it go or clicking it, and clears out captures
// whose button no longer exists.
void Renderer::dropPointersOn(const Button* b) {
  std::erase_if(captures_, [b](const auto& entry) {
    const Button* held = entry.second.button.get();
    return !held || held == b;
  });
}

}  // namespace eng
