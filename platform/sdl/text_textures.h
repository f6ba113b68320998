#pragma once
#include <chrono>
#include <compare>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/render/ui.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace eng {

// Text rendered into textures, white so that one texture serves every colour; a
// texture not drawn for a while is dropped, so changing text (a score) holds little more
// than what is on screen.
//
// A software renderer tints pixel by pixel, at about three times the cost of a plain
// blend, so for one the text can be rendered in its colour instead.
//
// With a budget, a frame renders new text only until it has spent that much on it; what is
// asked for after that is empty and waiting() says so, and the caller keeps the frame on
// show and asks again next frame (a screen full of new text, a language change, then
// takes a few frames rather than one long one).
class TextTextures {
 public:
  struct Text {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool coloured = false;  // in the colour asked for rather than white
  };

  TextTextures() = default;
  ~TextTextures();
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;

  // Whether get() renders text in its colour; textures made before are dropped.
  void renderInColour(bool on);
  // Nothing for empty text or when the fonts are missing. Only the colour's red, green
  // and blue count, and only when rendering in colour.
  Text get(SDL_Renderer* renderer, const std::string& text, int pixelSize, bool bold, Label::Align align,
           Color colour = {255, 255, 255, 255});
  // Starts a frame's (or a pass's) spending: new text until `budget` has gone on it
  // (zero: no bound). Text already rendered is always there.
  void beginFrame(std::chrono::microseconds budget);
  // Whether something asked for since beginFrame() was left unrendered for want of time.
  bool waiting() const { return waiting_; }
  // Once a frame: texts not asked for in the last kKeptFrames frames are freed, so text
  // rendered ahead of its screen (see SdlDisplay::prefetch) is still there when shown.
  void endFrame();
  static constexpr std::uint64_t kKeptFrames = 30;
  void clear();
  // Texts held now, failed ones included.
  std::size_t held() const { return entries_.size(); }
  // Textures made so far: a new one may reuse a freed one's address.
  std::uint64_t made() const { return made_; }

 private:
  TTF_Font* font(bool bold, int pixelSize);

  // A text's key, held (Key) or only looked up with (KeyRef: no copy of the string).
  template <class S>
  struct BasicKey {
    S text;
    int size;
    bool bold;
    Label::Align align;
    unsigned char r, g, b;
    auto tied() const { return std::tie(size, bold, align, r, g, b); }
  };
  using Key = BasicKey<std::string>;
  using KeyRef = BasicKey<std::string_view>;
  // Spelled out: not every standard library has a <=> for std::string yet. The cheap
  // fields go first.
  struct Order {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      if (a.tied() != b.tied()) return a.tied() < b.tied();
      return std::string_view(a.text) < std::string_view(b.text);
    }
  };
  struct Entry {
    Text text;
    std::uint64_t lastUsed = 0;
  };
  std::map<Key, Entry, Order> entries_;
  std::uint64_t frame_ = 0;
  std::uint64_t oldestUsed_ = 0;  // no text kept was last asked for before this frame
  bool started_ = false;
  bool failed_ = false;
  bool inColour_ = false;
  // One font per face and pixel size: resizing a font throws its rendered glyphs away,
  // and a run's screen shows text in several sizes at once (the height climbing, the coins,
  // a panel's figures), each changing now and then. The least recently used goes first.
  struct SizedFont {
    TTF_Font* font = nullptr;
    bool bold = false;
    int size = 0;
    std::uint64_t lastUsed = 0;
  };
  static constexpr std::size_t kMostFonts = 4;
  std::vector<SizedFont> fonts_;
  std::uint64_t fontUses_ = 0;
  std::uint64_t made_ = 0;
  std::chrono::microseconds budget_{0};
  std::chrono::steady_clock::duration spent_{0};
  bool waiting_ = false;
};

}  // namespace eng
