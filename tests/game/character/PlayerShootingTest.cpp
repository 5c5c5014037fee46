/*
 * Plays the shooting cycle of MainCharacter in a PlayerWorld whose stub shots record what they
 * were told. A shot is loaded, a drag zooms in and aims, and the release fires at whatever lies on
 * the aim line. After that a new shot is loaded on game time, while permission to shoot can return
 * with the reload, on a real-time timer or when the hit ends. Several tests slow time or look
 * between these moments to keep them apart.
 */
#include <gtest/gtest.h>

#include "game/character/Enemy.h"
#include "game/character/EnemyRaycastInteraction.h"
#include "game/character/PlayerWorld.h"
#include "game/physic/Layers.h"

namespace ragshot::test {
namespace {

rt::Vector3 Euler(const MainCharacter* mc) { return mc->transform()->localEulerAngles(); }

// An enemy that needs nothing around it; tests decide when it is dead.
struct AimedEnemy : character::Enemy {
  // The empty overrides keep the base class setup from running, so no animator or body parts are
  // needed.
  void Awake() override {}
  void Start() override {}
  void Update() override {}
  // Sets the flag directly and so skips the enemy's own death handling.
  void Kill() { _isDead = true; }
};

TEST(PlayerShooting, LoadsTheTemplateOnItsFirstFrame) {
  PlayerWorld p;
  StubShot* shot = p.loaded();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->kind, "TestShot");
  EXPECT_EQ(shot->transform()->parent(), p.mc->transform());
  EXPECT_EQ(shot->spawn, rt::Vector3(0, -0.25f, 0));
  EXPECT_TRUE(p.mc->_canShoot);
  EXPECT_EQ(p.mc->deleteTreshold(), 7);
}

TEST(PlayerShooting, DragAimsWithinTheYawLimitAndReleaseFires) {
  PlayerWorld p;
  StubShot* shot = p.loaded();
  p.w.input->Drag({270, 300}, {370, 300}, 10);  // 100 px right: 100 degrees asked, 30 allowed
  p.w.Step(14);
  ASSERT_FALSE(p.zooms.empty());
  // The first zoom event switches the aim view on and the last switches it off again.
  EXPECT_TRUE(p.zooms.front());
  EXPECT_FALSE(p.zooms.back());
  EXPECT_TRUE(shot->fired);
  EXPECT_FALSE(p.mc->_canShoot);
  EXPECT_NEAR(Euler(p.mc).y, 30, 1e-3);
  EXPECT_NEAR(Euler(p.mc).z, 0, 1e-3);
  // Nothing on the line: the shot goes 200 units along the aim.
  rt::Vector3 expected = p.player->position() + p.player->forward() * 200;
  EXPECT_NEAR(rt::Vector3::Distance(shot->target, expected), 0, 1e-2);
  // The slot stays empty until the reload.
  EXPECT_EQ(p.mc->currentBullet(), nullptr);
}

struct Refused {
  const char* why;
  float startY;
  int enemies;
};

class PlayerDragRefused : public ::testing::TestWithParam<Refused> {};

TEST_P(PlayerDragRefused, NeitherAimsNorFires) {
  PlayerWorld p(GetParam().enemies);
  StubShot* shot = p.loaded();
  // The second case starts at y = 300, the height of the drag that fires above, so only the lack
  // of enemies can refuse it.
  p.w.input->Drag({270, GetParam().startY}, {370, GetParam().startY + 40}, 8);
  p.w.Step(12);
  EXPECT_TRUE(p.zooms.empty());
  EXPECT_FALSE(shot->fired);
  EXPECT_NEAR(Euler(p.mc).y, 0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerDragRefused,
                         ::testing::Values(Refused{"belowTheStrip", 19, 3},
                                           Refused{"noEnemyLeft", 300, 0}),
                         [](const auto& info) { return std::string(info.param.why); });

TEST(PlayerShooting, ACancelledDragFiresNothingAndReArms) {
  PlayerWorld p;
  StubShot* shot = p.loaded();
  p.w.input->Press({270, 300});
  p.w.input->Move({290, 300});
  p.w.input->Move({300, 300});
  p.w.Step(3);
  // The cancel has to come while the aim view is up, or there would be no drag to cancel.
  ASSERT_EQ(p.live(), "ZoomIn");
  p.level->CameraZoomCancel();
  EXPECT_EQ(p.live(), "CharacterBack");
  // The pointer is still down, so this movement and the release belong to the cancelled drag and
  // must not fire.
  p.w.input->Move({320, 300});
  p.w.input->Release();
  p.w.Step(3);
  EXPECT_FALSE(shot->fired);
  EXPECT_TRUE(p.mc->_canShoot);
  EXPECT_FALSE(p.mc->isCanceledByButton);
}

TEST(PlayerShooting, ReleaseOnTheIdleViewDoesNotFire) {
  PlayerWorld p;
  StubShot* shot = p.loaded();
  input::InputInfo info;
  info.initPoint = {270, 300, 0};
  p.mc->OnEndDrag(info);
  EXPECT_FALSE(shot->fired);
  // The same release is sent again, so the zoom state is the only difference between the two
  // calls.
  MainGameplayDelegats::InvokeOnZoom(true);
  p.mc->OnEndDrag(info);
  EXPECT_TRUE(shot->fired);
}

TEST(PlayerShooting, ShootWithNothingLoadedDoesNothing) {
  PlayerWorld p;
  p.Fire();
  EXPECT_EQ(p.mc->currentBullet(), nullptr);
  // The slot is empty after Fire, so this adds no second shot to the queue.
  p.mc->Shoot();
  EXPECT_EQ(p.mc->bulletsOnScreen(), 1u);
}

struct Threshold {
  bool bomb;
  int threshold;
};

class PlayerShotQueue : public ::testing::TestWithParam<Threshold> {};

// With a threshold of 7, six shots stay on screen. The seventh fills the queue and sends the first
// one away, which leaves six again.
TEST_P(PlayerShotQueue, TheShotThatFillsTheQueueSendsTheOldestAway) {
  PlayerWorld p(3, GetParam().bomb);
  const int n = GetParam().threshold;
  EXPECT_EQ(p.mc->deleteTreshold(), n);
  std::vector<StubShot*> shots;
  for (int i = 0; i < n - 1; ++i) {
    shots.push_back(p.Fire());
    p.w.StepSeconds(0.6);  // the reload
  }
  for (StubShot* s : shots) EXPECT_EQ(s->destroyAsked, 0);
  EXPECT_EQ(p.mc->bulletsOnScreen(), static_cast<size_t>(n - 1));
  shots.push_back(p.Fire());
  EXPECT_EQ(shots.front()->destroyAsked, 1);
  for (size_t i = 1; i < shots.size(); ++i) EXPECT_EQ(shots[i]->destroyAsked, 0);
  EXPECT_EQ(p.mc->bulletsOnScreen(), static_cast<size_t>(n - 1));
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayerShotQueue,
                         ::testing::Values(Threshold{false, 7}, Threshold{true, 5}),
                         [](const auto& info) {
                           return std::string(info.param.bomb ? "bomb" : "normal");
                         });

struct Timer {
  int enemies;
  double seconds;
};

class PlayerEnableShoot : public ::testing::TestWithParam<Timer> {};

// A followed shot (a boss part on the line) re-arms only on the real-time timer.
TEST_P(PlayerEnableShoot, FollowedShotReArmsAfterRealSeconds) {
  PlayerWorld p(GetParam().enemies);
  p.Box(13, 20);
  StubShot* shot = p.Fire();
  EXPECT_TRUE(shot->followed);
  EXPECT_NEAR(shot->target.z, 19, 1e-3);
  // Set after firing, so the reload and the re-arm timer part ways: 2.9 real seconds are just 0.58
  // s of game time, still enough for the 0.5 s reload.
  rt::Time::SetTimeScale(0.2f);  // the flight's slow motion
  p.w.StepSeconds(GetParam().seconds - 0.1);
  EXPECT_NE(p.mc->currentBullet(), nullptr) << "reloaded after 0.5 s of game time";
  EXPECT_FALSE(p.mc->_canShoot);
  // Goes 0.1 s past the expected moment. Re-arming also puts the time scale back to 1.
  p.w.StepSeconds(0.2);
  EXPECT_TRUE(p.mc->_canShoot);
  EXPECT_FLOAT_EQ(rt::Time::timeScale(), 1);
}

// The last enemy gets the longer wait, 5.5 s against 3 s.
INSTANTIATE_TEST_SUITE_P(Enemies, PlayerEnableShoot, ::testing::Values(Timer{1, 5.5}, Timer{2, 3}),
                         [](const auto& info) {
                           return std::to_string(info.param.enemies) + "left";
                         });

TEST(PlayerShooting, TheEndOfTheHitReArmsBeforeTheTimer) {
  PlayerWorld p(2);
  p.Box(13, 20);
  p.Fire();
  // Past the reload but well short of the 3 s timer used with two enemies.
  p.w.StepSeconds(1);
  EXPECT_FALSE(p.mc->_canShoot);
  EnemyCounter::InvokeOnEndHitTarget();
  EXPECT_TRUE(p.mc->_canShoot);
}

TEST(PlayerShooting, ANewShotRestartsTheTimer) {
  PlayerWorld p(2);
  p.Box(13, 20);
  p.Fire();
  p.w.StepSeconds(2);
  // Re-arms early so that a second shot can be fired while the first timer would still be running.
  EnemyCounter::InvokeOnEndHitTarget();
  p.Fire();
  p.w.StepSeconds(1.5);  // 3.5 s after the first shot, 1.5 s after the second
  EXPECT_FALSE(p.mc->_canShoot);
  // 3.1 s after the second shot, just past its own 3 s.
  p.w.StepSeconds(1.6);
  EXPECT_TRUE(p.mc->_canShoot);
}

TEST(PlayerShooting, AMissReArmsOnTheReloadOrOnBombLevelsOnTheRealTimeWait) {
  for (bool bomb : {false, true}) {
    SCOPED_TRACE(bomb ? "bomb" : "normal");
    PlayerWorld p(3, bomb);
    p.Fire();
    rt::Time::SetTimeScale(0.5f);  // game time at half speed: the reload comes after 1 s
    // 0.6 real seconds are 0.3 s of game time, too short for the reload. A bomb level is already
    // armed here, although its slot is still empty.
    p.w.StepSeconds(0.6);
    EXPECT_EQ(p.mc->_canShoot, bomb);
    EXPECT_EQ(p.mc->currentBullet(), nullptr);
    // At 1.1 real seconds, 0.55 s of game time have passed, so the new shot is loaded.
    p.w.StepSeconds(0.5);
    EXPECT_NE(p.mc->currentBullet(), nullptr);
    EXPECT_EQ(p.mc->_canShoot, true);
  }
}

TEST(PlayerShooting, AHitOnTheEnvironmentIsNotChased) {
  PlayerWorld p;
  p.Box(8, 20);
  MainGameplayDelegats::InvokeOnZoom(true);
  StubShot* shot = p.loaded();
  p.mc->Shoot();
  EXPECT_NEAR(shot->target.z, 19, 1e-3);
  EXPECT_FALSE(shot->followed);
  // Firing leaves the aim view at once, since there is no target to follow.
  EXPECT_EQ(p.live(), "CharacterBack");
  p.w.StepSeconds(0.6);
  EXPECT_TRUE(p.mc->_canShoot) << "a plain shot re-arms on the reload";
}

TEST(PlayerShooting, SomethingAtTheWorldOriginCountsAsAMiss) {
  PlayerWorld p;
  rt::GameObject* box = p.Box(8, 0);
  box->transform()->SetPosition({0, 0, 0});
  box->GetComponent<rt::BoxCollider>()->SetSize({10, 10, 10});
  StubShot* shot = p.Fire();
  // 200 is the distance used when the aim line meets nothing, so the box was not taken as a hit.
  EXPECT_NEAR(shot->target.z, 200, 1e-2);
}

TEST(PlayerShooting, OnlyALiveEnemyBehindTheAimColliderIsFollowed) {
  for (bool dead : {false, true}) {
    SCOPED_TRACE(dead ? "dead" : "alive");
    PlayerWorld p;
    rt::GameObject* enemyGo = rt::GameObject::Create("Enemy");
    auto* enemy = enemyGo->AddComponent<AimedEnemy>();
    if (dead) enemy->Kill();
    rt::GameObject* aimCollider = p.Box(physic::Layers::EnemyAim, 20);
    // Links the aim collider to its enemy, which is how the shot learns whether the target is
    // alive.
    aimCollider->AddComponent<EnemyRaycastInteraction>()->_enemy = enemy;
    int shotTargets = 0;
    int id = MainGameplayDelegats::onShootTarget.Subscribe([&](rt::Transform*) { ++shotTargets; });
    MainGameplayDelegats::InvokeOnZoom(true);
    StubShot* shot = p.loaded();
    p.mc->Shoot();
    // The event is static and the lambda refers to a local of this loop pass, so it must be
    // removed before the pass ends.
    MainGameplayDelegats::onShootTarget.Unsubscribe(id);
    // A dead enemy's collider still stops the aim line at 19; it just is not followed.
    EXPECT_NEAR(shot->target.z, 19, 1e-3);
    EXPECT_EQ(shot->followed, !dead);
    EXPECT_EQ(shotTargets, dead ? 0 : 1);
    EXPECT_EQ(p.mc->isShootTarget(), !dead);
    // A dead one makes no camera call at all: the aim view stays.
    EXPECT_EQ(p.live(), "ZoomIn");
    EXPECT_EQ(p.controller->_target.get(), dead ? nullptr : shot->transform());
  }
}

TEST(PlayerShooting, OnlyTaggedAttentionZonesAreFollowed) {
  for (bool tagged : {false, true}) {
    SCOPED_TRACE(tagged ? "CameraActivator" : "Untagged");
    PlayerWorld p;
    p.Box(19, 20, tagged ? "CameraActivator" : "Untagged");
    StubShot* shot = p.Fire();
    EXPECT_EQ(shot->followed, tagged);
  }
}

TEST(PlayerShooting, ASkinUpdateReplacesTheLoadedObject) {
  PlayerWorld p;
  StubShot* old = p.loaded();
  // The reference tests false once the object is destroyed, which a raw pointer could not show.
  rt::Ref<StubShot> oldRef(old);
  p.mc->OnSkinUpdate(rt::Prefab("TestShot2"));
  ASSERT_NE(p.loaded(), nullptr);
  EXPECT_EQ(p.loaded()->kind, "TestShot2");
  // The old object is checked after a frame, while its replacement is there as soon as the update
  // returns.
  p.w.Step();
  EXPECT_FALSE(oldRef);
  p.Fire();
  p.w.StepSeconds(0.6);
  EXPECT_EQ(p.loaded()->kind, "TestShot2") << "reloads keep the new template";
}

TEST(PlayerShooting, TheChosenPoseGoesToTheNextLoadedObject) {
  PlayerWorld p;
  MainGameplayDelegats::InvokeChangePose("FlyStar");
  // The shot loaded before the choice keeps its empty pose; the reload brings the new one.
  EXPECT_EQ(p.loaded()->pose, "");
  p.Fire();
  p.w.StepSeconds(0.6);
  EXPECT_EQ(p.loaded()->pose, "FlyStar");
}

TEST(PlayerShooting, AnUnknownTemplateLoadsNothingAndSaysSo) {
  PlayerWorld p;
  p.mc->OnSkinUpdate(rt::Prefab("NoSuchShot"));
  // The previous shot is gone too, so a failed load leaves the slot empty.
  EXPECT_EQ(p.mc->currentBullet(), nullptr);
  EXPECT_TRUE(p.w.Logged("NoSuchShot"));
  p.mc->Shoot();  // nothing to fire: no harm
  EXPECT_EQ(p.mc->bulletsOnScreen(), 0u);
}

}  // namespace
}  // namespace ragshot::test
