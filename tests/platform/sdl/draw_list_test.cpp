#include "platform/sdl/draw_list.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

namespace {

struct DrawListSignature : ::testing::Test {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  ~DrawListSignature() override {
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  SDL_Texture* texture() { return SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 8, 8); }
  static std::uint64_t drawn(SDL_Texture* t, eng::Color mod = {255, 255, 255, 255}) {
    eng::DrawList list;
    list.copy(t, nullptr, SDL_FRect{4, 4, 8, 8}, mod, SDL_BLENDMODE_BLEND);
    return list.signature(0);
  }
};

TEST_F(DrawListSignature, TheSameTextureDrawnTheSameWayIsTheSameFrameAndANewTextureIsNot) {
  ASSERT_NE(sdl, nullptr);
  SDL_Texture* a = texture();
  EXPECT_EQ(drawn(a), drawn(a));
  EXPECT_NE(drawn(a), drawn(a, {255, 255, 255, 128}));
  // Textures made and freed one after another: whatever address each gets (the freed
  // one's, often), each is a frame of its own.
  std::vector<std::uint64_t> seen{drawn(a)};
  SDL_DestroyTexture(a);
  for (int i = 0; i < 16; ++i) {
    SDL_Texture* t = texture();
    const std::uint64_t s = drawn(t);
    for (std::uint64_t before : seen) EXPECT_NE(s, before) << "texture " << i;
    seen.push_back(s);
    SDL_DestroyTexture(t);
  }
}

}  // namespace
