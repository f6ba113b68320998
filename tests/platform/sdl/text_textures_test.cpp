#include "platform/sdl/text_textures.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <string>
#include <iterator>
#include <vector>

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

// A text is kept while it was asked for within the last kKeptFrames frames, then let go,
// whatever other text comes and goes meanwhile.
TEST_F(TextBudget, TextNotAskedForAWhileIsLetGoAndTextInUseStays) {
  ASSERT_NE(sdl, nullptr);
  constexpr auto kKept = eng::TextTextures::kKeptFrames;
  auto frames = [&](std::uint64_t n, const char* alsoAsked) {
    for (std::uint64_t i = 0; i < n; ++i) {
      if (alsoAsked) get(alsoAsked);
      get(("Altura " + std::to_string(i) + "m").c_str());  // a new one every frame
      texts.endFrame();
    }
  };
  get("Jogar");
  get("Loja");
  texts.endFrame();
  frames(kKept - 2, "Loja");
  std::uint64_t made = texts.made();
  get("Jogar");
  EXPECT_EQ(texts.made(), made) << "asked for again within its frames: still there";
  frames(kKept, "Loja");
  made = texts.made();
  get("Loja");
  EXPECT_EQ(texts.made(), made) << "asked for every frame";
  get("Jogar");
  EXPECT_EQ(texts.made(), made + 1) << "not asked for in its frames: let go, so made again";
}

// Several sizes of both faces in turn, more of them than fonts are kept open: each text
// comes out as it did the first time, whichever fonts were closed and opened meanwhile.
TEST_F(TextBudget, TextInManySizesInTurnComesOutTheSameEachTime) {
  ASSERT_NE(sdl, nullptr);
  struct Case {
    int size;
    bool bold;
    const char* text;
  };
  const Case cases[] = {{44, true, "118m"}, {34, true, "13"}, {45, false, "Altura :118m"}, {40, true, "7"},
                        {20, false, "Ação"}, {72, true, "Jogar"}, {44, false, "118m"}};
  struct Seen {
    int width, height;
  };
  std::vector<Seen> first;
  for (int round = 0; round < 3; ++round) {
    texts.clear();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      const Case& c = cases[i];
      const eng::TextTextures::Text t = texts.get(sdl, c.text, c.size, c.bold, eng::Label::Align::Center);
      ASSERT_NE(t.texture, nullptr) << c.text;
      if (round == 0) {
        first.push_back({t.width, t.height});
        continue;
      }
      EXPECT_EQ(t.width, first[i].width) << c.text << " at " << c.size;
      EXPECT_EQ(t.height, first[i].height) << c.text << " at " << c.size;
    }
  }
  EXPECT_NE(first[0].width, first[6].width) << "bold and regular are told apart";
  EXPECT_GT(first[5].height, first[4].height) << "and sizes too";
}

}  // namespace
