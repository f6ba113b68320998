// Draws the desktop icon of the game at build time, with the game's own painter and its
// hero, into a freedesktop icon tree: OUTDIR/<N>x<N>/apps/NAME.png for the usual sizes.
// With --web, the icons the browser page names instead, into SITEDIR: icon-192.png and
// icon-512.png (the rounded tile), icon-maskable-512.png and apple-touch-icon.png (180): the
// sky edge to edge, since launchers and iOS cut their own shape out of a square.
// Usage: altura_icons OUTDIR NAME | altura_icons --web SITEDIR
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "game/art/colors.h"
#include "game/art/looks.h"
#include "platform/render/painter.h"
#include "platform/render/resample.h"

namespace {

constexpr int kMaster = 512;
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// A rounded sky tile with the hero standing on a platform, lit from the top left like
// everything else in the game. Full bleed: the sky fills the square and the hero and the
// platform shrink into the middle 80 %, the part every launcher's mask keeps.
eng::Pixels masterIcon(bool fullBleed = false) {
  using game::art::rgb;
  eng::Painter tile(kMaster, kMaster);
  const float k = fullBleed ? 0.8f : 1.0f;
  const auto at = [&](float f) { return kMaster * (0.5f + (f - 0.5f) * k); };  // a fraction, drawn scaled
  if (fullBleed) {
    tile.fillRect(0, 0, kMaster, kMaster, eng::Paint::vertical(0, rgb(0x8FD3FF), kMaster, rgb(0xD9F1FF)));
  } else {
    const float m = kMaster * 0.04f, side = kMaster - 2 * m;
    tile.roundedRectStyled(m, m, side, side, side * 0.22f,
                           eng::Paint::vertical(m, rgb(0x8FD3FF), m + side, rgb(0xD9F1FF)), game::art::kInk,
                           kMaster * 0.025f, false);
  }
  tile.fillRoundedRect(at(0.22f), at(0.74f), kMaster * 0.56f * k, kMaster * 0.09f * k, kMaster * 0.045f * k,
                       eng::Paint::vertical(at(0.74f), rgb(0xFFD65C), at(0.83f), rgb(0xF2A81D)));

  const eng::LookPtr hero = game::art::character(0);
  const eng::Vec2 size = hero->pixelSize();
  eng::Painter figure(static_cast<int>(size.x), static_cast<int>(size.y));
  hero->paint(figure, "");
  const float fit = kMaster * 0.6f * k / std::max(size.x, size.y);
  const int w = static_cast<int>(size.x * fit), h = static_cast<int>(size.y * fit);
  const eng::Pixels small = eng::resample({figure.width(), figure.height(), figure.pixels()}, w, h, eng::Edges::Clamp, false);

  eng::Pixels out{kMaster, kMaster, tile.pixels()};
  const int x0 = (kMaster - w) / 2, y0 = static_cast<int>(at(0.76f)) - h;
  // Straight-alpha "over", pixel by pixel.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint32_t s = small.argb[static_cast<std::size_t>(y * w + x)];
      std::uint32_t& d = out.argb[static_cast<std::size_t>((y0 + y) * kMaster + x0 + x)];
      const float sa = static_cast<float>(s >> 24) / 255, da = static_cast<float>(d >> 24) / 255;
      const float a = sa + da * (1 - sa);
      if (a <= 0) continue;
      auto ch = [&](int shift) {
        const float sc = static_cast<float>(s >> shift & 255), dc = static_cast<float>(d >> shift & 255);
        return static_cast<std::uint32_t>(std::clamp((sc * sa + dc * da * (1 - sa)) / a + 0.5f, 0.0f, 255.0f));
      };
      d = static_cast<std::uint32_t>(a * 255 + 0.5f) << 24 | ch(16) << 16 | ch(8) << 8 | ch(0);
    }
  return out;
}

bool writePng(const eng::Pixels& p, const std::string& path) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(p.argb.data()), p.width, p.height, 32,
                                                      p.width * 4, SDL_PIXELFORMAT_ARGB8888);
  const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
  if (s) SDL_FreeSurface(s);
  return ok;
}

}  // namespace

bool writeSized(const eng::Pixels& master, int n, const std::string& path) {
  const eng::Pixels icon = n == kMaster ? master : eng::resample(master, n, n, eng::Edges::Clamp, false);
  if (writePng(icon, path)) return true;
  std::fprintf(stderr, "altura_icons: could not write %s: %s\n", path.c_str(), SDL_GetError());
  return false;
}

int webIcons(const std::string& site) {
  std::error_code ec;
  std::filesystem::create_directories(site, ec);
  const eng::Pixels tile = masterIcon(), bleed = masterIcon(true);
  const bool ok = writeSized(tile, 192, site + "/icon-192.png") && writeSized(tile, 512, site + "/icon-512.png") &&
                  writeSized(bleed, 512, site + "/icon-maskable-512.png") &&
                  writeSized(bleed, 180, site + "/apple-touch-icon.png");
  return ok ? 0 : 1;
}

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--web") return webIcons(argv[2]);
  if (argc != 3) {
    std::fprintf(stderr, "usage: altura_icons OUTDIR NAME | altura_icons --web SITEDIR\n");
    return 2;
  }
  const std::string dir = argv[1], name = argv[2];
  const eng::Pixels master = masterIcon();
  for (int n : kSizes) {
    const std::string folder = dir + "/" + std::to_string(n) + "x" + std::to_string(n) + "/apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!writeSized(master, n, folder + "/" + name + ".png")) return 1;
  }
  return 0;
}
