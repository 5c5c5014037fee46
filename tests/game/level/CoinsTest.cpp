/*
 * Checks the coin balance, from the saved number to what the player sees and hears. CoinsData is
 * the shared source: adding, spending or claiming changes the balance and raises an update, and
 * the labels, the coin sound and the flying coins react to it. Setting the total directly raises
 * no update, which the tests use to prepare a balance quietly. Components are created between
 * BeginBuild and EndBuild so that their fields are filled before they wake. Time moves only when a
 * test steps the world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine/AudioPlay.h"
#include "game/engine/CoinsAnimation.h"
#include "game/engine/CoinsData.h"
#include "game/engine/TotalCoinsText.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using engine::CoinsData;
using engine::OperationType;
using engine::ParametersUpdate;

struct Coins : ::testing::Test {
  test::TestWorld w;
  std::shared_ptr<CoinsData> coins = std::make_shared<CoinsData>(2, 50);
  std::vector<ParametersUpdate> updates;
  // Subscribed before each test body, so the list holds the updates raised from the first
  // operation on.
  void SetUp() override {
    coins->onUpdate().Subscribe([this](const ParametersUpdate& u) { updates.push_back(u); });
  }
  static bool Same(const ParametersUpdate& u, int total, int amount, OperationType op) {
    return u.total == total && u.amount == amount && u.operation == op;
  }
};

TEST_F(Coins, ANewPlayerStartsWithTheInitialCoinsAndTheBalanceIsSaved) {
  EXPECT_EQ(coins->GetFileName(), "CoinsData2");
  EXPECT_EQ(coins->totalCoins(), 50);
  EXPECT_TRUE(coins->AddCoins(25));
  // A second object with the same id reads the stored balance: 50 + 25 = 75. Its own initial 50 is
  // not used, because a balance has already been saved.
  EXPECT_EQ(CoinsData(2, 50).totalCoins(), 75);
  coins->SetTotalCoins(5);  // developer tools: no event
  EXPECT_EQ(updates.size(), 1u);
  EXPECT_EQ(CoinsData(2, 50).totalCoins(), 5);
}

TEST_F(Coins, InvalidAmountsAndOverdraftsAreRefusedSilently) {
  for (int amount : {0, -5}) {
    EXPECT_FALSE(coins->AddCoins(amount));
    EXPECT_FALSE(coins->MinusCoins(amount));
  }
  // One coin more than the balance of 50, the smallest overdraft.
  EXPECT_FALSE(coins->MinusCoins(51));
  EXPECT_TRUE(updates.empty());
  EXPECT_EQ(coins->totalCoins(), 50);
}

TEST_F(Coins, SpendingExactlyTheBalanceLeavesZero) {
  EXPECT_TRUE(coins->MinusCoins(50));
  EXPECT_EQ(coins->totalCoins(), 0);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_TRUE(Same(updates[0], 0, 50, OperationType::Minus));
  EXPECT_FALSE(coins->MinusCoins(1));
}

TEST_F(Coins, HitsCollectTruncatedAmountsAndTheClaimPaysTheMultiple) {
  coins->OnHit(0.05f);  // 0.5 coin: nothing
  coins->OnHit(0);
  coins->OnHitDouble(-1);
  EXPECT_EQ(coins->collectedCoins(), 0);
  // One unit of hit is worth 10 coins, so 1 and 2 collect 10 + 20 = 30. The double hit adds its 5
  // to the bonus alone.
  coins->OnHit(1);
  coins->OnHit(2);
  coins->OnHitDouble(1);
  EXPECT_EQ(coins->collectedCoins(), 30);
  EXPECT_EQ(coins->collectedBonus(), 5);
  EXPECT_TRUE(updates.empty());
  // Coins and bonus are both multiplied: (30 + 5) * 2 = 70, and 50 + 70 = 120.
  coins->ClaimXMultiple(2);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_TRUE(Same(updates[0], 120, 70, OperationType::Add));
  EXPECT_EQ(coins->collectedCoins(), 30);  // until cleared
  coins->ClearCollection();
  coins->ClaimXMultiple(3);  // nothing collected: an Add of 0 still tells
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_TRUE(Same(updates[1], 120, 0, OperationType::Add));
  coins->OnHit(1);
  // The reset drops the 10 coins just collected but leaves the balance at 120.
  coins->ResetData(2);
  EXPECT_EQ(coins->collectedCoins(), 0);
  EXPECT_EQ(coins->totalCoins(), 120);
}

// A counting balance label on its own object.
struct CountingLabel : Coins {
  rt::Text* text = nullptr;
  engine::TotalCoinsCountText* label = nullptr;
  // The balance is set before the label exists, so the label opens on startCoins and no count is
  // running.
  void Make(int startCoins) {
    coins->SetTotalCoins(startCoins);
    auto* go = rt::GameObject::Create("Coins");
    go->AddComponent<rt::RectTransform>();
    w.runtime->BeginBuild();
    text = go->AddComponent<rt::Text>();
    label = go->AddComponent<engine::TotalCoinsCountText>();
    label->_textTotalCoins = text;
    label->_coinsInfo = coins;
    w.runtime->EndBuild();
  }
};

TEST_F(CountingLabel, AnAdditionTicksUpAndLandsExactlyOnTheTenthTick) {
  Make(0);
  EXPECT_EQ(text->text(), "0");
  coins->AddCoins(100);
  EXPECT_TRUE(label->counter()->isCounting());
  std::vector<std::string> shown;
  // Ninety frames are about 1.5 seconds, longer than the one-second count. Nine ticks of 11 reach
  // 99, and the tenth lands on 100 instead of overshooting to 110.
  for (int frame = 0; frame < 90; ++frame) {
    w.Step();
    // Stores a text only when it differs from the last one, so the list holds the steps and not
    // the frames.
    if (shown.empty() || shown.back() != text->text()) shown.push_back(text->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"0", "11", "22", "33", "44", "55", "66", "77", "88",
                                             "99", "100"}));
  EXPECT_FALSE(label->counter()->isCounting());
}

TEST_F(CountingLabel, TicksComeEveryTenthOfASecond) {
  Make(0);
  coins->AddCoins(100);
  int ticks = 0;
  std::string last = text->text();
  int framesToFinish = 0;
  // The limit of 200 frames keeps a count that never ends from hanging the test.
  while (label->counter()->isCounting() && framesToFinish < 200) {
    w.Step();
    ++framesToFinish;
    if (text->text() != last) ++ticks, last = text->text();
  }
  EXPECT_EQ(ticks, 10);
  EXPECT_NEAR(framesToFinish, 60, 2);  // about one second
}

TEST_F(CountingLabel, ASubtractionJumpsAtOnceAndStopsTheCount) {
  Make(1000);
  EXPECT_EQ(text->text(), "1.0K");
  coins->AddCoins(500);
  // Three ticks have passed by 0.35 seconds, so the count towards 1500 is still under way when the
  // subtraction arrives.
  w.StepSeconds(0.35);
  EXPECT_TRUE(label->counter()->isCounting());
  coins->MinusCoins(300);
  EXPECT_EQ(text->text(), "1.2K");
  EXPECT_FALSE(label->counter()->isCounting());
  // Longer than a whole count, so a leftover tick would show as a change from 1200.
  w.StepSeconds(2);
  EXPECT_EQ(text->text(), "1.2K");
  EXPECT_EQ(label->counter()->shownValue(), 1200);
}

TEST_F(CountingLabel, AnAdditionDuringACountReachesTheNewTarget) {
  Make(0);
  coins->AddCoins(100);
  w.StepSeconds(0.25);
  // Arrives after two ticks of the first count. The target becomes 200, the full balance, not 100
  // on top of the number shown.
  coins->AddCoins(100);
  w.StepSeconds(2);
  EXPECT_EQ(text->text(), "200");
  EXPECT_FALSE(label->counter()->isCounting());
}

TEST_F(CountingLabel, AnEmptyClaimSettlesOnTheSameTotalAfterOneTick) {
  Make(100);
  coins->ClaimXMultiple(3);
  EXPECT_TRUE(label->counter()->isCounting());
  // Just past the first tick at 0.1 seconds. With nothing to add, that tick already reaches the
  // target.
  w.StepSeconds(0.12);
  EXPECT_FALSE(label->counter()->isCounting());
  EXPECT_EQ(text->text(), "100");
}

TEST_F(CountingLabel, EveryChangePlaysTheCoinSound) {
  Make(100);
  auto* go = rt::GameObject::Create("Sound");
  auto* source = go->AddComponent<rt::AudioSource>();
  source->SetPlayOnAwake(false);
  // 4000 samples at 8000 a second last half a second, so the clip is still playing when it is
  // checked.
  source->SetClip(rt::AudioClip::Create("clink", std::vector<float>(4000, 0.2f), 1, 8000));
  auto* play = go->AddComponent<engine::AudioPlay>();
  play->_info = std::make_shared<engine::SenserInfo>(0);
  play->_source = source;
  label->_audioPlay = play;
  coins->AddCoins(5);
  EXPECT_TRUE(source->isPlaying());
  // Silences the first sound, so that the next check can only pass if the subtraction started it
  // again.
  source->Stop();
  coins->MinusCoins(5);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(CountingLabel, ReEnablingTheLabelMidCountStartsFromTheBalance) {
  Make(0);
  coins->AddCoins(100);
  w.StepSeconds(0.25);
  label->SetEnabled(false);
  label->SetEnabled(true);  // a new counter from the current balance
  // The interrupted count is not resumed: the label shows the full 100 at once, although only two
  // ticks had passed.
  EXPECT_EQ(text->text(), "100");
  w.StepSeconds(2);
  EXPECT_EQ(text->text(), "100");
  coins->AddCoins(10);
  w.StepSeconds(2);
  EXPECT_EQ(text->text(), "110");
}

TEST_F(Coins, APlainLabelShowsTheShortFormatThenPlainDigits) {
  coins->SetTotalCoins(1234);
  auto* go = rt::GameObject::Create("Coins");
  go->AddComponent<rt::RectTransform>();
  w.runtime->BeginBuild();
  auto* text = go->AddComponent<rt::Text>();
  auto* label = go->AddComponent<engine::TotalCoinsText>();
  label->_textTotalCoins = text;
  label->_coinsInfo = coins;
  w.runtime->EndBuild();
  EXPECT_EQ(text->text(), "1.2K");
  coins->AddCoins(100);
  // The first text is shortened, but an update writes the digits in full: 1234 + 100 = 1334.
  EXPECT_EQ(text->text(), "1334");
  go->SetActive(false);
  // The balance grows to 1434, but an inactive label does not follow it.
  coins->AddCoins(100);
  EXPECT_EQ(text->text(), "1334");
}

TEST_F(Coins, FlyingCoinsScatterThenFlyToTheEndAndHide) {
  // Registered before the animation is built, as its prefab refers to this name.
  rt::Prefabs::Register("test-coin",
                        [](rt::Transform* p) { return rt::GameObject::Create("Coin", p); });
  auto* go = rt::GameObject::Create("CoinsAnimation");
  auto* start = rt::GameObject::Create("Start");
  start->transform()->SetPosition({0, 0, 0});
  auto* end = rt::GameObject::Create("End");
  end->transform()->SetPosition({100, 200, 0});
  w.runtime->BeginBuild();
  auto* anim = go->AddComponent<engine::CoinsAnimation>();
  anim->_totalCoins = 4;
  anim->_coinsManager = coins;
  anim->_coinPrefab = rt::Prefab("test-coin");
  anim->_startPosition = start->transform();
  anim->_endPosition = end->transform();
  anim->_radio = 10;
  anim->_speed = 6;
  w.runtime->EndBuild();
  ASSERT_EQ(anim->_coinsBodies.size(), 4u);
  for (auto& c : anim->_coinsBodies) EXPECT_FALSE(c.body->gameObject()->activeSelf());
  // A single coin is enough to start all four sprites; the amount does not set their number.
  coins->AddCoins(1);
  for (auto& c : anim->_coinsBodies) EXPECT_TRUE(c.isStarted);
  w.StepSeconds(3);
  for (auto& c : anim->_coinsBodies) {
    EXPECT_FALSE(c.isStarted);
    // Two points were passed, the scatter point and then the end, before the sprite was hidden.
    EXPECT_EQ(c.countPassed, 2);
    EXPECT_FALSE(c.body->gameObject()->activeSelf());
    EXPECT_NEAR(c.body->position().x, 100, 1.0f);
    EXPECT_NEAR(c.body->position().y, 200, 1.0f);
  }
  // Enabling again replaces the sprites.
  go->SetActive(false);
  go->SetActive(true);
  // The step lets the old sprites go; four children, not eight, show that they were replaced.
  w.Step();
  EXPECT_EQ(go->transform()->childCount(), 4);
}

}  // namespace
}  // namespace ragshot
