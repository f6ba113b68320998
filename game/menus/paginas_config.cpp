/*
 * The arrows change atual and call update, which alone shows and hides pages, so the panel turns
 * within the tap.
 */
#include "game/menus/paginas_config.h"

#include <string>

#include "platform/render/ui.h"

namespace game {

void PaginasConfig::update() {
  const int n = static_cast<int>(paginas.size());
  if (n == 0) return;
  if (atual < 0 || atual >= n) atual = 0;
  for (int i = 0; i < n; ++i)
    if (eng::GameObject* page = paginas[static_cast<std::size_t>(i)].get(); page && page->activeSelf() != (i == atual))
      page->setActive(i == atual);
  if (eng::Label* l = numero.get()) l->text = std::to_string(atual + 1) + " / " + std::to_string(n);
}

void PaginasConfig::Proxima() {
  const int n = static_cast<int>(paginas.size());
  if (n > 0) atual = (atual + 1) % n;
  update();
}

void PaginasConfig::Anterior() {
  const int n = static_cast<int>(paginas.size());
  // Adding n keeps the remainder from going negative: with 3 pages, page 0 gives (0 + 3 - 1) % 3 =
  // 2, the last.
  if (n > 0) atual = (atual + n - 1) % n;
  update();
}

}  // namespace game
