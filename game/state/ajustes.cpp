/*
 * Turns stored preferences into bounded settings and converts a tilt to steering and back. The
 * step functions clamp their argument again, so a caller passing an unchecked step still gets a
 * bounded gain or dead zone. shapeTilt and unshapeTilt share those functions and must change
 * together.
 */
#include "game/state/ajustes.h"

#include <algorithm>
#include <cmath>

#include "game/state/pref_keys.h"
#include "platform/input/input.h"

namespace game::ajustes {
namespace {

// A value out of range becomes 0 and is not clamped: a stored sensitivity of 7 reads 0, not 2.
int inRange(const eng::Prefs& prefs, const char* key, int lo, int hi) {
  const int v = prefs.getInt(key);
  return v < lo || v > hi ? 0 : v;
}

bool flag(const eng::Prefs& prefs, const char* key) { return prefs.getInt(key) == 1; }

}  // namespace

int sensibilidade(const eng::Prefs& prefs) {
  return inRange(prefs, prefs::kSensibilidade, kSensibilidadeMin, kSensibilidadeMax);
}

int zonaMorta(const eng::Prefs& prefs) { return inRange(prefs, prefs::kZonaMorta, 0, kZonaMortaMax); }

float tiltGain(int step) { return std::pow(1.25f, static_cast<float>(std::clamp(step, kSensibilidadeMin, kSensibilidadeMax))); }

// The largest result is 0.16, so the divisor 1 - dz in shapeTilt stays well above zero.
float deadZone(int step) { return 0.04f * static_cast<float>(std::clamp(step, 0, kZonaMortaMax)); }

float shapeTilt(float raw, int sensitivityStep, int deadZoneStep) {
  if (!std::isfinite(raw)) return 0;
  const float dz = deadZone(deadZoneStep);
  // With dead-zone step 4 and sensitivity 0, a raw 0.58 gives (0.58 - 0.16) / 0.84 = 0.5.
  const float past = std::max(0.0f, std::fabs(raw) - dz) / (1 - dz);
  return std::copysign(std::min(1.0f, past * tiltGain(sensitivityStep)), raw);
}

float shapeTilt(float raw, const eng::Prefs& prefs) { return shapeTilt(raw, sensibilidade(prefs), zonaMorta(prefs)); }

float unshapeTilt(float shaped, int sensitivityStep, int deadZoneStep) {
  // Zero leaves early because the formula below would answer with the edge of the dead zone
  // instead.
  if (!std::isfinite(shaped) || shaped == 0) return 0;
  const float dz = deadZone(deadZoneStep);
  const float past = std::min(1.0f, std::fabs(shaped)) / tiltGain(sensitivityStep);
  return std::copysign(std::min(1.0f, dz + past * (1 - dz)), shaped);
}

int tecla(const eng::Prefs& prefs, int side) {
  const int v = prefs.getInt(side < 0 ? prefs::kTeclaEsquerda : prefs::kTeclaDireita);
  return eng::Input::isSteeringKey(v) ? v : 0;
}

bool movimentoReduzido(const eng::Prefs& prefs) { return flag(prefs, prefs::kMovimentoReduzido); }
bool textoGrande(const eng::Prefs& prefs) { return flag(prefs, prefs::kTextoGrande); }
bool vibracao(const eng::Prefs& prefs) { return flag(prefs, prefs::kVibracao); }

}  // namespace game::ajustes
