/*
 * Checks what a burst of hits within one shot pays out. The fixture wires a SupperHit component to
 * coins, statistics and missions, then sends it shots and hits through the static gameplay events.
 * The tests read the results back from those shared objects, from the recorded vibration pulses
 * and from the counter object. The shoot event has to come before its hits, because it starts the
 * count again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/character/Enemy.h"
#include "game/engine/CoinsData.h"
#include "game/engine/SenserInfo.h"
#include "game/main/level/EnemyCounter.h"
#include "game/main/level/GameSettings.h"
#include "game/main/level/MainGameplayDelegats.h"
#include "game/main/ui/SupperHit.h"
#include "game/metagame/GameStatistics.h"
#include "game/metagame/Mission.h"
#include "game/metagame/MissionsManager.h"
#include "runtime/scene/GameObject.h"
#include "runtime/services/VibrationSdk.h"
#include "runtime/time/Time.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using metagame::MissionGroup;

// The multi-hit counter with the default prices (10 and 5 at a hit cost of 0.2) and missions
// 0 (multi-hits) and 1 (four-hit shots).
struct SupperHitTest : ::testing::Test {
  test::TestWorld w;
  std::shared_ptr<engine::CoinsData> coins = std::make_shared<engine::CoinsData>(0, 0);
  std::shared_ptr<metagame::GameStatistics> stats =
      std::make_shared<metagame::GameStatistics>(0, 2);
  std::shared_ptr<metagame::MissionsManager> missions;
  std::shared_ptr<engine::SenserInfo> vibration = std::make_shared<engine::SenserInfo>(1);
  main::ui::SupperHit* hit = nullptr;
  rt::GameObject* counter = nullptr;
  std::vector<character::Enemy*> enemies;

  void SetUp() override {
    std::vector<MissionGroup> groups(2);
    for (auto& g : groups) {
      // Both groups hold the same mission type, so only their order tells them apart: group 0
      // shows up in statistic 0, group 1 in statistic 1. The component gets these same objects
      // below, which is why its progress can be read from stats.
      g.mission = std::make_shared<metagame::SuperHitMission>();
      g.amounts = {10, 20};
      g.cost = {5, 0};
      g.title = {"a", "b"};
    }
    missions = std::make_shared<metagame::MissionsManager>(0, coins, stats, groups);
    missions->Initialize();
    auto settings = std::make_shared<GameSettings>();
    settings->hitCost = 0.2f;

    // The references are filled in before EndBuild, so the component is fully wired when the build
    // closes.
    w.runtime->BeginBuild();
    auto* go = rt::GameObject::Create("SuperHit");
    hit = go->AddComponent<main::ui::SupperHit>();
    counter = rt::GameObject::Create("MultiHit", go->transform());
    counter->AddComponent<rt::RectTransform>();
    hit->_contents = counter;
    hit->_text = counter->AddComponent<rt::Text>();
    hit->_settings = settings;
    hit->_coinsData = coins;
    hit->_superHitMission = groups[0].mission;
    hit->_x4Mission = groups[1].mission;
    hit->_vibrationSencer = vibration;
    for (int i = 0; i < 5; ++i)
      enemies.push_back(rt::GameObject::Create("Enemy")->AddComponent<character::Enemy>());
    w.runtime->EndBuild();
    vibration->SetEnable(true);
    // The pulse record is static and shared between tests, so it is emptied once the setup is
    // done.
    rt::services::VibrationSdk::Clear();
  }
  // Hits a different enemy each time, so hits may be 5 at most, the size of enemies.
  void Shot(int hits) {
    MainGameplayDelegats::InvokeShoot();
    for (int i = 0; i < hits; ++i) EnemyCounter::onHitTarget().Invoke(enemies[size_t(i)]);
  }
};

TEST_F(SupperHitTest, OneHitCollectsTwoCoinsAndNothingElse) {
  w.StepSeconds(1.05);
  EXPECT_FALSE(counter->activeSelf()) << "the counter is put away a second after the start";
  Shot(1);
  EXPECT_EQ(coins->collectedCoins(), 2);
  EXPECT_EQ(coins->collectedBonus(), 0);
  EXPECT_FALSE(counter->activeSelf());
  EXPECT_EQ(stats->GetValue(0), 0);
  EXPECT_EQ(stats->GetValue(1), 0);
  EXPECT_EQ(rt::services::VibrationSdk::pulses(), (std::vector<int>{100}));
}

TEST_F(SupperHitTest, FourHitsInOneShotCountUpAndFeedBothMissions) {
  Shot(4);
  EXPECT_EQ(coins->collectedCoins(), 8);
  // Hits two to four pay a bonus of 5 * 0.2 = 1 each, while all four pay 10 * 0.2 = 2 coins.
  EXPECT_EQ(coins->collectedBonus(), 3);
  EXPECT_TRUE(counter->activeSelf());
  EXPECT_EQ(hit->_text->text(), "4");
  EXPECT_EQ(stats->GetValue(0), 3) << "every hit after the first";
  EXPECT_EQ(stats->GetValue(1), 1) << "every hit after the third";
  EXPECT_EQ(rt::services::VibrationSdk::pulses(), (std::vector<int>{100, -1, -1, -1}));

  // A new shot starts from one even while the counter still shows.
  Shot(1);
  // Had the count run on to five, this and statistic 0 would both be 4.
  EXPECT_EQ(coins->collectedBonus(), 3);
  EXPECT_EQ(stats->GetValue(0), 3);
  w.StepSeconds(1.05);
  EXPECT_FALSE(counter->activeSelf()) << "the counter goes a second after the last multi-hit";
}

TEST_F(SupperHitTest, TheBadgeLastsOneRealSecondEvenInSlowMotion) {
  rt::Time::SetTimeScale(0.07f);
  Shot(2);
  // At a scale of 0.07, a second of game time would take about 14 real ones. The two steps end at
  // 0.9 s and 1.1 s, either side of one real second.
  w.StepSeconds(0.9);
  EXPECT_TRUE(counter->activeSelf());
  w.StepSeconds(0.2);
  EXPECT_FALSE(counter->activeSelf()) << "it must not cover the next aim for seconds";
  rt::Time::SetTimeScale(1);
}

TEST_F(SupperHitTest, FiveHitsAddFourAndTwoAndTheVibrationSwitchIsObeyed) {
  vibration->SetEnable(false);
  Shot(5);
  // Hits two to five make 4 here, and hits four and five make 2 below.
  EXPECT_EQ(stats->GetValue(0), 4);
  EXPECT_EQ(stats->GetValue(1), 2);
  EXPECT_TRUE(rt::services::VibrationSdk::pulses().empty());
  EnemyCounter::onHitTarget().Invoke(nullptr);  // a missing enemy counts for nothing
  EXPECT_EQ(coins->collectedCoins(), 10);
  EXPECT_EQ(hit->killsInShoot(), 5);
}

}  // namespace
}  // namespace ragshot
