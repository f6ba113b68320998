#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "support/test_engine.h"

namespace physicstest {

// One contact call as a component heard it.
struct Heard {
  std::string receiver;  // the object whose component was called
  std::string kind;      // "trigger" or "collision"
  std::string other;     // the other collider's object
  eng::Vec2 ownVelocity;  // the receiver's body at call time (0 without one)
  eng::Collision collision;
  bool sound = true;  // receiver shown and alive, both colliders live, at call time
  std::uint64_t frame = 0;
};

// Notes every contact call its object gets.
struct Ear : eng::Component {
  std::vector<Heard>* log = nullptr;

  Heard note(const char* kind, eng::Collider& other) const {
    Heard h;
    h.receiver = gameObject().name();
    h.kind = kind;
    h.other = other.gameObject().name();
    if (auto* rb = gameObject().getComponentInParent<eng::Rigidbody>()) h.ownVelocity = rb->velocity();
    h.sound = !gameObject().destroyed() && gameObject().activeInHierarchy() && other.live();
    h.frame = engine().frameCount();
    return h;
  }
  void onTriggerEnter(eng::Collider& other) override { log->push_back(note("trigger", other)); }
  void onCollisionEnter(const eng::Collision& c) override {
    Heard h = note("collision", *c.otherCollider);
    h.collision = c;
    h.sound = h.sound && c.collider && c.collider->live() && c.other == &c.otherCollider->gameObject();
    log->push_back(h);
  }
};

// An engine with one scene built by the test, run in whole fixed steps.
struct World {
  testsupport::TestEngine t;
  eng::Engine& e = t.engine;
  std::vector<Heard> log;
  std::map<std::string, eng::GameObject*> made;  // hidden objects too, which Engine::find skips

  void build(std::function<void(World&)> recipe) {
    e.scenes().add("Physics", 0, [this, recipe](eng::Engine&) { recipe(*this); });
    e.loadSceneNow("Physics");
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.runFrame(eng::FrameClock::kFixedStep);
  }

  // An object that notes what it hears.
  eng::GameObject& object(const std::string& name, eng::Vec2 at, eng::GameObject* parent = nullptr) {
    eng::GameObject& o = e.createObject(name, parent);
    o.setPosition({at.x, at.y, 0});
    o.addComponent<Ear>().log = &log;
    made[name] = &o;
    return o;
  }
  static eng::Rigidbody& body(eng::GameObject& o, eng::BodyType type, float gravityScale = 1, eng::Vec2 velocity = {}) {
    auto& rb = o.addComponent<eng::Rigidbody>();
    rb.type = type;
    rb.gravityScale = gravityScale;
    rb.setVelocity(velocity);
    return rb;
  }
  static eng::BoxCollider& box(eng::GameObject& o, eng::Vec2 size, bool trigger = false, bool oneWay = false) {
    auto& c = o.addComponent<eng::BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    c.oneWay = oneWay;
    return c;
  }

  eng::GameObject& find(const std::string& name) const { return *made.at(name); }
  eng::Rigidbody& rb(const std::string& name) const { return *find(name).getComponent<eng::Rigidbody>(); }
  eng::Collider& collider(const std::string& name) const { return *find(name).getComponent<eng::Collider>(); }

  // "receiver<-other" for each call of `kind`, in order.
  std::vector<std::string> heard(const std::string& kind) const {
    std::vector<std::string> out;
    for (const Heard& h : log)
      if (h.kind == kind) out.push_back(h.receiver + "<-" + h.other);
    return out;
  }
  int count(const std::string& receiver, const std::string& other, const std::string& kind) const {
    int n = 0;
    for (const Heard& h : log) n += h.receiver == receiver && h.other == other && h.kind == kind;
    return n;
  }
  bool allSound() const {
    for (const Heard& h : log)
      if (!h.sound) return false;
    return true;
  }
};

}  // namespace physicstest
