/*
 * Checks draw lists on software renderers that draw into plain surfaces, so no window is needed.
 * The first fixture only builds one-copy lists and compares their signatures. The second draws a
 * start frame on a kept surface, asks the next list what changed since, and draws that list whole
 * or within the changed rectangles. The same next frame drawn whole on a second surface is the
 * reference, compared pixel by pixel. Textures belong to one renderer, so each picture is made
 * twice, and teardown goes from textures to renderers to surfaces.
 */
#include "platform/sdl/draw_list.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

struct DrawListSignature : ::testing::Test {
  // Declared before the renderer because members are initialised in this order and the renderer
  // draws into this surface.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  ~DrawListSignature() override {
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  SDL_Texture* texture() { return SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 8, 8); }
  // The list is never submitted, only signed. Place, size and blend mode are fixed, so two results
  // can differ only through the texture or the colour.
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
    // Compared with every signature so far, so by the end `a` and the 16 loop textures have 17
    // different ones between them.
    for (std::uint64_t before : seen) EXPECT_NE(s, before) << "texture " << i;
    seen.push_back(s);
    SDL_DestroyTexture(t);
  }
}

}  // namespace

namespace {

// Frames drawn over the frame before within what changed, against the same frames drawn
// whole on a fresh surface: every pixel is the same.
struct DrawListDamage : ::testing::Test {
  static constexpr int kW = 96, kH = 80;
  SDL_Surface* kept = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* fresh = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* keptSdl = SDL_CreateSoftwareRenderer(kept);
  SDL_Renderer* freshSdl = SDL_CreateSoftwareRenderer(fresh);
  // The same pictures for both renderers: see-through edges, an opaque middle.
  struct Picture {
    SDL_Texture* kept;
    SDL_Texture* fresh;
  };
  std::vector<Picture> pictures;

  ~DrawListDamage() override {
    for (const Picture& p : pictures) {
      SDL_DestroyTexture(p.kept);
      SDL_DestroyTexture(p.fresh);
    }
    SDL_DestroyRenderer(keptSdl);
    SDL_DestroyRenderer(freshSdl);
    SDL_FreeSurface(kept);
    SDL_FreeSurface(fresh);
  }
  void SetUp() override {
    ASSERT_NE(keptSdl, nullptr);
    ASSERT_NE(freshSdl, nullptr);
    for (int k = 0; k < 3; ++k) {
      // Gives 12x10, 18x14 and 24x18, the sizes the start frame draws them at, so scaling comes
      // only from a case that asks for it.
      const int w = 12 + 6 * k, h = 10 + 4 * k;
      std::vector<std::uint32_t> argb(static_cast<std::size_t>(w * h));
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
          // The border two pixels wide gets alpha 90, 130 or 170 by picture, so what lies
          // underneath shows through and must be redrawn too.
          const std::uint32_t a = edge ? 90u + 40u * static_cast<std::uint32_t>(k) : 255u;
          // Red steps by 20 per column and green by 25 per row, so a picture drawn one pixel off
          // gives different colours.
          argb[static_cast<std::size_t>(y * w + x)] = a << 24 | static_cast<std::uint32_t>(x * 20 % 256) << 16 |
                                                      static_cast<std::uint32_t>(y * 25 % 256) << 8 | (60u * k);
        }
      Picture p{};
      for (auto [r, t] : {std::pair{keptSdl, &p.kept}, std::pair{freshSdl, &p.fresh}}) {
        *t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_UpdateTexture(*t, nullptr, argb.data(), w * 4);
        SDL_SetTextureScaleMode(*t, SDL_ScaleModeLinear);  // as looks are made
        SDL_SetTextureUserData(*t, reinterpret_cast<void*>(static_cast<std::uintptr_t>(1000 + k)));
      }
      pictures.push_back(p);
    }
  }

  // A frame as a game draws one: a fill over all, the view clipped, pictures, a figure.
  struct Item {
    int picture;
    SDL_FRect dst;
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    unsigned char alpha = 255;
  };
  struct Frame {
    SDL_Rect clip{0, 0, kW, kH};
    eng::Color background{20, 30, 40, 255};
    std::vector<Item> items;
    SDL_Rect blended{60, 50, 20, 12};  // a see-through fill
  };
  // Builds the same frame for either renderer, differing only in which texture copies it names.
  // Items are copied in order, so a later one covers an earlier one, and the clip is lifted at the
  // end.
  eng::DrawList list(const Frame& f, bool forKept) const {
    eng::DrawList l;
    l.clip(nullptr);
    l.fill({0, 0, kW, kH}, {14, 16, 24, 255});
    l.clip(&f.clip);
    l.fill(f.clip, f.background);
    for (const Item& i : f.items) {
      const Picture& p = pictures[static_cast<std::size_t>(i.picture)];
      l.copy(forKept ? p.kept : p.fresh, nullptr, i.dst, {255, 255, 255, i.alpha}, SDL_BLENDMODE_BLEND, i.angle, i.flip);
    }
    // Blending this fill twice over the same pixels gives another colour than once, so a redraw
    // that covers it without first restoring what is below shows up as a difference.
    l.fill(f.blended, {250, 250, 250, 120}, SDL_BLENDMODE_BLEND);
    l.clip(nullptr);
    return l;
  }
  static std::vector<std::uint32_t> pixels(SDL_Renderer* r) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(kW * kH));
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), kW * 4);
    return out;
  }
};

