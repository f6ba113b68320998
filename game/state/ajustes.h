#pragma once
#include "platform/storage/prefs.h"

// The comfort and steering settings as the game uses them, read from the preferences: a
// missing key or a value the game never writes reads as the default.
namespace game::ajustes {

inline constexpr int kSensibilidadeMin = -2, kSensibilidadeMax = 2;
inline constexpr int kZonaMortaMax = 4;

int sensibilidade(const eng::Prefs& prefs);
int zonaMorta(const eng::Prefs& prefs);
// How much a tilt counts for at each sensitivity step (1 at 0).
float tiltGain(int step);
// The tilt, in g, below which nothing steers at each dead-zone step (0 at 0).
float deadZone(int step);
// A raw tilt through the dead zone and the sensitivity, −1..1: past the dead zone the
// tilt counts from nothing again, so steering starts smoothly.
float shapeTilt(float raw, int sensitivityStep, int deadZoneStep);
float shapeTilt(float raw, const eng::Prefs& prefs);
// The tilt that gives `shaped` (the bot and tests steer through shapeTilt as a player does).
float unshapeTilt(float shaped, int sensitivityStep, int deadZoneStep);

// The chosen steering key of a side (-1 left, 1 right), a scancode; 0 for the default.
int tecla(const eng::Prefs& prefs, int side);
bool movimentoReduzido(const eng::Prefs& prefs);
bool textoGrande(const eng::Prefs& prefs);
bool vibracao(const eng::Prefs& prefs);

// How much larger large text makes the captions.
inline constexpr float kTextoGrandeEscala = 1.25f;

}  // namespace game::ajustes
