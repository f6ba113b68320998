#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/vec.h"
#include "platform/render/display.h"
#include "platform/render/look.h"
#include "platform/render/renderer_choice.h"

namespace eng {

class Button;
class Camera;
class Engine;
class GameObject;
class Input;
class Label;
class Scene;
class Sprite;
class UiRect;

// The world's cameras and sprites and the interface on the 1080x1920 canvas: lays the
// interface out, routes mouse and touch to buttons, walks the focus ring. A display
// (the engine's backends make one on request, see display.h) draws it all, the world
// through the main camera and the interface letterboxed into the target; without one
// (the default, as in tests and on the server) a frame costs nothing.
class Renderer {
 public:
  explicit Renderer(Engine& engine);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // A software renderer on an ARGB8888 surface: screenshots and pixel checks. False
  // without a display backend.
  bool useOffscreen(int width = 540, int height = 960);
  // Pictures painted on worker threads offscreen as in a window (see Display::paintBeside).
  void paintBeside();
  // Pictures painted between frames on this thread, as in the browser (see Display::paintInSlices).
  void paintInSlices(const SliceBudget& budget);
  // A resizable, high-density aware portrait window with vsync, drawn by the renderer
  // the setting names or, on Auto, the one the machine's GL driver suits (logged with
  // the reason), at the size it had when last closed.
  bool openWindow(const std::string& title, RendererSetting setting = RendererSetting::Auto);
  // Writes the window's size down for the next run (the window runner does, at the end).
  void rememberWindowSize() const;
  int refreshRate() const;
  bool hasTarget() const;
  bool hasWindow() const;

  // The engine calls this once a frame with the fixed-step fraction since the last step.
  // A frame that would show exactly what is shown already is neither drawn nor shown
  // again; true when the frame was shown.
  bool renderFrame(float interpolation);
  // The next frame is shown whatever it holds (the window was uncovered, say).
  void invalidate();
  std::uint64_t framesPresented() const;
  // Frames in a row that showed nothing new with nothing left to paint (see Display).
  std::uint64_t stillFrames() const;
  // Rendered texts held now (see Display).
  std::size_t textsHeld() const;
  // Draws the current frame again and writes it as PNG.
  bool saveScreenshot(const std::string& pngPath);
  // A pixel of the offscreen target, (0, 0) the top-left; transparent black outside it.
  Color pixelAt(int x, int y) const;
  // Every pixel of the offscreen target at once, row by row from the top-left (checks that
  // look at a whole frame); empty without a target.
  std::vector<Color> pixels() const;

  // The first camera created that still exists.
  Camera* mainCamera() const;

  // A point in window coordinates (as mouse events give them; a finger's 0..1 times the
  // window size) on the canvas. Without a target the window is taken to be the canvas.
  Vec2 windowToCanvas(Vec2 windowPoint) const;
  // The window's size in its own coordinates; the output size offscreen.
  Vec2 windowSize() const;
  // The window's icon (see Display::setWindowIcon); nothing without a window.
  void setWindowIcon(const Pixels& icon);
  // Pointers are the mouse and each finger, told apart by id.
  void pointerDown(int pointerId, Vec2 canvasPoint);
  void pointerMove(int pointerId, Vec2 canvasPoint);
  void pointerUp(int pointerId, Vec2 canvasPoint);

  // The buttons a tap can reach this frame: shown, interactable, and topmost at their own
  // centre (not under a panel), in drawing order. Centres and sizes on the canvas (y up).
  struct ShownButton {
    const Button* button;
    Vec2 center;
    Vec2 size;
  };
  std::vector<ShownButton> reachableButtons();

  // The keyboard's and gamepads' way to the buttons, once a frame before the game's
  // updates: moves walk a focus ring over the reachable buttons and accept presses the
  // focused one (as a tap would, sound and pressed look included). A tap hides the
  // ring until the next key. The back key is the screens' own (game/menus/voltar_tecla.h).
  void followKeys(const Input& input);
  // The button the ring is on, or null while the ring is hidden.
  const Button* focusedButton() const;
  // Whether keys are in play (the ring shows): a replay starts a run with the same.
  bool ringShown() const { return ringShown_; }
  void setRingShown(bool on) { ringShown_ = on; }

  // After the graphics device lost them (SDL_RENDER_DEVICE_RESET): made again on next use.
  void releaseTextures();

