#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/ui.h"
#include "render_fixture.h"

namespace {

using namespace rendertest;

// A label across the middle of the canvas: on the 540x960 target it spans x 20..520,
// y 430..530.
struct Label : RenderFixture {
  eng::Label& label = makeLabel();

  eng::Label& makeLabel() {
    eng::GameObject& o = e.createObject("Label");
    o.addComponent<eng::UiRect>().size = {1000, 200};
    return o.addComponent<eng::Label>();
  }

  struct Ink {
    int pixels = 0;
    int left = 10000, right = -1;
    int reddest = -255;  // the largest red minus blue
  };
  Ink ink() const {
    Ink k;
    for (int y = 425; y < 535; ++y)
      for (int x = 0; x < 540; ++x) {
        const eng::Color c = renderer.pixelAt(x, y);
        if (near(c, kSky, 8)) continue;
        ++k.pixels;
        k.left = std::min(k.left, x);
        k.right = std::max(k.right, x);
        k.reddest = std::max(k.reddest, c.r - c.b);
      }
    return k;
  }
  Ink draw(const std::string& text) {
    label.text = text;
    e.runFrame(1.0f / 60);
    return ink();
  }
};

TEST_F(Label, AccentedTextDrawsWithItsAccents) {
  EXPECT_EQ(draw("").pixels, 0);
  const Ink plain = draw("Altura maxima: acao");
  const Ink accented = draw("Altura máxima: ação");
  EXPECT_GT(plain.pixels, 200);
  EXPECT_GT(accented.pixels, plain.pixels) << "the accents add ink";
}

TEST_F(Label, TextTakesItsColourAndAlignment) {
  label.fontSize = 48;
  label.color = {255, 40, 40, 255};
  struct Case {
    eng::Label::Align align;
    int minLeft, maxLeft, minRight, maxRight;
  };
  const Case cases[] = {
      {eng::Label::Align::Left, 20, 26, 30, 500},
      {eng::Label::Align::Right, 40, 510, 514, 520},
  };
  for (const Case& c : cases) {
    label.align = c.align;
    const Ink k = draw("Ação");
    EXPECT_GT(k.reddest, 150);
    EXPECT_GE(k.left, c.minLeft);
    EXPECT_LE(k.left, c.maxLeft);
    EXPECT_GE(k.right, c.minRight);
    EXPECT_LE(k.right, c.maxRight);
  }
  label.align = eng::Label::Align::Center;
  const Ink k = draw("Ação");
  EXPECT_NEAR((k.left + k.right) / 2.0, 270, 4);
}

TEST_F(Label, FittingTextShrinksIntoItsRectAndNoFurther) {
  label.fontSize = 150;
  const std::string longText = "Fundo do Mar 9999999";
  const Ink loose = draw(longText);
  ASSERT_LT(loose.left, 20) << "the case needs text wider than the rect";
  label.fit = true;
  for (eng::Label::Align align : {eng::Label::Align::Left, eng::Label::Align::Center, eng::Label::Align::Right}) {
    label.align = align;
    const Ink k = draw(longText);
    EXPECT_GE(k.left, 20) << static_cast<int>(align);
    EXPECT_LE(k.right, 520) << static_cast<int>(align);
    EXPECT_GT(k.right - k.left, 400) << "shrunk only as far as needed";
  }
  // Text that already fits keeps its size.
  label.align = eng::Label::Align::Center;
  label.fontSize = 48;
  const Ink fitted = draw("Mar");
  label.fit = false;
  const Ink plain = draw("Mar");
  EXPECT_EQ(fitted.right - fitted.left, plain.right - plain.left);
}

// Fitting renders the text at each size it tries; once the size is found, the larger ones
// are let go like any text no longer shown, rather than asked for again every frame, and the
// size found is the same every frame (a still screen stays still).
TEST_F(Label, FittingLetsGoOfTheSizesTriedOnTheWay) {
  label.fontSize = 150;
  label.fit = true;
  const Ink first = draw("Fundo do Mar 9999999");
  ASSERT_GE(first.left, 20) << "the case needs text that had to shrink";
  ASSERT_GE(renderer.textsHeld(), 2u) << "the size it started from was rendered too";
  for (int i = 0; i < 40; ++i) e.runFrame(1.0f / 60);  // longer than text unasked for is kept
  EXPECT_EQ(renderer.textsHeld(), 1u);
  const Ink later = ink();
  EXPECT_EQ(later.left, first.left);
  EXPECT_EQ(later.right, first.right);
  EXPECT_EQ(later.pixels, first.pixels);
}

// Painted beside as in a window, a frame renders new text for a few milliseconds only: a
// screen that brings a lot of it at once keeps the frame on show until all of it is
// there, and then shows it whole. The very first frame has nothing to keep and renders
// it all at once.
struct ManyLabels : RenderFixture {
  static constexpr int kCount = 40;
  std::vector<eng::GameObject*> rows;

