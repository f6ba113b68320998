#include "platform/sdl/look_textures.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <typeinfo>

#include "platform/core/log.h"
#include "platform/render/painter.h"

namespace eng {

namespace {

constexpr int kMaxSide = 4096;
// A look drawn at more sizes at once than this is stretched instead, as is one that
// keeps asking for new sizes between sweeps.
constexpr std::size_t kMaxSizesPerFrame = 4;
constexpr int kMaxSizedMadePerSweep = 12;
// Larger than any sensible target, so that a huge sprite seen in part is stretched
// rather than resampled whole.
constexpr long kMaxSizedPixels = 2048L * 2048L;

Pixels paintPixels(const Look& look, const std::string& frame) {
  const Vec2 size = look.pixelSize();
  const int w = std::clamp(static_cast<int>(std::lround(size.x)), 0, kMaxSide);
  const int h = std::clamp(static_cast<int>(std::lround(size.y)), 0, kMaxSide);
  if (w == 0 || h == 0) return {};
  Painter painter(w, h);
  look.paint(painter, frame);
  return {w, h, painter.pixels()};
}

LookTextures::Texture makeTexture(SDL_Renderer* renderer, const Pixels& p) {
  if (p.width <= 0 || p.height <= 0) return {};
  SDL_Texture* t =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.width, p.height);
  if (!t) {
    debugLog(std::string("look texture refused: ") + SDL_GetError());
    return {};
  }
  SDL_UpdateTexture(t, nullptr, p.argb.data(), p.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return {t, p.width, p.height, opaque(p)};
}

void destroy(LookTextures::Texture& t) {
  if (t.sdl) SDL_DestroyTexture(t.sdl);
  t = {};
}

// Repeats the first column after the last and the first row after the last.
Pixels withWrappedEdge(const Pixels& p) {
  const int w = p.width + 1, h = p.height + 1;
  Pixels out{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h))};
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* from = p.argb.data() + static_cast<std::size_t>(y % p.height) * p.width;
    std::uint32_t* to = out.argb.data() + static_cast<std::size_t>(y) * w;
    std::copy(from, from + p.width, to);
    to[p.width] = from[0];
  }
  return out;
}

}  // namespace

LookTextures::~LookTextures() { clear(); }

void LookTextures::keepExactSizes(bool on) {
  if (on == exact_) return;
  dropTextures();
  exact_ = on;
}

void LookTextures::dropTextures() {
  for (auto& [look, painted] : looks_)
    for (auto& [name, f] : painted.frames) {
      destroy(f.texture);
      f.textureMade = false;
      for (Sized& s : f.sized) destroy(s.texture);
      f.sized.clear();
      f.sizedMade = 0;
      // Pixels dropped once their texture was made are painted again when next needed.
      if (f.pixels.argb.empty()) f.painted = false;
    }
}

void LookTextures::paintAhead(const std::vector<std::pair<LookPtr, std::string>>& wanted, int helpers,
                              const std::function<void()>& meanwhile) {
  struct Job {
    const Look* look;
    const std::string* frame;
    Frame* into;
    float area;
  };
  std::vector<Job> jobs;
  for (const auto& [look, name] : wanted) {
    if (!look) continue;
    Painted& painted = looks_[look.get()];
    if (!painted.look) painted.look = look;
    auto it = painted.frames.try_emplace(name).first;
    if (it->second.painted) continue;
    it->second.painted = true;
    const Vec2 size = look->pixelSize();
    jobs.push_back({look.get(), &it->first, &it->second, size.x * size.y});
  }
  std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.area > b.area; });
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next++) < jobs.size();) jobs[i].into->pixels = paintPixels(*jobs[i].look, *jobs[i].frame);
  };
  std::vector<std::thread> threads;
#ifdef __EMSCRIPTEN__
  helpers = 0;  // no threads in the browser build
