#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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

}  // namespace
