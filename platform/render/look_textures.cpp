/*
 * Paints looks into SDL textures and caches them by look address and frame name. get paints on a
 * miss and returns a pointer the cache still owns; dropOrphans and clear destroy textures, so a
 * pointer must not be kept across them. The renderer is not part of the key, so one cache serves
 * one renderer.
 */
#include "platform/render/look_textures.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/painter.h"

namespace eng {

namespace {

constexpr int kMaxSide = 4096;

SDL_Texture* paintTexture(SDL_Renderer* renderer, const Look& look, const std::string& frame) {
  const Vec2 size = look.pixelSize();
  const int w = std::clamp(static_cast<int>(std::lround(size.x)), 0, kMaxSide);
  const int h = std::clamp(static_cast<int>(std::lround(size.y)), 0, kMaxSide);
  if (w == 0 || h == 0) return nullptr;
  Painter painter(w, h);
  look.paint(painter, frame);
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) {
    debugLog(std::string("look texture refused: ") + SDL_GetError());
    return nullptr;
  }
  // The pitch is in bytes, four for each 32-bit pixel.
  SDL_UpdateTexture(t, nullptr, painter.pixels().data(), w * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

}  // namespace

LookTextures::~LookTextures() { clear(); }

SDL_Texture* LookTextures::get(SDL_Renderer* renderer, const LookPtr& look, const std::string& frame) {
  if (!look) return nullptr;
  Painted& painted = looks_[look.get()];
  if (!painted.look) painted.look = look;
  auto it = painted.frames.find(frame);
  // A null result is stored too, so a look that failed is not painted again on every call.
  if (it == painted.frames.end()) it = painted.frames.emplace(frame, paintTexture(renderer, *look, frame)).first;
  return it->second;
}

void LookTextures::dropOrphans() {
  for (auto it = looks_.begin(); it != looks_.end();) {
    // A count of 1 means that only this cache still holds the look.
    if (it->second.look.use_count() > 1) {
      ++it;
      continue;
    }
    for (auto& [frame, t] : it->second.frames)
      if (t) SDL_DestroyTexture(t);
    it = looks_.erase(it);
  }
}

void LookTextures::clear() {
  for (auto& [look, painted] : looks_)
    for (auto& [frame, t] : painted.frames)
      if (t) SDL_DestroyTexture(t);
  looks_.clear();
}

}  // namespace eng
