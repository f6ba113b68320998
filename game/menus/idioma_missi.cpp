/*
 * Writes the missions captions from one table: start reads the language once, then walks the rows
 * and puts the matching text into each label that resolves.
 */
#include "game/menus/idioma_missi.h"

#include "game/state/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/render/ui.h"
#include "platform/storage/prefs.h"

namespace game {
namespace {

struct Row {
  // A pointer to member lets the constant table name a label without an instance; start binds it
  // to its own object with this->*.
  eng::Ref<eng::Label> IdiomaMissi::*label;
  const char* portugues;
  const char* english;
};

// Both languages write thousands with a point.
constexpr Row kRows[] = {
    {&IdiomaMissi::missoes, "Missões", "Missions"},
    {&IdiomaMissi::m0, "Alcance 100 metros", "Reach 100 meters"},
    {&IdiomaMissi::m1, "Alcance 500 metros", "Reach 500 meters"},
    {&IdiomaMissi::m2, "Alcance 1.000 metros", "Reach 1.000 meters"},
    {&IdiomaMissi::m3, "Alcance 1.500 metros", "Reach 1.500 meters"},
    {&IdiomaMissi::m4, "Alcance 2.500 metros", "Reach 2.500 meters"},
    {&IdiomaMissi::m5, "Alcance 5.000 metros", "Reach 5.000 meters"},
};

}  // namespace

void IdiomaMissi::start() {
  IdiomaSelecionado = engine().prefs().getInt(prefs::kIdioma);
  // 0 is Portuguese; any other stored value, 2 for example, gives English.
  const bool portugues = IdiomaSelecionado == 0;
  for (const Row& row : kRows)
    if (eng::Label* l = (this->*row.label).get()) l->text = portugues ? row.portugues : row.english;
}

}  // namespace game
