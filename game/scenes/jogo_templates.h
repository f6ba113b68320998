#pragma once
#include "game/art/looks.h"
#include <vector>

#include "platform/core/template.h"

// The recipes of everything the run spawns: platforms, pickups, coins, enemies, the character.
namespace game::templates {

eng::Template plataformaAmarela();
eng::Template plataformaAzul();
eng::Template plataformaVerde();
eng::Template plataformaAzulEscuro();  // "PlatAzulEscuroVariant"
eng::Template plataformaVermelho();
eng::Template spring();                // "Spring": the jump booster pickup
eng::Template trampoline();            // "Trampoline": the shield pickup
eng::Template propeller();             // "Propeller": the gun pickup
eng::Template moedas();                // a group of coins
eng::Template bullet();                // "Bullet": one shot of the gun
eng::Template enemy(art::EnemyFamily family, int level);
eng::Template character(int skin);
std::vector<eng::Template> personagens();  // one character per number a play button writes

}  // namespace game::templates
