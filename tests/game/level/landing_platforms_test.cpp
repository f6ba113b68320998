#include <gtest/gtest.h>

#include <string>

#include "game/art/sounds.h"
#include "game/scenes/jogo_templates.h"
#include "game/state/pref_keys.h"
#include "platform/audio/audio.h"
#include "platform/render/animation_flags.h"
#include "platform/storage/prefs.h"
#include "support/character_scene.h"

namespace {

using testsupport::CharacterScene;

// The real character over one real platform template at the origin, with no steering.
struct OnePlatform {
  eng::GameObject* plat = nullptr;
  CharacterScene s;

  OnePlatform(const eng::Template& t, eng::Vec3 heroAt, eng::Vec2 heroVelocity = {0, 0})
      : s(heroAt, [this, &t](eng::Engine& e) { plat = e.spawn(t, {0, 0, 0}); }) {
    s.e.prefs().setInt(game::prefs::kCont, 3);
    s.rb->setVelocity(heroVelocity);
  }

  // Steps until the character is kicked up off a platform; false if that never happens.
  bool untilBounce(int limit = 200) {
    float last = s.rb->velocity().y;
    for (int i = 0; i < limit; ++i) {
      s.steps(1);
      const float vy = s.rb->velocity().y;
      if (vy > last + 5) return true;
      last = vy;
    }
    return false;
  }
  bool exploding() const {
    auto* flags = plat->getComponent<eng::AnimationFlags>();
    return flags && flags->get("Explosao");
  }
  int plays(const eng::ClipPtr& clip) const {
    int n = 0;
    for (const auto& p : s.e.audio().log())
      if (p.clip == clip->name) ++n;
    return n;
  }
};

// A fall onto the platform counts as a landing however far the character fell: from a
// short hop, from the top of a plain bounce (4 m, 15 m/s) and from a longer drop.
TEST(LandingPlatforms, EveryFallOntoThemCountsAsALanding) {
  for (float height : {0.8f, 1.7f, 3.0f, 4.6f, 5.5f}) {
    OnePlatform tnt(game::templates::plataformaVermelho(), {0, height, 0});
    ASSERT_TRUE(tnt.untilBounce()) << height;
    EXPECT_TRUE(tnt.exploding()) << "dropped from " << height;

    OnePlatform green(game::templates::plataformaVerde(), {0, height, 0});
    ASSERT_TRUE(green.untilBounce()) << height;
    EXPECT_EQ(green.plays(game::art::sounds::platformSound()), 1) << "dropped from " << height;
  }
}

TEST(ExplodingPlatform, GoesTwoSecondsAfterTheFirstLandingWithWhatItCarries) {
  OnePlatform tnt(game::templates::plataformaVermelho(), {0, 2.5f, 0});
  eng::GameObject* coins = tnt.s.e.spawn(game::templates::moedas(), {0, 0.54f, 0});
  coins->setParent(tnt.plat);
  const eng::Ref<eng::GameObject> plat = tnt.plat->ref();
  const eng::Ref<eng::GameObject> carried = coins->ref();
  ASSERT_FALSE(tnt.exploding());

  ASSERT_TRUE(tnt.untilBounce());
  EXPECT_TRUE(tnt.exploding());
  const float lit = tnt.s.e.clock().time();
  // The character comes down on it again within the two seconds; that second landing
  // neither postpones the removal nor sets off a second bang.
  ASSERT_TRUE(tnt.untilBounce(80));
  EXPECT_TRUE(tnt.exploding());
  EXPECT_LT(tnt.s.e.clock().time() - lit, 1.9f);
  while (tnt.s.e.clock().time() - lit < 1.95f) tnt.s.steps(1);
  EXPECT_TRUE(plat);
  EXPECT_TRUE(carried);
  tnt.s.steps(4);
  EXPECT_FALSE(plat);
  EXPECT_FALSE(carried);
  EXPECT_EQ(tnt.plays(game::art::sounds::explosion()), 1);
}

TEST(ExplodingPlatform, PassingUpThroughItDoesNotSetItOff) {
  // Launched from below, the character rises through the slab to 1.5 m above it.
  OnePlatform tnt(game::templates::plataformaVermelho(), {0, -2, 0}, {0, 14});
  const eng::Ref<eng::GameObject> plat = tnt.plat->ref();
  while (tnt.s.rb->velocity().y > 0) {
    tnt.s.steps(1);
    EXPECT_FALSE(tnt.exploding());
  }
  EXPECT_GT(tnt.s.hero->position().y, 1.0f);
  EXPECT_EQ(tnt.plays(game::art::sounds::explosion()), 0);
  // Coming back down onto it is a landing.
  ASSERT_TRUE(tnt.untilBounce());
  EXPECT_TRUE(tnt.exploding());
  EXPECT_TRUE(plat);
}

TEST(SoundingPlatform, PassingUpThroughItIsSilentLandingPlaysOnce) {
  OnePlatform green(game::templates::plataformaVerde(), {0, -2, 0}, {0, 14});
  while (green.s.rb->velocity().y > 0) green.s.steps(1);
  EXPECT_EQ(green.plays(game::art::sounds::platformSound()), 0);
  ASSERT_TRUE(green.untilBounce());
  EXPECT_EQ(green.plays(game::art::sounds::platformSound()), 1);
}

// A missing key reads 0 (effects on). Only 0 plays; a stray stored value stays silent.
TEST(LandingPlatforms, LandingSoundsFollowTheEffectsSetting) {
  struct Case {
    int efc;  // -1: never written
    int plays;
  };
  for (const Case c : {Case{-1, 1}, Case{0, 1}, Case{1, 0}, Case{2, 0}}) {
    OnePlatform tnt(game::templates::plataformaVermelho(), {0, 2.5f, 0});
    OnePlatform green(game::templates::plataformaVerde(), {0, 2.5f, 0});
    for (OnePlatform* p : {&tnt, &green}) {
      if (c.efc >= 0) p->s.e.prefs().setInt(game::prefs::kEfc, c.efc);
      ASSERT_TRUE(p->untilBounce());
    }
    EXPECT_EQ(tnt.plays(game::art::sounds::explosion()), c.plays) << "Efc " << c.efc;
    EXPECT_EQ(green.plays(game::art::sounds::platformSound()), c.plays) << "Efc " << c.efc;
    // Silent or not, the platform still goes off.
    EXPECT_TRUE(tnt.exploding()) << "Efc " << c.efc;
  }
}

}  // namespace
