#pragma once
#include <map>
#include <string>

#include "platform/render/look.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

// The textures looks were painted into, one per (look, frame), painted on first use.
class LookTextures {
 public:
  LookTextures() = default;
  ~LookTextures();
  LookTextures(const LookTextures&) = delete;
  LookTextures& operator=(const LookTextures&) = delete;

  // Null when the look cannot be painted (no size) or the texture was refused.
  SDL_Texture* get(SDL_Renderer* renderer, const LookPtr& look, const std::string& frame);
  // Frees the textures of looks nothing else holds any more: no one can draw them again.
  void dropOrphans();
  void clear();

 private:
  struct Painted {
    LookPtr look;  // held so that no other look can take its address while cached
    std::map<std::string, SDL_Texture*, std::less<>> frames;
  };
  std::map<const Look*, Painted> looks_;
};

}  // namespace eng
