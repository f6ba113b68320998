#pragma once

// Every preference key the game reads or writes. A key never written reads 0.
namespace game::prefs {
inline constexpr const char* kCont = "cont";                    // 0 tilt, 1 on-screen arrows, 2 touch halves
inline constexpr const char* kMusica = "Musica";                // 0 music on, 1 off
inline constexpr const char* kEfc = "Efc";                      // 0 effects on, 1 off
inline constexpr const char* kIdioma = "Idioma";                // 0 Portuguese, 1 English
inline constexpr const char* kMortes = "Mortes";                // runs toward the next interstitial, 0..5
inline constexpr const char* kMortes1 = "Mortes1";              // runs toward the next video offer, 0..3
inline constexpr const char* kNewSk = "NewSk";                  // the free skins' shared flag
inline constexpr const char* kNewSk1 = "NewSk1";                // special skin: 0 not owned, 2 owned
inline constexpr const char* kNewCen = "NewCen";                // extra theme: 0 not owned, 2 owned
inline constexpr const char* kRubiAct = "RubiAct";              // open the rubies panel on arrival
inline constexpr const char* kPersonagem = "personagemSelecionado";  // chosen skin
inline constexpr const char* kCenario = "CenarioSelecionado";        // chosen theme
// Comfort and steering settings; each reads 0, its default, when missing or out of range.
inline constexpr const char* kSensibilidade = "sensibilidade";  // tilt sensitivity, -2..2 steps
inline constexpr const char* kZonaMorta = "zonaMorta";          // tilt dead zone, 0..4 steps
inline constexpr const char* kTeclaEsquerda = "teclaEsquerda";  // steering key left (scancode), 0 = A
inline constexpr const char* kTeclaDireita = "teclaDireita";    // steering key right (scancode), 0 = D
inline constexpr const char* kMovimentoReduzido = "movimentoReduzido";  // 1: reduced motion
inline constexpr const char* kTextoGrande = "textoGrande";      // 1: large text
inline constexpr const char* kVibracao = "vibracao";            // 1: vibrate on a bounce or a hit
inline constexpr const char* kDicaControle = "DicaControle";    // ways of steering tried: 1 tilt, 2 tilt keys, 4 arrows, 8 halves
inline constexpr const char* kFantasma = "fantasma";            // 1: the ghost climbs beside a race (set on with the first best run's replay)

// All of them, in the order the settings screen and the save inspector list them.
inline constexpr const char* kAll[] = {kCont,    kMusica, kEfc,    kIdioma,  kMortes,      kMortes1,
                                       kNewSk,   kNewSk1, kNewCen, kRubiAct, kPersonagem, kCenario,
                                       kSensibilidade, kZonaMorta, kTeclaEsquerda, kTeclaDireita,
                                       kMovimentoReduzido, kTextoGrande, kVibracao, kDicaControle, kFantasma};
}  // namespace game::prefs
