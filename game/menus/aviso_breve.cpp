/*
 * Builds the message as a root panel with a text child, then attaches a component that counts down
 * and destroys the root, taking the text with it.
 */
#include "game/menus/aviso_breve.h"

#include "game/art/colors.h"
#include "game/art/looks.h"
#include "game/scenes/build_helpers.h"
#include "platform/render/canvas.h"
#include "platform/render/ui.h"

namespace game {

namespace {

constexpr eng::Vec2 kCentre{0.5f, 0.5f};
constexpr eng::Vec2 kSize{940, 170};
// Over the game's screens and panels; under the advertising service's own screens.
constexpr int kLayer = 500;

class Aviso : public eng::Component {
 public:
  float left = kAvisoBreveSeconds;
  // Unscaled time keeps the countdown independent of the game's time scale. wakeWithin gets the
  // time left: 1.2 seconds in, that is 1.8.
  void update() override {
    left -= engine().clock().unscaledDeltaTime();
    if (left <= 0)
      engine().destroy(&gameObject());
    else
      engine().wakeWithin(left);
  }
};

}  // namespace

void avisoBreve(eng::Engine& e, const std::string& words) {
  // The name identifies the message, so the old one is destroyed before another is created under
  // it.
  if (eng::GameObject* old = e.find(kAvisoBreve)) e.destroy(old);
  eng::GameObject& root = e.createObject(kAvisoBreve);
  build::uiRect(root, kCentre, {0, 600}, kSize);  // over the title, clear of the buttons
  root.getComponent<eng::UiRect>()->layer = kLayer;
  root.addComponent<eng::Image>().look = art::panel(static_cast<int>(kSize.x), static_cast<int>(kSize.y));
  root.getComponent<eng::Image>()->tint = art::withAlpha(art::kInk, 230);
  eng::GameObject& text = e.createObject("AvisoTexto", &root);
  // Leaves the text 860 by 130, a margin of 40 at each side and 20 above and below.
  build::uiRect(text, kCentre, {0, 0}, kSize - eng::Vec2{80, 40});
  build::label(text, words, 50, art::kWhite).fit = true;
  root.addComponent<Aviso>();
  e.wake(root);
}

}  // namespace game
