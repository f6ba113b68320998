/*
 * Fills the labels from a constant table in one pass at start, so a language changed later is not
 * picked up by this object.
 */
#include "game/menus/idioma_cenario.h"

#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/render/ui.h"
#include "platform/storage/prefs.h"

namespace game {
namespace {

struct Row {
  // A pointer to member lets one constant table serve every instance; start resolves it against
  // its own object.
  eng::Ref<eng::Label> IdiomaCenario::*label;
  const char* portugues;
  const char* english;
};

constexpr Row kRows[] = {
    {&IdiomaCenario::Ceu, "Céu Azul", "Blue Sky"},
    {&IdiomaCenario::Flo, "Floresta", "Jungle"},
    {&IdiomaCenario::Spa, "Espaço", "Space"},
    {&IdiomaCenario::Mar, "Fundo do Mar", "Deep Sea"},
};
constexpr int kPlayLabels = 4;

}  // namespace

void IdiomaCenario::start() {
  IdiomaSelecionado = engine().prefs().getInt(prefs::kIdioma);
  const bool portugues = IdiomaSelecionado == 0;
  for (const Row& row : kRows)
    if (eng::Label* l = (this->*row.label).get()) l->text = portugues ? row.portugues : row.english;
  // Stops at the shorter of the list and four: two labels are both set, while of six the last two
  // are left alone.
  for (std::size_t i = 0; i < Jogar.size() && i < kPlayLabels; ++i)
    if (eng::Label* l = Jogar[i].get()) l->text = portugues ? "Jogar" : "Play";
}

}  // namespace game
