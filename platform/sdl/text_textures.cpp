#include "platform/sdl/text_textures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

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

}  // namespace

TextTextures::~TextTextures() {
  clear();
  for (TTF_Font* f : fonts_)
    if (f) TTF_CloseFont(f);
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
  const int i = bold ? 1 : 0;
  if (!fonts_[i]) {
    fonts_[i] = TTF_OpenFont(kFontFiles[i], pixelSize);
    if (!fonts_[i]) {
      debugLog(std::string("no text, font missing: ") + TTF_GetError());
      failed_ = true;
      return nullptr;
    }
    sizes_[i] = pixelSize;
  }
  if (sizes_[i] != pixelSize && TTF_SetFontSize(fonts_[i], pixelSize) == 0) sizes_[i] = pixelSize;
  return fonts_[i];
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
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.lastUsed + kKeptFrames > frame_) {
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
