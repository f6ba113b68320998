#include "platform/sdl/text_textures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstddef>

#include "platform/core/log.h"

namespace eng {

namespace {

constexpr const char* kFontFiles[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

int wrappedAlign(Label::Align a) {
  switch (a) {
    case Label::Align::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case Label::Align::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    case Label::Align::Center: break;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

// In a page the font files lie in memory already, but FreeType reads a file through the C
// library's stream, every read and seek a call out to the page's file system (a few ms of
// the first frame's text): there a font is opened from a copy in the game's own memory,
// read once and kept, so FreeType reads it in place.
TTF_Font* openFont(int index, int pixelSize) {
#ifdef __EMSCRIPTEN__
  static void* bytes[2] = {nullptr, nullptr};
  static std::size_t sizes[2] = {0, 0};
  if (!bytes[index]) bytes[index] = SDL_LoadFile(kFontFiles[index], &sizes[index]);
  if (bytes[index])
    if (SDL_RWops* in = SDL_RWFromConstMem(bytes[index], static_cast<int>(sizes[index])))
      return TTF_OpenFontRW(in, 1, pixelSize);
#endif
  return TTF_OpenFont(kFontFiles[index], pixelSize);
}

}  // namespace

TextTextures::~TextTextures() {
  clear();
  for (const SizedFont& f : fonts_) TTF_CloseFont(f.font);
  if (started_) TTF_Quit();
}

TTF_Font* TextTextures::font(bool bold, int pixelSize) {
  if (failed_) return nullptr;
  if (!started_) {
    if (TTF_Init() != 0) {
      debugLog(std::string("no text: ") + TTF_GetError());
      failed_ = true;
      return nullptr;
    }
    started_ = true;
  }
  ++fontUses_;
  for (SizedFont& f : fonts_)
    if (f.bold == bold && f.size == pixelSize) {
      f.lastUsed = fontUses_;
      return f.font;
    }
  TTF_Font* opened = openFont(bold ? 1 : 0, pixelSize);
  if (!opened) {
    debugLog(std::string("no text, font missing: ") + TTF_GetError());
    failed_ = true;
    return nullptr;
  }
  if (fonts_.size() >= kMostFonts) {
    auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                   [](const SizedFont& a, const SizedFont& b) { return a.lastUsed < b.lastUsed; });
    TTF_CloseFont(oldest->font);
    fonts_.erase(oldest);
  }
  fonts_.push_back({opened, bold, pixelSize, fontUses_});
  return opened;
}

void TextTextures::renderInColour(bool on) {
  if (on == inColour_) return;
  clear();
  inColour_ = on;
}

TextTextures::Text TextTextures::get(SDL_Renderer* renderer, const std::string& text, int pixelSize, bool bold,
                                     Label::Align align, Color colour) {
  if (text.empty()) return {};
  pixelSize = std::clamp(pixelSize, 1, 1024);
  if (!inColour_) colour = {255, 255, 255, 255};
  const KeyRef ref{text, pixelSize, bold, align, colour.r, colour.g, colour.b};
  if (auto it = entries_.find(ref); it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.text;
  }
  if (budget_.count() > 0 && spent_ >= budget_) {
    waiting_ = true;
    return {};
  }
  const auto start = std::chrono::steady_clock::now();
  Text made;
  if (TTF_Font* f = font(bold, pixelSize)) {
    TTF_SetFontWrappedAlign(f, wrappedAlign(align));
    // A wrap length of 0 breaks lines at '\n' only.
    const SDL_Color fg{colour.r, colour.g, colour.b, 255};
    if (SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), fg, 0)) {
      made.texture = SDL_CreateTextureFromSurface(renderer, s);
      ++made_;
      made.width = s->w;
      made.height = s->h;
      made.coloured = inColour_;
      SDL_FreeSurface(s);
    }
    if (made.texture) {
      SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
    } else {
      made = {};
    }
  }
  // A failed text is remembered too, so it is not retried every frame.
  entries_.emplace(Key{text, pixelSize, bold, align, colour.r, colour.g, colour.b}, Entry{made, frame_});
  spent_ += std::chrono::steady_clock::now() - start;
  return made;
}

void TextTextures::beginFrame(std::chrono::microseconds budget) {
  budget_ = budget;
  spent_ = {};
  waiting_ = false;
}

void TextTextures::endFrame() {
  ++frame_;
  // Nothing is due before the oldest text kept is.
  if (oldestUsed_ + kKeptFrames > frame_) return;
  oldestUsed_ = frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.lastUsed + kKeptFrames > frame_) {
      oldestUsed_ = std::min(oldestUsed_, it->second.lastUsed);
      ++it;
      continue;
    }
    if (it->second.text.texture) SDL_DestroyTexture(it->second.text.texture);
    it = entries_.erase(it);
  }
}

void TextTextures::clear() {
  for (auto& [key, e] : entries_)
    if (e.text.texture) SDL_DestroyTexture(e.text.texture);
  entries_.clear();
}

}  // namespace eng
