/*
 * Checks what a fired human does to the thing it touches and what the contact does to the human,
 * the enemies, the statistics and the time scale. Most tests follow one path: build a ShotScene,
 * place a bullet and an obstacle, step the world, fire along +z, then step until the bullet turns
 * ragdoll. Small fakes count the callbacks that obstacles receive. Settings and levels live in the
 * static LevelsManager::gameLevel, which ShotScene resets, so a test must fill them after
 * constructing the scene.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/character/BossPart.h"
#include "game/character/ExplodingObject.h"
#include "game/character/IDestroy.h"
#include "game/character/ShotFixture.h"
#include "game/character/SpecialEventButton.h"

namespace ragshot {
namespace {

using rt::Vector3;
using test::FakeEnemy;
using test::ProbeBullet;
using test::ShotScene;

// Counts how often it is told to break. The threshold is adjustable, so one fake serves both as an
// obstacle that gives way and as one that holds.
struct FakeBreakable : rt::Component, IDestroy {
  float threshold = 10;
  int destroyed = 0;
  float breakThreshold() const override { return threshold; }
  float GetMagnitude() const override { return 0; }
  void Destory() override { ++destroyed; }
};
struct FakeExplosive : ExplodingObject {
  int explosions = 0;
  void Explosion() override { ++explosions; }
};
struct FakeBossPart : BossPart {
  int hits = 0;
  void OnHit() override { ++hits; }
};
struct FakeButton : SpecialEventButton {
  int actions = 0;
  void MakeAction() override { ++actions; }
};

// One row of the layer table: an obstacle and the state expected once the human has met it. A row
// with `ragdoll` false expects the human to fly on through.
struct LayerCase {
  const char* what;
  int layer;
  std::function<void(rt::GameObject*)> dress;  // components on the wall
  bool ragdoll;
  float timeScale;  // right after the contact
};

TEST(ShotContact, WhatTheHumanTouchesIsSortedByLayer) {
  auto breakable = [](float threshold) {
    // The threshold is captured by value because the returned function runs after the outer call
    // has ended.
    return [threshold](rt::GameObject* go) {
      go->AddComponent<FakeBreakable>()->threshold = threshold;
    };
  };
  // The layer alone does not decide everything: layer 9 stops the human only when the wall carries
  // an IDestroy, and then it does so even at threshold 1000, where the wall itself survives.
  const std::vector<LayerCase> cases = {
      {"default", 0, nullptr, false, 1},
      {"enemy aim collider", 12, nullptr, false, 1},
      {"solid environment", 8, nullptr, true, 1},
      {"reacting environment", 10, nullptr, true, 1},
      {"hazard environment", 21, nullptr, true, 1},
      {"breakable without IDestroy", 9, nullptr, false, 1},
      {"breakable", 9, breakable(10), true, 1},
      {"unbreakable breakable", 9, breakable(1000), true, 1},
      {"explosive", 11, [](rt::GameObject* go) { go->AddComponent<FakeExplosive>(); }, true, 1},
      {"boss part", 13, [](rt::GameObject* go) { go->AddComponent<FakeBossPart>(); }, true, 0.2f},
      {"special button", 16, [](rt::GameObject* go) { go->AddComponent<FakeButton>(); }, true, 1},
      {"attention zone", 19, nullptr, false, 0.3f},
  };
  for (const LayerCase& c : cases) {
    SCOPED_TRACE(c.what);
    ShotScene s;
    ProbeBullet* b = s.MakeBullet({0, 1, 0});
    rt::GameObject* wall = ShotScene::MakeWall({0, 1, 10}, c.layer);
    // A nullptr row leaves the std::function empty, and calling an empty one would throw.
    if (c.dress) c.dress(wall);
    s.w.Step();
    ShotScene::Fire(b, {0, 1, 40}, false);
    // Ends in one of two ways: the human goes ragdoll, or it passes z 12, well behind the wall
    // centred at 10. Without the second condition the pass-through rows would run all 600 steps.
    s.w.StepUntil([&] { return b->isRagdoll || b->transform()->position().z > 12; }, 600);
    EXPECT_EQ(b->isRagdoll, c.ragdoll);
    EXPECT_FALSE(b->isHitTarget);
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), c.timeScale);
    // GetComponent gives null on walls without the fake, so each of these blocks applies just to
    // its own rows.
    if (auto* d = wall->GetComponent<FakeBreakable>()) {
      // Threshold 10 expects one break, threshold 1000 expects none.
      EXPECT_EQ(d->destroyed, d->threshold < 1000 ? 1 : 0);
    }
    if (auto* e = wall->GetComponent<FakeExplosive>()) {
      EXPECT_EQ(e->explosions, 1);
    }
    if (auto* p = wall->GetComponent<FakeBossPart>()) {
      EXPECT_EQ(p->hits, 1);
    }
    if (auto* p = wall->GetComponent<FakeButton>()) {
      EXPECT_EQ(p->actions, 1);
    }
  }
}

TEST(ShotContact, EnvironmentHitAtFullSpeedUsesTheFixedFrameTimeAndScaledCoefficient) {
  ShotScene s;
  // Has to follow the ShotScene constructor, which resets gameLevel, and precede MakeBullet so
  // that the human starts with this coefficient.
  main::level::LevelsManager::gameLevel.levelSettings.forceCoeffEnmvironment = 0.8f;
  ProbeBullet* b = s.MakeBullet({0, 1, 0});
  EXPECT_FLOAT_EQ(b->forceCoeffEnvironment(), 0.8f);
  ShotScene::MakeWall({0, 1, 10}, 8);
  s.w.Step();
  ShotScene::Fire(b, {0, 1, 40}, false);
  ASSERT_TRUE(s.w.StepUntil([&] { return b->isRagdoll; }, 600));
  // Randomised within +-50 %, then x 0.005 / (1 x 0.02).
  const float e = b->forceCoeffEnvironment();
  // The factor 0.005 / 0.02 is 0.25, so the coefficient must land between 0.1 and 0.3. The 1e-5
  // absorbs float rounding.
  EXPECT_GE(e, 0.8f * 0.5f * 0.25f - 1e-5f);
  EXPECT_LE(e, 0.8f * 1.5f * 0.25f + 1e-5f);
  // One unit of flight over dt 0.0015 at time scale 1.
  for (const auto& rb : b->_rigidbodies) {
    EXPECT_FALSE(rb->isKinematic());
    // The randomised coefficient is read back rather than predicted. With e at 0.2 the expected
    // speed is about 133 units/s, within 2 %.
    EXPECT_NEAR(rb->velocity().z, e / 0.0015f, 0.02f * e / 0.0015f);
  }
}

TEST(ShotContact, BossPartAtFullSpeedSlowsTimeAndDoublesTheEnemyCoefficient) {
  ShotScene s;
  ProbeBullet* b = s.MakeBullet({0, 1, 0});
  ShotScene::MakeWall({0, 1, 10}, 13)->AddComponent<FakeBossPart>();
  s.w.Step();
  ShotScene::Fire(b, {0, 1, 40}, false);
  ASSERT_TRUE(s.w.StepUntil([&] { return b->isRagdoll; }, 600));
  EXPECT_FLOAT_EQ(rt::Time::timeScale(), 0.2f);
  const float c = b->forceCoeffEnemy();  // (1 + [-0.5, 1/6]) x 1.25
  // The bounds come to 0.625 and about 1.458.
  EXPECT_GE(c, 0.5f * 1.25f - 1e-5f);
  EXPECT_LE(c, (1 + 1 / 6.0f) * 1.25f + 1e-5f);
  // Doubled coefficient times the slowed time scale over the fixed dt: with c at 1 this is 2 x 0.2
  // / 0.0015, about 267 units/s.
  EXPECT_NEAR(b->_rigidbody()->velocity().z, 2 * c * 0.2f / 0.0015f,
              0.02f * 2 * c * 0.2f / 0.0015f);
}

TEST(ShotContact, SpecialButtonPinsTheHumanHalfAUnitAboveIt) {
  ShotScene s;
  ProbeBullet* b = s.MakeBullet({0, 1, 0});
  rt::GameObject* button = ShotScene::MakeWall({0, 1, 10}, 16);
  button->AddComponent<FakeButton>();
  s.w.Step();
  ShotScene::Fire(b, {0, 1, 40}, false);
  ASSERT_TRUE(s.w.StepUntil([&] { return b->isRagdoll; }, 600));
  // Taken at the moment of contact, so the later check proves that two seconds of simulation did
  // not move the hips along z.
  const float rootZ = b->transform()->position().z;
  s.w.StepSeconds(2);
  rt::Rigidbody* hips = b->_rigidbody();
  EXPECT_TRUE(hips->isKinematic());
  EXPECT_FALSE(hips->useGravity());
  // The button's centre is at height 1, plus the half unit.
  EXPECT_NEAR(hips->transform()->position().y, 1.5f, 1e-3f);
  EXPECT_NEAR(hips->transform()->position().z, rootZ, 1e-3f);
  EXPECT_TRUE(b->_rigidbodies[5]->isKinematic());
  EXPECT_TRUE(b->_rigidbodies[8]->isKinematic());
  // Bodies 5 and 8 are held along with the hips, but body 2 stays dynamic, so the pin does not
  // freeze the whole figure.
  EXPECT_FALSE(b->_rigidbodies[2]->isKinematic());
}

// Expected values of statistics slots 0, 5 and 6 after one strike. A head or leg strike also
// counts as a plain hit.
struct PartCase {
  const char* bodyPart;
  int hits, head, legs;
};

TEST(ShotContact, StrikingAnEnemyKnocksItDownCountsTheHitAndSlowsTime) {
  for (const PartCase& c :
       {PartCase{"Body", 1, 0, 0}, PartCase{"Head", 1, 1, 0}, PartCase{"Legs", 1, 0, 1}}) {
    SCOPED_TRACE(c.bodyPart);
    ShotScene s;
    main::level::LevelsManager::gameLevel.levelSettings.forceCoeffEnemy = 1.2f;
    // MakeEnemy parents enemies to the level object if one exists, so the level comes first.
    // PublishLevel follows the enemies because it initializes the level with them already in
    // place.
    main::level::Level* level = s.MakeLevel();
    FakeEnemy* enemy = s.MakeEnemy({0, 1, 10}, c.bodyPart);
    s.MakeEnemy({20, 1, 30});  // far away: never touched
    s.PublishLevel(level);
    ProbeBullet* b = s.MakeBullet({0, 1, 0});
    s.w.Step();
    ShotScene::Fire(b, {0, 1, 40}, false);
    ASSERT_TRUE(s.w.StepUntil([&] { return b->isRagdoll; }, 600));
    EXPECT_EQ(enemy->attacks, 1);
    EXPECT_TRUE(b->isHitTarget);
    EXPECT_FLOAT_EQ(rt::Time::timeScale(), 0.07f);
    EXPECT_EQ(s.stats->GetValue(0), c.hits);
    EXPECT_EQ(s.stats->GetValue(5), c.head);
    EXPECT_EQ(s.stats->GetValue(6), c.legs);
    // The hit effect stays where the strike happened.
    HitEffect* effect = b->_hitEffect.get();
    EXPECT_EQ(effect->transform()->parent(), nullptr);
    EXPECT_TRUE(effect->_particleSystem->isPlaying());
    // Impact velocity 1 / (0.02 x 0.07), times the coefficient and the time scale: the human
    // leaves at 50 units/s x the randomised coefficient, every body alike.
    const float k = b->forceCoeffEnemy();
    // With the coefficient at 1.2 the range is 0.6 to 1.4, so the human leaves at 30 to 70
    // units/s.
    EXPECT_GE(k, 1.2f * 0.5f - 1e-5f);
    EXPECT_LE(k, 1.2f * (1 + 1 / 6.0f) + 1e-5f);
    for (const auto& rb : b->_rigidbodies) {
      EXPECT_FALSE(rb->isKinematic());
      EXPECT_TRUE(rb->useGravity());
      EXPECT_NEAR(rb->velocity().z, 50 * k, 0.5f);
    }
  }
}

TEST(ShotContact, DeadEnemyIsIgnoredButTheHumanStillGoesRagdoll) {
  ShotScene s;
  FakeEnemy* enemy = s.MakeEnemy({0, 1, 10});
  enemy->MakeAttack({});  // already down
  // The call above marked the enemy dead and also counted as an attack; clearing the counter
  // leaves just what the shot adds.
  enemy->attacks = 0;
  ProbeBullet* b = s.MakeBullet({0, 1, 0});
  s.w.Step();
  ShotScene::Fire(b, {0, 1, 40}, false);
  ASSERT_TRUE(s.w.StepUntil([&] { return b->isRagdoll; }, 600));
  EXPECT_EQ(enemy->attacks, 0);
  EXPECT_TRUE(b->isHitTarget);
  EXPECT_EQ(s.stats->GetValue(0), 0);
  EXPECT_FLOAT_EQ(rt::Time::timeScale(), 1);
  // Still attached to the human, unlike after a strike on a live enemy, where the effect is left
  // behind.
  EXPECT_NE(b->_hitEffect->transform()->parent(), nullptr);
}

TEST(ShotContact, HumanThatBarelyMovesHarmsNobody) {
  ShotScene s;
  FakeEnemy* enemy = s.MakeEnemy({0, 1, 10});
  ProbeBullet* b = s.MakeBullet({0, 1, 0});
  s.w.Step(3);
  auto* part = enemy->transform()->Find("Part")->gameObject()->GetComponent<rt::Collider>();
  // The collider is handed over directly and the human was never fired, so its movement between
  // steps is practically zero while the target is a live enemy.
  b->MakeAttack(part);
  EXPECT_EQ(enemy->attacks, 0);
  EXPECT_FLOAT_EQ(rt::Time::timeScale(), 1);
}

TEST(ShotContact, TouchesBeforeFiringAreIgnored) {
  ShotScene s;
  ProbeBullet* b = s.MakeBullet({0, 1, 0});
  // The wall is 0.5 thick, so its near face lies at z 0.25, inside the 0.3 radius of the human's
  // trigger capsule at z 0.
  ShotScene::MakeWall({0, 1, 0.5f}, 8);  // overlapping the loaded human
  s.w.Step(10);
  EXPECT_FALSE(b->isRagdoll);
  EXPECT_TRUE(b->_rigidbody()->isKinematic());
}

TEST(ShotContact, NearbyLiveEnemiesAreAlertedByDistance) {
  ShotScene s;
  main::level::Level* level = s.MakeLevel();
  FakeEnemy* close = s.MakeEnemy({3, 1, 0});
  FakeEnemy* near = s.MakeEnemy({0, 1, 8});
  FakeEnemy* far = s.MakeEnemy({0, 1, 12});
  FakeEnemy* dead = s.MakeEnemy({-3, 1, 0});
  dead->MakeAttack({});
  s.PublishLevel(level);
  ProbeBullet* b = s.MakeBullet({0, 1, 0});
  s.w.Step();
  // Called directly, without a shot. The radii are 4.5 and 11.25: the enemy at 3 is inside both,
  // the one at 8 just inside the larger, the one at 12 outside both. The dead one is also at 3 and
  // shows that distance alone is not enough.
  b->GetComponentInChildren<BulletCharacterInteraction>()->CheckCharactersAround();
  // 4.5 and 2.5 x 4.5 without a settings asset: low attention drops the calm, high attention
  // the high calm too.
  EXPECT_FALSE(close->isInCalm());
  EXPECT_FALSE(close->isInCalmHigh());
  EXPECT_FALSE(near->isInCalm());
  EXPECT_TRUE(near->isInCalmHigh());
  EXPECT_TRUE(far->isInCalm());
  EXPECT_TRUE(far->isInCalmHigh());
  EXPECT_TRUE(dead->isInCalm());
  EXPECT_TRUE(dead->isInCalmHigh());
}

}  // namespace
}  // namespace ragshot
