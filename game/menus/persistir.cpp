#include "game/menus/persistir.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace game {

thread_local eng::Ref<Persistir> Persistir::pr;

void Persistir::onCreate() {
  Persistir* kept = pr.get();
  // A reference left over from another engine (tests make many) is not ours to keep.
  if (kept && &kept->engine() != &engine()) kept = nullptr;
  if (!kept) {
    pr = gameObject().refTo(this);
  } else if (kept != this) {
    engine().destroy(&gameObject());
  }
  engine().keepAcrossLoads(&gameObject());
}

}  // namespace game
