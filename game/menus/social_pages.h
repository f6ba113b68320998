#pragma once
#include <string>

namespace game {

// The studio's four pages, each a setting (ALTURA_TIKTOK_URL, ALTURA_INSTAGRAM_URL,
// ALTURA_TWITTER_URL, ALTURA_YOUTUBE_URL) with our own page as its default. What
// reaches the browser is checked by the URL opener, whatever a setting holds.
struct SocialPages {
  std::string tiktok;
  std::string instagram;
  std::string twitter;
  std::string youtube;
};

// Read once per call from the environment.
SocialPages socialPages();

}  // namespace game
