#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/ui.h"

namespace game {

// The daily climb: one level a UTC day, the same for every player (the game server's seed
// of the day; this device's own from the date when there is no server), with its own
// board. Skins are looks only, so every player climbs it on the same physics.
struct DailyClimb {
  std::uint64_t seed = 0;
  std::string date;  // YYYY-MM-DD
};
// The run the next load of "Jogo" is, when it is the daily climb; taken by that run.
std::optional<DailyClimb>& nextRunIsDaily();
// Whether the run being played is the daily climb (set as "Jogo" loads).
std::optional<DailyClimb>& dailyRunInPlay();
// As "Jogo" is built: the daily climb, when it is the one asked for, plays from its seed;
// the runs after it go on from where the game's own random source stood before it.
void beginRun(eng::Engine& engine);
// A restart of the daily climb climbs it again while its day lasts; once the UTC day is
// over the restart is an ordinary run (the menu's button offers the new day's level).
void climbDailyAgain(eng::Engine& engine);
// The seed of the day when no server gives one.
std::uint64_t localDailySeed(const std::string& date);

// The start menu's "Desafio do dia" button: asks for the day's seed (or takes the one it
// knows), then plays. Wears a check once the player has climbed today's.
class DesafioDoDia : public eng::Component {
 public:
  void Jogar();
  void update() override;

  eng::Ref<eng::GameObject> feito;   // the check badge
  eng::Ref<eng::Label> aviso;        // the caption: "Desafio do dia", or why it waits

 private:
  void play(const DailyClimb& d);
  bool asking_ = false;
  float noticeLeft_ = 0;
};

// Whether the player has a daily-climb run today on this device.
bool climbedToday(eng::Engine& engine);

}  // namespace game
