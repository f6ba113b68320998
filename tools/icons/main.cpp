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

#include "game/art/app_icon.h"
#include "platform/render/resample.h"

namespace {

constexpr int kMaster = 512;
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

eng::Pixels masterIcon(bool fullBleed = false) { return game::art::appIcon(kMaster, fullBleed); }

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
