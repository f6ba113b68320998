#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/replay/side_run.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/ui.h"

namespace eng {
class Engine;
class Sprite;
}  // namespace eng

namespace game::replay {

// The ghost: the recorded run this run races (game/replay/race.h), played in an engine of
// its own in step with the run's clock, its character drawn faintly where it was at the
// same moment of its climb and its height on a marker at the side of the view. It has no
// body and no collider and takes no input, so it touches nothing of the run: the run's
// state, its hash and its recording are the same with it or without it.
//
// Which run: a race asked for (a replay raced from the viewer, from a board) or, on the
// daily climb, this device's best run of that day in the same theme. None when the
// setting "Fantasma" is off, when there is no such run, or when its replay does not read.
class Fantasma : public eng::Component {
 public:
  void onCreate() override;
  void lateUpdate() override;

  // Configured by the builder.
  eng::Ref<eng::GameObject> marca;       // the marker at the side (shown while a ghost runs)
  eng::Ref<eng::Label> marcaAltura;      // its height, "152m"
  eng::Ref<eng::Label> marcaSeta;        // "▲" / "▼" while the ghost is above or below the view
  eng::Ref<eng::Image> marcaCabeca;      // the ghost's face, in its own skin
  static constexpr unsigned char kAlpha = 110;  // how faint the ghost is drawn

  bool running() const { return run_ != nullptr; }
  SideRun* run() { return run_.get(); }

 private:
  void follow();
  void mark();
  std::unique_ptr<SideRun> run_;
  float startTime_ = 0;
  float highest_ = -1e9f;  // the ghost's highest point so far (world y)
  struct Piece {
    eng::Ref<eng::GameObject> from;  // in the ghost's own engine
    eng::Ref<eng::GameObject> shown; // here
  };
  std::vector<Piece> pieces_;
  bool piecesMade_ = false;
  bool shown_ = true;
};

// The bytes of the run the ghost of a run starting now would play, if there is one (see
// above): the race's, or the day's best kept daily climb when this run is the daily climb.
std::optional<std::vector<std::uint8_t>> ghostRunFor(eng::Engine& engine);

}  // namespace game::replay
