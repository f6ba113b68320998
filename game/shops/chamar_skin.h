#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

// The skin shop's page switcher: one page of `SkinS` shown at a time.
class ChamarSkin : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> SkinS;  // the pages

  // Button action: shows `Skin` alone; an object not in the list leaves every page hidden.
  void Desativar(eng::GameObject* Skin);

  // For the arrows and swipes: the page after or before the one shown, wrapping round.
  void Proxima(int step);
  // The page shown, or -1 when none is.
  int shown() const;
};

}  // namespace game