  void SetUp() override {
    RenderFixture::SetUp();
    renderer.paintBeside();
  }
  void addRows(const std::string& prefix, eng::GameObject* panel = nullptr, int count = kCount) {
    for (int i = 0; i < count; ++i) {
      eng::GameObject& o = e.createObject("Row", panel);
      auto& rect = o.addComponent<eng::UiRect>();
      rect.size = {1000, 40};
      rect.offset = {0, 900.0f - 45 * i};
      auto& l = o.addComponent<eng::Label>();
      // Large, long and all different: far more than a frame's share of text.
      l.text = prefix + " " + std::to_string(i) + " Ação máxima, jogo à vista";
      l.fontSize = 90;
      l.fit = true;
      rows.push_back(&o);
    }
  }
  // Runs frames (calling `eachFrame` before each) until the screen has stood still for
  // `frames` frames, or 20 s have gone.
  void runUntilStill(std::uint64_t frames, const std::function<void()>& eachFrame = {}) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (renderer.stillFrames() < frames && std::chrono::steady_clock::now() < until) {
      if (eachFrame) eachFrame();
      e.runFrame(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

TEST_F(ManyLabels, ANewScreenFullOfTextIsHeldUntilAllOfItIsThereThenShownWhole) {
  e.runFrame(1.0f / 60);
  ASSERT_EQ(renderer.framesPresented(), 1u);
  addRows("Linha");
  int held = 0;
  while (renderer.framesPresented() == 1 && held < 100) {
    e.runFrame(1.0f / 60);
    if (renderer.framesPresented() == 1) ++held;
  }
  EXPECT_GE(held, 1) << "the text took more than one frame's share";
  EXPECT_LT(held, 30) << "and was all there well before the longest hold";
  EXPECT_EQ(renderer.framesPresented(), 2u);
  EXPECT_EQ(renderer.drawnTexts().size(), static_cast<std::size_t>(kCount)) << "the frame shown has every row";
}

// Hidden, the same text is rendered ahead while the screen stands still, each label at the
// size it will be drawn at (a fitting one too): the panel then opens on the next frame.
TEST_F(ManyLabels, TextOnAHiddenPanelIsRenderedAheadAndThePanelOpensAtOnce) {
  eng::GameObject& panel = e.createObject("Panel");
  panel.addComponent<eng::UiRect>().size = {1080, 1920};
  constexpr int kRows = 12;
  addRows("Painel", &panel, kRows);
  panel.setActive(false);
  runUntilStill(3);
  ASSERT_GE(renderer.stillFrames(), 3u) << "everything was made ahead in time";
  const std::uint64_t shown = renderer.framesPresented();
  panel.setActive(true);
  e.runFrame(1.0f / 60);
  EXPECT_EQ(renderer.framesPresented(), shown + 1) << "not held for text";
  EXPECT_EQ(renderer.drawnTexts().size(), static_cast<std::size_t>(kRows));
}

// A hidden figure that changes every frame (a height under a closed panel) would be stale by
// the time it shows: it is not rendered ahead, so a screen that stands still rests although
// it changes, while the panel's steady text is still made ahead and shows on opening.
TEST_F(ManyLabels, HiddenTextThatKeepsChangingIsLeftToTheFrameThatShowsIt) {
  eng::GameObject& panel = e.createObject("Panel");
  panel.addComponent<eng::UiRect>().size = {1080, 1920};
  constexpr int kRows = 3;
  addRows("Painel", &panel, kRows);
  eng::GameObject& figure = e.createObject("Figure", &panel);
  figure.addComponent<eng::UiRect>().size = {600, 80};
  auto& height = figure.addComponent<eng::Label>();
  height.fontSize = 60;
  panel.setActive(false);
  int metres = 0;
  runUntilStill(30, [&] { height.text = "Altura: " + std::to_string(++metres) + "m"; });
  EXPECT_GE(renderer.stillFrames(), 30u) << "a changing hidden text kept the screen from resting";
  const std::uint64_t shown = renderer.framesPresented();
  panel.setActive(true);
  e.runFrame(1.0f / 60);
  EXPECT_EQ(renderer.framesPresented(), shown + 1) << "the changing figure is rendered as it shows";
  ASSERT_EQ(renderer.drawnTexts().size(), static_cast<std::size_t>(kRows + 1));
  EXPECT_EQ(renderer.drawnTexts().back().text, height.text);
}

TEST_F(ManyLabels, TheFirstFrameRendersAllItsTextAtOnce) {
  addRows("Primeira");
  e.runFrame(1.0f / 60);
  EXPECT_EQ(renderer.framesPresented(), 1u);
  EXPECT_EQ(renderer.drawnTexts().size(), static_cast<std::size_t>(kCount));
}

}  // namespace