#endif
  const std::size_t extra = std::min<std::size_t>(static_cast<std::size_t>(std::max(helpers, 0)), jobs.size());
  for (std::size_t i = 0; i < extra; ++i) threads.emplace_back(work);
  if (meanwhile) meanwhile();
  work();
  for (std::thread& t : threads) t.join();
}

LookTextures::Frame& LookTextures::frameOf(const LookPtr& look, const std::string& frame) {
  Painted& painted = looks_[look.get()];
  if (!painted.look) painted.look = look;
  auto it = painted.frames.find(frame);
  if (it == painted.frames.end()) it = painted.frames.emplace(frame, Frame{}).first;
  Frame& f = it->second;
  if (!f.painted) {
    f.painted = true;
    f.pixels = paintPixels(*look, frame);
  }
  return f;
}

LookTextures::Texture LookTextures::get(SDL_Renderer* renderer, const LookPtr& look, const std::string& frame) {
  if (!look) return {};
  Frame& f = frameOf(look, frame);
  if (!f.textureMade) {
    f.textureMade = true;
    f.texture = makeTexture(renderer, f.pixels);
    ++made_;
    // Without exact sizes the texture is all that is drawn; the pixels are not needed again.
    if (!exact_) f.pixels = {};
  }
  return f.texture;
}

LookTextures::Texture LookTextures::sized(SDL_Renderer* renderer, const LookPtr& look, const std::string& frame,
                                          int width, int height, bool mirrored, bool tiled) {
  if (!exact_ || !look || width <= 0 || height <= 0) return {};
  if (static_cast<long>(width) * height > kMaxSizedPixels) return {};
  Frame& f = frameOf(look, frame);
  if (f.pixels.argb.empty()) return {};
  for (Sized& s : f.sized)
    if (s.width == width && s.height == height && s.mirrored == mirrored && s.tiled == tiled) {
      s.lastUsed = frame_;
      return s.texture;
    }
  if (f.sizedMade >= kMaxSizedMadePerSweep) return {};
  Sized* slot = nullptr;
  if (f.sized.size() < kMaxSizesPerFrame) {
    slot = &f.sized.emplace_back();
  } else {
    slot = &*std::min_element(f.sized.begin(), f.sized.end(),
                              [](const Sized& a, const Sized& b) { return a.lastUsed < b.lastUsed; });
    if (slot->lastUsed == frame_) return {};
    destroy(slot->texture);
  }
  ++f.sizedMade;
  Pixels p = resample(f.pixels, width, height, tiled ? Edges::Wrap : Edges::Clamp, mirrored);
  if (tiled) p = withWrappedEdge(p);
  *slot = {width, height, mirrored, tiled, makeTexture(renderer, p), frame_};
  ++made_;
  return slot->texture;
}

void LookTextures::dropOrphans() {
  for (auto it = looks_.begin(); it != looks_.end();) {
    if (it->second.look.use_count() > 1) {
      for (auto& [name, f] : it->second.frames) {
        f.sizedMade = 0;
        std::erase_if(f.sized, [this](Sized& s) {
          if (s.lastUsed >= lastSweep_) return false;
          destroy(s.texture);
          return true;
        });
      }
      ++it;
      continue;
    }
    for (auto& [name, f] : it->second.frames) {
      destroy(f.texture);
      for (Sized& s : f.sized) destroy(s.texture);
    }
    it = looks_.erase(it);
  }
  lastSweep_ = frame_;
}

void LookTextures::clear() {
  for (auto& [look, painted] : looks_)
    for (auto& [name, f] : painted.frames) {
      destroy(f.texture);
      for (Sized& s : f.sized) destroy(s.texture);
    }
  looks_.clear();
}

std::size_t LookTextures::sizedCount() const {
  std::size_t n = 0;
  for (const auto& [look, painted] : looks_)
    for (const auto& [name, f] : painted.frames) n += f.sized.size();
  return n;
}

}  // namespace eng
