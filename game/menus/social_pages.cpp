/*
 * Builds the four addresses anew on each call, each from its environment variable or else from the
 * default beside it.
 */
#include "game/menus/social_pages.h"

#include <cstdlib>

namespace game {
namespace {

std::string setting(const char* name, const char* ours) {
  const char* v = std::getenv(name);
  // A variable set to an empty text counts as unset.
  return v && *v ? v : ours;
}

}  // namespace

SocialPages socialPages() {
  return {
      setting("ALTURA_TIKTOK_URL", "https://www.tiktok.com/@alturagame?lang=pt-BR"),
      setting("ALTURA_INSTAGRAM_URL", "https://www.instagram.com/alturagame/?hl=pt-br"),
      setting("ALTURA_TWITTER_URL", "https://twitter.com/alturagame"),
      setting("ALTURA_YOUTUBE_URL", "https://www.youtube.com/@alturagame"),
  };
}

}  // namespace game
