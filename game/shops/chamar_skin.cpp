/*
 * Shows a page by hiding them all first; stepping finds the current page from the active flags, so
 * there is no stored index to keep in step.
 */
#include "game/shops/chamar_skin.h"

#include "platform/core/game_object.h"

namespace game {

void ChamarSkin::Desativar(eng::GameObject* Skin) {
  for (const auto& page : SkinS)
    if (eng::GameObject* p = page.get()) p->setActive(false);
  if (!Skin) return;
  for (const auto& page : SkinS)
    if (page.get() == Skin) Skin->setActive(true);
}

int ChamarSkin::shown() const {
  for (std::size_t i = 0; i < SkinS.size(); ++i)
    if (const eng::GameObject* p = SkinS[i].get(); p && p->activeSelf()) return static_cast<int>(i);
  return -1;
}

void ChamarSkin::Proxima(int step) {
  const int n = static_cast<int>(SkinS.size());
  if (n == 0) return;
  // With no page shown, forward brings the first page and back the last.
  const int from = shown() >= 0 ? shown() : step > 0 ? -1 : 0;
  // Adding `n` keeps the index from going negative: with 5 pages, one step back from page 0 gives
  // (-1 + 5) % 5 = 4.
  Desativar(SkinS[static_cast<std::size_t>(((from + step) % n + n) % n)].get());
}

}  // namespace game
