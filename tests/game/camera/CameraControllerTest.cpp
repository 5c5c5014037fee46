/*
 * Drives the camera controller through the life of a shot: aiming, firing, half way, impact and
 * the return to the player. ShotWorld supplies the scene, and the tests call the controller or
 * raise the gameplay signals themselves, in the order the game would. After each step they read
 * the live view, its follow and look-at targets and the time scale. Several waits run in real
 * time, so tests often set a slow time scale first and then step to just before and just after the
 * expected moment.
 */
#include <gtest/gtest.h>

#include "game/camera/ShotWorld.h"
#include "game/character/Dummy.h"
#include "game/main/level/MainGameplayDelegats.h"

namespace ragshot::test {
namespace {

// The names are the views a chase may use; the two flags mark a bomb level and a boss level.
main::level::Settings Chase(std::vector<std::string> names, bool bomb = false, bool boss = false) {
  main::level::Settings s;
  s.camerasNames = std::move(names);
  s.isBomb = bomb;
  s.isBoss = boss;
  return s;
}

// A fired object and an enemy standing in front of the player.
struct Shot {
  rt::Transform* bullet;
  character::Dummy* enemy;
  // The distance can be changed so that a later enemy stands apart from the first one.
  explicit Shot(float z = 15) {
    bullet = rt::GameObject::Create("Shot")->transform();
    bullet->SetPosition({0, 1, 2});
    rt::GameObject* e = rt::GameObject::Create("Enemy");
    e->transform()->SetPosition({0, 0, z});
    enemy = e->AddComponent<character::Dummy>();
  }
};

// Counts end-of-hit signals while it lives.
struct EndHits {
  int count = 0;
  int id;
  EndHits() {
    // The handler captures this object, so the id is kept and the destructor unsubscribes;
    // otherwise a later signal would call into a dead counter.
    id = EnemyCounter::onEndHitTarget().Subscribe([this] { ++count; });
  }
  ~EndHits() { EnemyCounter::onEndHitTarget().Unsubscribe(id); }
};

TEST(CameraController, StartsBehindThePlayerAndAimsWhileZoomed) {
  ShotWorld s(Chase({"Bullet"}), 3);
  s.Start();
  EXPECT_EQ(s.live(), "CharacterBack");
  EXPECT_TRUE(s.controller->isDefaultCamera());
  EXPECT_EQ(s.vcams["CharacterBack"]->follow(), s.player);
  EXPECT_EQ(s.vcams["ZoomIn"]->lookAt(), s.player);

  // Slowed beforehand, so that the zoom putting it back to 1 is visible.
  rt::Time::SetTimeScale(0.3f);
  MainGameplayDelegats::InvokeOnZoom(true);
  EXPECT_EQ(s.live(), "ZoomIn");
  EXPECT_FLOAT_EQ(s.timeScale(), 1);
  EXPECT_EQ(s.activeViews(), std::vector<std::string>{"ZoomIn"});
  MainGameplayDelegats::InvokeOnZoom(false);
  EXPECT_EQ(s.live(), "CharacterBack");
}

TEST(CameraController, ChasedShotGoesToTheTargetViewThenBackAfterRealSeconds) {
  ShotWorld s(Chase({"Bullet"}), 3);
  s.Start();
  Shot shot;
  EndHits ends;
  MainGameplayDelegats::InvokeOnZoom(true);
  // Firing only prepares the chase; the view changes when the shot reports half way.
  s.controller->OnShootTarget(shot.bullet, shot.enemy->transform());
  MainGameplayDelegats::InvokeOnZoom(false);
  EXPECT_EQ(s.live(), "ZoomIn") << "a chase in preparation keeps its view";

  rt::Time::SetTimeScale(0.2f);  // what the fired object does at half way
  s.controller->OnPassHalfPath({0, 1, 15});
  EXPECT_EQ(s.live(), "Bullet");
  EXPECT_EQ(s.vcams["Bullet"]->follow(), shot.bullet);
  // The prepared target is used up by the switch, so it cannot trigger a second one.
  EXPECT_FALSE(s.controller->_target);

  rt::Time::SetTimeScale(0.07f);  // the impact
  EnemyCounter::InvokeOnHitTarget(shot.enemy);
  EXPECT_EQ(s.live(), "Target");
  // The chase view lets go of the shot on impact, while the target view takes over looking at the
  // enemy.
  EXPECT_EQ(s.vcams["Bullet"]->follow(), nullptr);
  EXPECT_EQ(s.vcams["Target"]->lookAt(), shot.enemy->transform());
  // One hit out of three leaves two enemies, so the next shot is not the last one.
  EXPECT_FALSE(s.controller->_isLastEnemy);

  // The return falls between 1.4 and 1.6 real seconds after the hit. At a scale of 0.07, 1.4
  // seconds are just about 0.1 of game time, so a wait in game time would still be far from over.
  s.w.StepSeconds(1.4);  // real time: the slow motion does not stretch it
  EXPECT_EQ(s.live(), "Target");
  EXPECT_EQ(ends.count, 0);
  s.w.StepSeconds(0.2);
  EXPECT_EQ(s.live(), "CharacterBack");
  EXPECT_FLOAT_EQ(s.timeScale(), 1);
  EXPECT_EQ(ends.count, 1);
}

TEST(CameraController, AimingCancelsAPendingReturn) {
  ShotWorld s(Chase({"Bullet"}), 3);
  s.Start();
  Shot shot;
  EndHits ends;
  s.controller->OnShootTarget(shot.bullet, shot.enemy->transform());
  s.controller->OnPassHalfPath({0, 1, 15});
  EnemyCounter::InvokeOnHitTarget(shot.enemy);
  s.w.StepSeconds(0.5);
  MainGameplayDelegats::InvokeOnZoom(true);
  // Well past the normal return delay. Aiming dropped the return altogether, so the end-of-hit
  // signal does not come late either.
  s.w.StepSeconds(3);
  EXPECT_EQ(ends.count, 0);
  EXPECT_EQ(s.live(), "ZoomIn");
}

TEST(CameraController, SecondToLastHitArmsTheSlowMotionChaseOfTheLastShot) {
  ShotWorld s(Chase({"Bullet"}), 2);
  s.Start();
  Shot first;
  s.controller->OnShootTarget(first.bullet, first.enemy->transform());
  s.controller->OnPassHalfPath({0, 1, 15});
  EnemyCounter::InvokeOnHitTarget(first.enemy);
  EXPECT_EQ(s.live(), "Target");
  // The first of two enemies is down, so the controller prepares for the final shot.
  EXPECT_TRUE(s.controller->_isLastEnemy);
  // Lets the return finish, so the final shot starts from the player's view.
  s.w.StepSeconds(1.6);

  Shot last(18);
  MainGameplayDelegats::InvokeOnZoom(true);
  s.controller->OnShootTarget(last.bullet, last.enemy->transform());
  // Unlike an ordinary chase, this one goes live as the shot is fired, with slow motion and wind
  // switched on at once.
  EXPECT_EQ(s.live(), "LastBullet");
  EXPECT_FLOAT_EQ(s.timeScale(), 0.2f);
  EXPECT_TRUE(s.wind->emissionEnabled);
  EXPECT_EQ(s.vcams["LastBullet"]->follow(), last.bullet);
  MainGameplayDelegats::InvokeOnZoom(false);
  s.controller->OnPassHalfPath({0, 1, 18});
  EXPECT_EQ(s.live(), "LastBullet") << "the last-enemy chase is already live";
  // Releases both targets while the view stays live, so the camera holds still for the impact.
  s.controller->CameraStop();
  EXPECT_EQ(s.vcams["LastBullet"]->follow(), nullptr);
  EXPECT_EQ(s.vcams["LastBullet"]->lookAt(), nullptr);

  EnemyCounter::InvokeOnHitTarget(last.enemy);
  // The hit slows time further, from 0.2 to 0.05, and does not switch to the target view. The
  // usual return later restores the scale to 1.
  EXPECT_FLOAT_EQ(s.timeScale(), 0.05f);
  EXPECT_FALSE(s.wind->emissionEnabled);
  EXPECT_EQ(s.live(), "LastBullet");
  s.w.StepSeconds(1.6);
  EXPECT_EQ(s.live(), "CharacterBack");
  EXPECT_FLOAT_EQ(s.timeScale(), 1);
}

TEST(CameraController, ListedChaseViewsTakeTurns) {
  ShotWorld s(Chase({"Bullet", "Bullet1"}), 5);
  s.Start();
  std::vector<std::string> seen;
  // Three shots over two names show the turn wrapping round: first, second, first again.
  for (int i = 0; i < 3; ++i) {
    Shot shot;
    s.controller->OnShootTarget(shot.bullet, shot.enemy->transform());
    s.controller->OnPassHalfPath({0, 1, 15});
    seen.push_back(s.live());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Bullet", "Bullet1", "Bullet"}));
}

TEST(CameraController, AShotPastTheChanceFinishesAtNormalSpeedUnchased) {
  ShotWorld s(Chase({"Bullet"}), 3);
  s.controller->_cameraFollowChance = -1;  // no draw is at or below it
  s.Start();
  Shot shot;
  MainGameplayDelegats::InvokeOnZoom(true);
  s.controller->OnShootTarget(shot.bullet, shot.enemy->transform());
  rt::Time::SetTimeScale(0.2f);
  s.controller->OnPassHalfPath({0, 1, 15});
  EXPECT_EQ(s.live(), "ZoomIn");
  // The decision not to chase is remembered until the hit, and the slow motion set by the shot is
  // undone.
  EXPECT_TRUE(s.controller->_isNotFollowBullet);
  EXPECT_FLOAT_EQ(s.timeScale(), 1);
  // The hit then only starts the return: no "Target" view.
  EnemyCounter::InvokeOnHitTarget(shot.enemy);
  EXPECT_EQ(s.live(), "ZoomIn");
  // Cleared by the hit, so the next shot gets its own draw.
  EXPECT_FALSE(s.controller->_isNotFollowBullet);
}

TEST(CameraController, BossShotsAreChasedOnlyOnceTheBossIsDownToOneHitPoint) {
  ShotWorld s(Chase({"Bullet"}, false, true), 1);
  s.Start();
  // The boss is the single enemy, so it counts as the last from the start. That alone must not
  // trigger the final chase, as the next shot shows.
  EXPECT_TRUE(s.controller->_isLastEnemy);
  Shot shot;
  MainGameplayDelegats::InvokeOnZoom(true);
  s.controller->OnShootTarget(shot.bullet, shot.enemy->transform());
  EXPECT_EQ(s.live(), "ZoomIn");
  rt::Time::SetTimeScale(0.2f);
  s.controller->OnPassHalfPath({0, 1, 15});
  EXPECT_TRUE(s.controller->_isNotFollowBullet);
  EXPECT_FLOAT_EQ(s.timeScale(), 1);
  EXPECT_EQ(s.live(), "ZoomIn");

  // From here on a shot at the boss is treated as the final one: last-shot view and slow motion
  // straight away.
  s.controller->OnBossOneHP();
  Shot finalShot;
  s.controller->OnShootTarget(finalShot.bullet, finalShot.enemy->transform());
  EXPECT_EQ(s.live(), "LastBullet");
  EXPECT_FLOAT_EQ(s.timeScale(), 0.2f);
}

TEST(CameraController, BombImpactViewSitsTenUnitsBackFacingTheImpact) {
  ShotWorld s(Chase({"Bullet"}, true), 3);
  s.Start();
  // Marks the shot itself as a bomb, on top of the level's own setting.
  s.controller->SetIsBomb(true);
  rt::Vector3 impact{0, 0, 20};
  s.vcams["CharacterBack"]->transform()->SetPosition({0, 3, -6});  // 26.2 units away
  s.controller->OnPassHalfPath(impact);
  ASSERT_EQ(s.live(), "BombHitCamera");
  rt::Transform* t = s.vcams["BombHitCamera"]->transform();
  EXPECT_NEAR(rt::Vector3::Distance(t->position(), impact), 10, 1e-3);
  // The dot product of two unit vectors is 1 only when they point the same way, so the view looks
  // straight at the impact.
  EXPECT_NEAR(rt::Vector3::Dot(t->forward(), (impact - t->position()).normalized()), 1, 1e-4);
  // Already on the bomb view: a second bomb keeps it.
  s.controller->OnPassHalfPath({0, 0, 25});
  EXPECT_EQ(s.live(), "BombHitCamera");
}

TEST(CameraController, BombImpactFarFromTheLiveCameraKeepsTheView) {
  ShotWorld s(Chase({"Bullet"}, true), 3);
  s.Start();
  s.controller->SetIsBomb(true);
  // At 60 units ahead the impact is too far from the current camera, whereas the test above
  // switches at about 26.
  s.controller->OnPassHalfPath({0, 0, 60});
  EXPECT_EQ(s.live(), "CharacterBack");
}

TEST(CameraController, SpecialCameraTakesTheLevelPoseAfterHalfARealSecond) {
  ShotWorld s(Chase({"Bullet"}), 3);
  rt::GameObject* pose = rt::GameObject::Create("Special");
  pose->transform()->SetPosition({4, 5, 6});
  pose->transform()->SetEulerAngles({20, 45, 0});
  s.level->cpecialCamera = pose->transform();
  s.Start();
  // Slow motion shows that the half second is real time: 0.6 real seconds are just 0.042 of game
  // time.
  rt::Time::SetTimeScale(0.07f);
  s.controller->ActivateCpecialCamera();
  s.w.StepSeconds(0.4);
  EXPECT_EQ(s.live(), "CharacterBack");
  s.w.StepSeconds(0.2);
  ASSERT_EQ(s.live(), "CpecialCamera");
  EXPECT_NEAR(rt::Vector3::Distance(s.vcams["CpecialCamera"]->transform()->position(), {4, 5, 6}),
              0, 1e-4);
}

TEST(CameraController, ReturnWaitsLongerOnTheSpecialView) {
  ShotWorld s(Chase({"Bullet"}), 3);
  s.Start();
  EndHits ends;
  // The wait depends on the view that is live when the return is asked for: here it ends between
  // 2.9 and 3.1 seconds, about twice the usual delay.
  s.controller->SwitchCamera("CpecialCamera");
  s.controller->ReturnToCharacter();
  s.w.StepSeconds(2.9);
  EXPECT_EQ(ends.count, 0);
  s.w.StepSeconds(0.2);
  EXPECT_EQ(ends.count, 1);
  EXPECT_EQ(s.live(), "CharacterBack");
}

TEST(CameraController, NoSpecialPoseMeansNoSwitch) {
  ShotWorld s(Chase({"Bullet"}), 3);
  s.Start();
  s.controller->ActivateCpecialCamera();
  // Longer than the half-second delay, so a switch that was merely waiting would have happened by
  // now.
  s.w.StepSeconds(1);
  EXPECT_EQ(s.live(), "CharacterBack");
}

TEST(CameraController, PlayerComesFromTheLevelLoadedLater) {
  ShotWorld s(Chase({"Bullet"}), 3);
  // Set before Start, so the controller finds no level to take the player from and has to wait for
  // the loaded signal, which carries the level.
  main::level::LevelsManager::isLevelLoaded = false;
  s.Start();
  EXPECT_FALSE(s.controller->_player);
  main::level::LevelsManager::onLevelLoaded.Invoke(s.level);
  EXPECT_EQ(s.controller->_player.get(), s.player);
}

}  // namespace
}  // namespace ragshot::test
