#include "platform/sdl/text_textures.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>

namespace {

struct TextBudget : ::testing::Test {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  eng::TextTextures texts;
  ~TextBudget() override {
    texts.clear();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  eng::TextTextures::Text get(const char* text) { return texts.get(sdl, text, 30, false, eng::Label::Align::Center); }
};

TEST_F(TextBudget, AFrameRendersNewTextUntilItsBudgetIsSpentAndWhatIsRenderedStaysAtHand) {
  ASSERT_NE(sdl, nullptr);
  // A budget too small for any text: the first new one is still rendered, not the next.
  texts.beginFrame(std::chrono::microseconds{1});
  ASSERT_NE(get("Jogar").texture, nullptr);
  EXPECT_FALSE(texts.waiting());
  EXPECT_EQ(get("Loja").texture, nullptr);
  EXPECT_TRUE(texts.waiting());
  EXPECT_NE(get("Jogar").texture, nullptr) << "rendered text costs nothing";
  texts.endFrame();
  texts.beginFrame(std::chrono::microseconds{1});
  EXPECT_FALSE(texts.waiting()) << "a new frame, a new budget";
  EXPECT_NE(get("Loja").texture, nullptr);
  // No budget: everything at once.
  texts.beginFrame(std::chrono::microseconds{0});
  for (const char* t : {"Missões", "Recordes", "Ajustes"}) EXPECT_NE(get(t).texture, nullptr) << t;
  EXPECT_FALSE(texts.waiting());
}

}  // namespace
