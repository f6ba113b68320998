#pragma once
#include <memory>

#include "platform/core/component.h"
#include "platform/services/ads.h"

namespace game {

// The banner of the screens between runs. Its handle lives as long as the screen, so the
// banner goes when the player leaves for the run.
class BannerManager : public eng::Component {
 private:
  std::unique_ptr<eng::BannerView> bannerView;

 public:
  void start() override;
  // Bound in the scene configuration; no game code calls it.
  void RequestBanner();
};

}  // namespace game
