/*
 * Tests an enemy's life in three stages: being replaced by a randomly chosen type, responding to
 * attention, and going down. The re-roll tests register small builders as prefabs and call
 * UpdateEnemy() on placeholders, or let the level do it, then look at what the replacement
 * inherited. The attention tests stand figures on wide ground and step time in small brackets
 * around each expected change, reading state, flags and the log. The last tests hit figures and
 * watch the static enemy counter, which has to be initialized before the hit.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/character/EnemyWorld.h"
#include "game/level/LevelWorld.h"
#include "game/path/TracerInfo.h"
#include "game/path/TransformOnTracerInfo.h"
#include "runtime/scene/Prefabs.h"

namespace ragshot::test {
namespace {

using character::Enemy;

// ------------------------------------------------------------------ type re-roll

struct ReRoll : ::testing::Test {
  EnemyWorld world;
  // An entry appears once a builder has run, so a missing entry means that the type was not built
  // at all.
  std::map<std::string, int> built;

  // Types that build a bare enemy named after the template.
  void RegisterTypes(const std::vector<std::string>& names) {
    // The builder runs long after this loop, so it keeps its own copy of the name; it also holds a
    // pointer to the fixture and must not run after the test.
    for (const std::string& n : names)
      rt::Prefabs::Register(n, [this, n](rt::Transform* parent) {
        ++built[n];
        auto* go = rt::GameObject::Create(n, parent);
        auto* e = go->AddComponent<Enemy>();
        e->_animator = go->AddComponent<rt::Animator>();
        // The path component is added but _path is left unset, so a replacement has a path only if
        // its placeholder passed one on.
        go->AddComponent<path::TransformOnTracerInfo>();
        // Without items of its own the replacement could not show the kind it inherits.
        EnemyWorld::GiveItems(e);
        return go;
      });
  }
  Enemy* Placeholder(const std::vector<std::string>& types, rt::Transform* parent = nullptr) {
    return world.Figure<Enemy>(
        "Placeholder", {1, 0, 2},
        [&](Enemy* e) {
          for (const auto& t : types) e->_enemysTypes.emplace_back(t);
        },
        parent);
  }
};

TEST_F(ReRoll, TheLastTypeIsNeverChosenAndTheOthersAre) {
  RegisterTypes({"type-a", "type-b", "type-c", "type-last"});
  // With three types open to choice, 120 rolls give about 40 each if they are equally likely, so
  // the bound of 10 below leaves wide room for chance.
  for (int i = 0; i < 120; ++i)
    Placeholder({"type-a", "type-b", "type-c", "type-last"})->UpdateEnemy();
  // Asks with count() because reading through [] would itself create the entry.
  EXPECT_EQ(built.count("type-last"), 0u);
  EXPECT_GT(built["type-a"], 10);
  EXPECT_GT(built["type-b"], 10);
  EXPECT_GT(built["type-c"], 10);
  EXPECT_EQ(world.w.CountLogged("UpdateEnemy"), 120);
}

TEST_F(ReRoll, WithTwoTypesEveryPlaceholderBecomesTheFirstAndTooFewTypesKeepIt) {
  RegisterTypes({"first", "second"});
  // Leaving out the last of two types leaves one choice, so the result is certain and can be
  // checked exactly.
  for (int i = 0; i < 20; ++i) Placeholder({"first", "second"})->UpdateEnemy();
  EXPECT_EQ(built["first"], 20);
  EXPECT_EQ(built.count("second"), 0u);
  // With a single type, leaving out the last would leave nothing to choose from, so it is treated
  // like an empty list: the enemy returns itself and lives on.
  for (const std::vector<std::string>& types :
       {std::vector<std::string>{}, std::vector<std::string>{"first"}}) {
    Enemy* keep = Placeholder(types);
    EXPECT_EQ(keep->UpdateEnemy(), keep);
    EXPECT_TRUE(rt::IsLive(keep));
  }
}

TEST_F(ReRoll, TheReplacementInheritsPlaceTasksItemAndPathAndThePlaceholderIsGone) {
  RegisterTypes({"heir", "never"});
  auto* parent = rt::GameObject::Create("Group", world.level->transform());
  // The offset makes local and world positions differ, so a replacement placed with the wrong one
  // of the two would be 10 units off.
  parent->transform()->SetPosition({10, 0, 0});
  auto route = rt::GameObject::Create("Waypoint")->transform();
  auto walk = std::make_shared<path::TracerInfo>(
      path::TransformType::Global,
      std::vector<path::PointInfo>{path::PointInfo({11, 0, 2}), path::PointInfo({11, 0, 6})}, 4);
  auto placeholderController = EnemyWorld::MakeController("Phone");
  Enemy* placeholder = world.Figure<Enemy>(
      "Placeholder", {0, 0, 0},
      [&](Enemy* e) {
        e->_enemysTypes = {rt::Prefab("heir"), rt::Prefab("never")};
        e->_detectionLength = 0.7f;
        e->_animation = placeholderController;
        e->_tasks = {
            character::Task{{route}, std::make_shared<rt::AnimationClip>("LookAround"), 2}};
        e->_itemType = EnemyCaring::Key;
      },
      parent->transform());
  // Changed after the figure was built: the replacement must take the place as it is when
  // UpdateEnemy() is called.
  placeholder->transform()->SetLocalPosition({1, 2, 3});
  placeholder->transform()->SetLocalEulerAngles({0, 90, 0});
  // A Ref turns false when its object is destroyed, while the plain placeholder pointer would
  // dangle after the call below.
  rt::Ref<Enemy> old(placeholder);

  Enemy* heir = placeholder->UpdateEnemy();
  ASSERT_NE(heir, nullptr);
  EXPECT_FALSE(old);  // destroyed at once
  EXPECT_EQ(heir->gameObject()->name(), "heir");
  EXPECT_EQ(heir->transform()->parent(), parent->transform());
  EXPECT_LT(rt::Vector3::Distance(heir->transform()->localPosition(), {1, 2, 3}), 1e-4f);
  EXPECT_LT(
      rt::Quaternion::Angle(heir->transform()->localRotation(), rt::Quaternion::Euler(0, 90, 0)),
      0.01f);
  EXPECT_FLOAT_EQ(heir->_detectionLength, 0.7f);
  // The placeholder's _animation ends up as the controller of the replacement's own animator,
  // which the builder leaves bare.
  EXPECT_EQ(heir->_animator->runtimeAnimatorController(), placeholderController);
  ASSERT_EQ(heir->tasks().size(), 1u);
  EXPECT_EQ(heir->tasks()[0].Path[0].get(), route);
  EXPECT_EQ(heir->_atention->name(), "Surprised");
  EXPECT_EQ(heir->itemType(), EnemyCaring::Key);
  ASSERT_NE(heir->caringItem(), nullptr);
  EXPECT_EQ(heir->caringItem()->caring(), EnemyCaring::Key);
  EXPECT_TRUE(heir->caringItem()->gameObject()->activeSelf());
  EXPECT_EQ(heir->_path.get(), nullptr);

  // A walking placeholder hands its path on: the replacement walks it from its first point.
  Enemy* walker = world.Figure<Enemy>(
      "Walker", {0, 0, 0},
      [&](Enemy* e) {
        e->_enemysTypes = {rt::Prefab("heir"), rt::Prefab("never")};
        auto* mover = e->gameObject()->AddComponent<path::TransformOnTracerInfo>();
        mover->_points = walk;
        e->_path = mover;
      },
      parent->transform());
  // The enemy has already taken the path from its mover during the build, before any re-roll.
  EXPECT_EQ(walker->_enemyPath, walk);
  Enemy* walkingHeir = walker->UpdateEnemy();
  ASSERT_NE(walkingHeir->_path.get(), nullptr);
  EXPECT_EQ(walkingHeir->_path->Points(), walk);
  // The points are global, so the group's offset of 10 is not added; read as local, the first
  // point would lie at x = 21.
  EXPECT_LT(rt::Vector3::Distance(walkingHeir->transform()->position(), {11, 0, 2}), 1e-4f);
}

TEST_F(ReRoll, TheLevelReplacesItsHostilesAndCollectsTheReplacements) {
  RegisterTypes({"grunt", "boss-only"});
  Placeholder({"grunt", "boss-only"});
  Placeholder({"grunt", "boss-only"});
  // Has the same two types as the placeholders, so only _badGuy keeps it from being replaced.
  Enemy* hostage = world.Figure<Enemy>("Hostage", {3, 0, 0}, [](Enemy* e) {
    e->_badGuy = false;
    e->_enemysTypes = {rt::Prefab("grunt"), rt::Prefab("boss-only")};
  });
  world.level->Initialize(nullptr, {});
  ASSERT_EQ(world.level->Enemys().size(), 2u);
  for (Enemy* e : world.level->Enemys()) EXPECT_EQ(e->gameObject()->name(), "grunt");
  EXPECT_TRUE(rt::IsLive(hostage));  // not a hostile: never re-rolled
  // The replacements are counted once each; neither the destroyed placeholders nor the hostage add
  // to the number.
  EXPECT_EQ(EnemyCounter::enemyAlive(), 2);
}

// ------------------------------------------------------------------ attention

struct Attention : ::testing::Test {
  EnemyWorld world;
  // Figures check for ground below them as they are stepped and go down without it, so the area
  // must cover the routes they run.
  void SetUp() override { EnemyWorld::Ground(40, 40); }
  rt::Transform* Point(const rt::Vector3& at) {
    auto* go = rt::GameObject::Create("Point");
    go->transform()->SetPosition(at);
    return go->transform();
  }
};

TEST_F(Attention, LowAttentionLooksUpAndCalmsDownAfterFiveRealSeconds) {
  Enemy* e = world.Figure("Guard", {0, 0, 0});
  world.w.Step();
  EXPECT_TRUE(e->isInCalm());
  EXPECT_TRUE(e->isInCalmHigh());
  EXPECT_EQ(e->defaultAnimationName(), "Idle");
  rt::Time::SetTimeScale(0.1f);  // slow motion does not slow the enemies
  e->MakeAttentionLow();
  EXPECT_FALSE(e->isInCalm());
  // The two calm flags are separate: low attention clears only the first, so high attention can
  // still be answered afterwards.
  EXPECT_TRUE(e->isInCalmHigh());
  EXPECT_EQ(EnemyWorld::State(e), "Surprised");
  e->MakeAttentionLow();  // already alert: nothing restarts the calming
  // At a scale of 0.1 the 5.1 seconds stepped here are only about half a second of game time, so a
  // calming timer on game time would still be waiting.
  world.w.StepSeconds(4.9);
  EXPECT_FALSE(e->isInCalm());
  world.w.StepSeconds(0.2);
  EXPECT_TRUE(e->isInCalm());
  EXPECT_TRUE(e->isInCalmHigh());
  EXPECT_EQ(EnemyWorld::State(e), "Idle");
}

TEST_F(Attention, FiguresWithoutAttentionStatesDoNotRespond) {
  Enemy* deaf = world.Figure("Deaf", {0, 0, 0}, [](Enemy* e) {
    // With neither clip set there is nothing to respond with, and both calm flags stay up as well.
    e->_atention = nullptr;
    e->_atentionRun = nullptr;
  });
  world.w.Step();
  deaf->MakeAttentionLow();
  deaf->MakeAtentionHigh();
  EXPECT_TRUE(deaf->isInCalm());
  EXPECT_TRUE(deaf->isInCalmHigh());
  EXPECT_EQ(EnemyWorld::State(deaf), "Idle");
  EXPECT_FALSE(world.w.Logged("HighAtentionRespond"));
}

TEST_F(Attention, HighAttentionRunsEachTaskInTurnThenStaysAlert) {
  rt::Transform* a = Point({0, 0, 4});
  rt::Transform* b = Point({3, 0, 4});
  Enemy* e = world.Figure("Runner", {0, 0, 0}, [&](Enemy* f) {
    f->_tasks = {character::Task{{a}, std::make_shared<rt::AnimationClip>("LookAround"), 1},
                 character::Task{{b}, std::make_shared<rt::AnimationClip>("Phone"), 1}};
  });
  world.w.Step();
  e->MakeAttentionLow();
  e->MakeAtentionHigh();
  EXPECT_FALSE(e->isInCalm());
  EXPECT_FALSE(e->isInCalmHigh());
  EXPECT_TRUE(world.w.Logged("HighAtentionRespond(Run);"));
  EXPECT_TRUE(world.w.Logged("HighAtentionRespond"));
  // The run begins between 1.4 and 1.6 s after the alert and is over by 2.7 s; the animation speed
  // is already raised while it waits.
  world.w.StepSeconds(1.4);
  EXPECT_FALSE(world.w.Logged("RUN"));
  EXPECT_FLOAT_EQ(e->_animator->speed(), 1.5f);
  world.w.StepSeconds(0.2);
  EXPECT_TRUE(world.w.Logged("RUN"));
  EXPECT_EQ(EnemyWorld::State(e), "Run");
  EXPECT_TRUE(e->isRunning());
  // The pointer moves on when the run starts, not when it arrives, so it already reads 1 on the
  // way to the first point.
  EXPECT_EQ(e->taskPointer(), 1);
  world.w.StepSeconds(1.1);
  EXPECT_FALSE(e->isRunning());
  EXPECT_LT(rt::Vector3::Distance(e->transform()->position(), a->position()), 0.05f);
  EXPECT_EQ(EnemyWorld::State(e), "LookAround");
  // Finishing a task restores both flags, which is what lets the next high attention start the
  // second one.
  EXPECT_TRUE(e->isInCalm());
  EXPECT_TRUE(e->isInCalmHigh());

  e->MakeAtentionHigh();
  world.w.StepSeconds(2.7);
  EXPECT_LT(rt::Vector3::Distance(e->transform()->position(), b->position()), 0.05f);
  EXPECT_EQ(EnemyWorld::State(e), "Phone");
  EXPECT_EQ(e->taskPointer(), 2);
  // Tasks used up, no pistol: it only looks up from now on and never calms down again.
  world.w.log.clear();
  e->MakeAtentionHigh();
  EXPECT_TRUE(world.w.Logged("HighAtentionRespond(StartShooting);"));
  world.w.StepSeconds(8);
  // Lines() matches whole log lines, so the response line that mentions StartShooting does not
  // count. The log was cleared after the second run, so earlier RUN lines do not count either.
  EXPECT_EQ(world.Lines("StartShooting"), 0);
  EXPECT_EQ(world.w.CountLogged("RUN"), 0);
  EXPECT_FALSE(e->isInCalmHigh());
}

TEST_F(Attention, AHostageWithoutTasksNeverRespondsToHighAttention) {
  Enemy* e = world.Figure("Hostage", {0, 0, 0}, [](Enemy* f) { f->_badGuy = false; });
  world.w.Step();
  e->MakeAtentionHigh();
  EXPECT_FALSE(world.w.Logged("HighAtentionRespond"));
  // The flags drop even without a response, and with none running nothing raises them again: the
  // second wait is longer than the five-second calming and changes nothing.
  EXPECT_FALSE(e->isInCalm());
  EXPECT_FALSE(e->isInCalmHigh());
  e->MakeAtentionHigh();  // alert and unresponsive
  world.w.StepSeconds(6);
  EXPECT_FALSE(e->isInCalmHigh());
}

TEST_F(Attention, GoingDownEndsTheResponseAndTheRoute) {
  rt::Transform* a = Point({0, 0, 8});
  Enemy* e = world.Figure("Runner", {0, 0, 0}, [&](Enemy* f) {
    f->_tasks = {character::Task{{a}, std::make_shared<rt::AnimationClip>("LookAround"), 2}};
  });
  world.w.Step();
  e->MakeAtentionHigh();
  // The run starts about 1.5 s after the alert, so at 2 s the figure is partway along and the hit
  // lands in mid-route.
  world.w.StepSeconds(2);
  ASSERT_TRUE(e->isRunning());
  e->MakeAttack({});
  EXPECT_TRUE(e->isDead());
  EXPECT_FALSE(e->isRunning());
  const rt::Vector3 at = e->transform()->position();
  world.w.StepSeconds(2);
  // A route still running would have carried it on towards the point at z = 8 in these two
  // seconds.
  EXPECT_LT(rt::Vector3::Distance(e->transform()->position(), at), 1e-4f);
  e->MakeAttentionLow();
  e->MakeAtentionHigh();
  // Going down turned the animator off, and attention given to a fallen figure must not turn it on
  // again.
  EXPECT_FALSE(e->_animator->enabled());
}

// ------------------------------------------------------------------ going down

TEST(EnemyGoingDown, AHostileIsCountedOnceHoweverOftenItIsHit) {
  EnemyWorld world;
  // One more than there are figures, so a double count would show as 0 instead of 1.
  EnemyCounter::Initialize(2);
  int hits = 0;
  // An empty ground mask means no ground is needed; otherwise the figure would go down by itself,
  // as no ground is built here.
  Enemy* e = world.Figure("Grunt", {0, 0, 0}, [](Enemy* f) { f->_groundLayer = {}; });
  // The listener hits the figure from inside the event, so it must already count as down when the
  // event goes out, or the two calls would keep triggering each other.
  int id = EnemyCounter::onHitTarget().Subscribe([&](character::Dummy* d) {
    ++hits;
    d->MakeAttack({0, 5, 0});  // a listener knocking it again while it goes down
  });
  e->MakeAttack({0, 0, 3});
  e->MakeAttack({0, 0, 3});
  world.w.Step(3);
  // The event is static and outlives this test, while the listener refers to the local hits, so it
  // has to be removed here.
  EnemyCounter::onHitTarget().Unsubscribe(id);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(EnemyCounter::enemyAlive(), 1);
  EXPECT_TRUE(e->isDead());
  EXPECT_TRUE(e->isRB);
  EXPECT_FALSE(EnemyWorld::AllKinematic(e));
  EXPECT_FALSE(e->_animator->enabled());
}

TEST(EnemyGoingDown, MoreHostilesThanCountedStillGoDown) {
  EnemyWorld world;
  // The first hit uses up the count of one; the second figure still has to fall, with a log line
  // in place of a count.
  EnemyCounter::Initialize(1);
  Enemy* a = world.Figure("A", {0, 0, 0}, [](Enemy* f) { f->_groundLayer = {}; });
  Enemy* b = world.Figure("B", {2, 0, 0}, [](Enemy* f) { f->_groundLayer = {}; });
  a->MakeAttack({});
  b->MakeAttack({});
  EXPECT_TRUE(b->isDead());
  EXPECT_TRUE(b->isRB);
  EXPECT_TRUE(world.w.Logged("went down uncounted"));
}

struct HostageLevel : ::testing::Test {
  // Uses the full level world because failing goes through the game manager, whose state is
  // checked below.
  LevelWorld world{{3}};
};

TEST_F(HostageLevel, HittingAHostageFailsTheLevelAndCountsNothing) {
  // The recipe has to be filled in before Load(), which builds the level from it.
  world.recipe.hostiles = 1;
  world.recipe.hostages = 1;
  world.Load();
  world.gameManager->MakeStarted();
  world.w.Step();
  world.hostage()->MakeAttack({0, 0, 2});
  EXPECT_TRUE(GameManager::isFailed());
  // The one hostile is still counted as alive, so hitting the hostage did not lower the number.
  EXPECT_EQ(EnemyCounter::enemyAlive(), 1);
  EXPECT_TRUE(world.hostage()->isDead());
}

}  // namespace
}  // namespace ragshot::test
