#include "game/replay/state_hash.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/float_bits.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace game::replay {
namespace {

struct Fnv {
  std::uint64_t h = 0xcbf29ce484222325ull;
  void byte(std::uint8_t b) {
    h ^= b;
    h *= 0x100000001b3ull;
  }
  void u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) byte(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void u64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) byte(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void f32(float f) { u32(eng::floatBits(f)); }
  void text(const std::string& s) {
    u32(static_cast<std::uint32_t>(s.size()));
    for (const char c : s) byte(static_cast<std::uint8_t>(c));
  }
};

// Only what takes part in the physics: objects with a body or a collider. The interface
// (labels, panels, buttons) follows from them and from the input, and leaving it out keeps
// the goldens' hashes through changes of the screens that leave the climb as it was.
bool physical(const eng::GameObject& o) {
  for (std::size_t i = 0; i < o.componentCount(); ++i) {
    const eng::Component& c = o.component(i);
    if (dynamic_cast<const eng::Rigidbody*>(&c) || dynamic_cast<const eng::Collider*>(&c)) return true;
  }
  return false;
}

void object(Fnv& f, const eng::GameObject& o) {
  f.text(o.name());
  f.text(o.tag());
  f.byte(static_cast<std::uint8_t>((o.activeSelf() ? 1 : 0) | (o.destroyed() ? 2 : 0)));
  const eng::Vec3 p = o.position();
  f.f32(p.x);
  f.f32(p.y);
  f.f32(p.z);
  f.f32(o.rotation());
  for (std::size_t i = 0; i < o.componentCount(); ++i) {
    const eng::Component& c = o.component(i);
    if (const auto* body = dynamic_cast<const eng::Rigidbody*>(&c)) {
      const eng::Vec2 v = body->velocity();
      f.f32(v.x);
      f.f32(v.y);
    } else if (const auto* collider = dynamic_cast<const eng::Collider*>(&c)) {
      f.byte(collider->enabled() ? 1 : 0);
    }
  }
}

}  // namespace

std::uint64_t stateHash(const eng::Engine& engine) {
  Fnv f;
  const eng::FrameClock::State clock = const_cast<eng::Engine&>(engine).clock().state();
  f.f32(clock.time);
  f.f32(clock.accumulator);
  f.f32(clock.timeScale);
  f.u64(const_cast<eng::Engine&>(engine).random().draws());
  const eng::Scene& s = *engine.activeScene();
  std::uint32_t count = 0;
  for (std::size_t i = 0; i < s.objectCount(); ++i)
    if (physical(s.object(i))) {
      object(f, s.object(i));
      ++count;
    }
  f.u32(count);
  return f.h;
}

}  // namespace game::replay
