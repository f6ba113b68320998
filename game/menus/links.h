#pragma once
#include "platform/core/component.h"

namespace game {

// The social panel's buttons: each opens one of the studio's pages in the browser.
class Links : public eng::Component {
 public:
  void TikTok();
  void Instagran();
  void Twitter();
  void Youtube();
};

}  // namespace game