TEST_F(DrawListDamage, AFrameDrawnOverTheLastWhereItChangedIsTheFrameDrawnWhole) {
  using F = SDL_FRect;
  const Frame start{{0, 0, kW, kH}, {20, 30, 40, 255}, {{0, {10, 10, 12, 10}}, {1, {40, 20, 18, 14}}, {2, {5, 50, 24, 18}}}};
  auto with = [&](auto change) {
    Frame f = start;
    change(f);
    return f;
  };
  struct Case {
    const char* what;
    Frame next;
    bool whole;  // expected to be drawn whole
  };
  const Case cases[] = {
      {"nothing changed", start, false},
      {"a picture moved a pixel", with([](Frame& f) { f.items[0].dst.y += 1; }), false},
      {"a picture moved half a pixel", with([](Frame& f) { f.items[1].dst.x += 0.5f; }), false},
      {"two moved", with([](Frame& f) { f.items[0].dst.x += 3; f.items[2].dst.y -= 2; }), false},
      {"one faded", with([](Frame& f) { f.items[1].alpha = 140; }), false},
      {"one came", with([](Frame& f) { f.items.insert(f.items.begin() + 1, Item{0, F{60, 5, 12, 10}}); }), false},
      {"one went", with([](Frame& f) { f.items.erase(f.items.begin()); }), false},
      {"one scaled, under a moved one", with([](Frame& f) {
         // From 18x14 up to 30x21, over picture 0 at (10, 10). The item added next overlaps it, so
         // part of a scaled picture has to be redrawn and still match the whole drawing.
         f.items[1].dst = {8, 8, 30, 21};
         f.items.push_back({0, {20, 15, 12, 10}});
       }), false},
      {"one turned", with([](Frame& f) { f.items[1].angle = 30; }), false},
      {"one turned, under a moved one", with([](Frame& f) {
         f.items[1].angle = 17;
         f.items.push_back({0, {44, 24, 12, 10}});
       }), false},
      {"one mirrored", with([](Frame& f) { f.items[2].flip = SDL_FLIP_HORIZONTAL; }), false},
      {"one shrunk and mirrored, under a moved one", with([](Frame& f) {
         f.items[2] = {2, {7, 47, 17, 13}, 0, SDL_FLIP_HORIZONTAL};
         f.items.push_back({0, {13, 52, 12, 10}});
       }), false},
      {"one left the output", with([](Frame& f) { f.items[2].dst.x = -30; }), false},
      {"the view's clip changed", with([](Frame& f) { f.clip = {4, 0, 88, kH}; }), true},
      {"everything moved", with([](Frame& f) {
         // The background fills the default clip, which is the whole 96x80 output, so a new colour
         // leaves no part to keep.
         f.background = {200, 30, 40, 255};
       }), true},
  };
  for (const Case& c : cases) {
    // Two frames in a row on the kept surface: the start, then the next drawn over it.
    const eng::DrawList before = list(start, true), after = list(c.next, true);
    // Opens with an opaque fill over the whole output, so pixels left by the previous case are
    // painted over.
    before.submit(keptSdl);
    SDL_RenderFlush(keptSdl);
    const eng::DrawList::Damage d = after.changedSince(before, kW, kH);
    EXPECT_EQ(d.whole, c.whole) << c.what;
    if (d.whole)
      after.submit(keptSdl);
    else
      after.submitWithin(keptSdl, d.rects);
    SDL_RenderFlush(keptSdl);
    // The next frame alone on a surface cleared to something else.
    SDL_SetRenderDrawColor(freshSdl, 255, 0, 255, 255);
    SDL_RenderClear(freshSdl);
    list(c.next, false).submit(freshSdl);
    SDL_RenderFlush(freshSdl);
    const std::vector<std::uint32_t> a = pixels(keptSdl), b = pixels(freshSdl);
    int differ = 0;
    // Adds 1 per differing pixel, so a bad case gives one failure with a count instead of up to
    // 7680.
    for (std::size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
    EXPECT_EQ(differ, 0) << c.what;
    if (d.whole) continue;
    for (std::size_t i = 0; i < d.rects.size(); ++i) {
      const SDL_Rect& r = d.rects[i];
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= kW && r.y + r.h <= kH) << c.what << ": within the output";
      for (std::size_t j = i + 1; j < d.rects.size(); ++j)
        EXPECT_FALSE(SDL_HasIntersection(&r, &d.rects[j])) << c.what << ": rectangles apart";
    }
    if (std::string(c.what) == "nothing changed") EXPECT_TRUE(d.rects.empty());
    // The 12x10 picture and its place one pixel lower cover 12x11, 132 pixels; the limit of 16x15,
    // 240, leaves room for a margin around them.
    if (std::string(c.what) == "a picture moved a pixel")
      EXPECT_LE(d.pixels, (12 + 4) * (10 + 5)) << "only around that picture";
  }
}

}  // namespace