  // A screen that shows another engine's picture (the replay viewer): while `screen` is
  // there, the world drawn is `picture`'s (its camera and sprites as its last frame left
  // them; not its interface, whose buttons would answer nothing here), and this renderer's
  // interface is `screen` alone: the rest is neither drawn nor reached by taps, keys or
  // the ring. `screen` is a root object; the
  // caller keeps `picture` alive until it calls showPictureOf(nullptr, nullptr).
  void showPictureOf(GameObject* screen, Renderer* picture);
  // The renderer whose picture is shown instead of this one's world, if any.
  Renderer* shownPicture() const;
  // The interpolation of the last frame drawn (or that would have been, without a target).
  float lastInterpolation() const { return lastInterpolation_; }

  // Every label's font grows by this much where the grown text still fits its rect (1: as
  // configured; the large-text setting asks for 1.25).
  void setTextScale(float scale);
  float textScale() const { return textScale_; }

  // What the last drawn frame put on screen as text, for checks of contrast and layout:
  // each label's letters (where they landed, in target pixels, y down), its rect, its colour.
  struct DrawnText {
    const Label* label;
    std::string text;
    PixelRect letters;
    PixelRect rect;
    Color color;
    bool rimmed;
    int fontPixels;
  };
  const std::vector<DrawnText>& drawnTexts() const { return drawnTexts_; }
  // Checks draw a frame's letters in a plain colour, or leave them out (their rims stay),
  // to tell from the pixels which are letters and what lies under them.
  enum class TextPaint { Normal, Hidden, White, Black };
  void setTextPaint(TextPaint paint);
  TextPaint textPaint() const { return textPaint_; }
  // For the display, as it draws a frame's text.
  std::vector<DrawnText>& drawnTextsToFill() { return drawnTexts_; }

  // For the display: what a frame shows.
  Engine& engine() const { return engine_; }
  const std::vector<Sprite*>& sprites() const { return sprites_; }
  // Maps canvas points to where a pressed button's content is drawn: p * scale + shift.
  struct CanvasTransform {
    Vec2 shift{0, 0};
    float scale = 1;
    Vec2 operator()(Vec2 p) const { return p * scale + shift; }
  };
  struct UiNode {
    UiRect* rect;
    Vec2 center;               // on the canvas, before any pressed button's shrink
    CanvasTransform transform; // how its content is drawn
    Button* button;
    bool pressed;
  };
  // The interface as shown now, in drawing order.
  const std::vector<UiNode>& layout();
  // The (look, frame) of every sprite and image now shown.
  std::vector<std::pair<LookPtr, std::string>> shownLooks();
  // How far the focus ring stands out from its button, on the canvas.
  static constexpr float kRingMargin = 20;

 private:
  friend class Button;
  friend class Camera;
  friend class Sprite;
  friend class UiRect;
  bool ensureDisplay();

  void addCamera(Camera* c);
  void removeCamera(Camera* c);
  void addSprite(Sprite* s);
  void removeSprite(Sprite* s);
  void addUiRect(UiRect* r);
  void removeUiRect(UiRect* r);
  void dropPointersOn(const Button* b);

  struct UiRoot {
    Ref<GameObject> object;
    const Scene* scene;
  };
  struct Capture {
    Ref<Button> button;
    bool inside;
    Vec2 start;  // where the press began, to tell a swipe from a tap
    // The topmost button under the start that answers swipes (the pressed one or one
    // under it, such as a shop page under its buy buttons), and whether the slide has
    // gone far enough sideways to be a swipe.
    Ref<Button> swiper;
    bool swiping = false;
  };

  void layoutUi();
  void layoutNode(GameObject& o, Vec2 inherited, CanvasTransform transform);
  void orderUiRoots();
  Button* buttonAt(Vec2 canvasPoint);
  Button* swiperAt(Vec2 canvasPoint);

  Engine& engine_;
  std::unique_ptr<Display> display_;

  std::vector<Camera*> cameras_;
  std::vector<Sprite*> sprites_;
  std::uint64_t nextSpriteSerial_ = 0;
  std::unordered_map<const GameObject*, UiRect*> uiRects_;
  std::map<int, Capture> captures_;
  Ref<Button> focused_;
  Ref<Button> keyHeld_;  // pressed by the accept key, clicked when it comes up
  bool ringShown_ = false;
  bool hadFocus_ = false;
  Vec2 focusedCenter_{};            // where the ring last was
  std::vector<Ref<Button>> openers_;  // focused buttons a panel covered, the latest last
  float textScale_ = 1;
  TextPaint textPaint_ = TextPaint::Normal;
  std::vector<DrawnText> drawnTexts_;
  Ref<GameObject> pictureScreen_;
  Renderer* picture_ = nullptr;
  float lastInterpolation_ = 0;

  // Scratch reused every frame.
  std::vector<UiNode> ui_;
  std::vector<GameObject*> roots_;
  std::vector<UiRoot> rootOrder_;  // the roots' draw order, kept while the same roots hold the interface
};

}  // namespace eng
