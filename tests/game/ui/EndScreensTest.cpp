/*
 * Plays a level to its end and checks what follows: which screen opens and when, what the wallet
 * is paid, which level loads next and which adverts run. The tests share one path: load the scene,
 * collect coins, call MakeCompleted or MakeFailed, step the clock past the wait, press a button,
 * then step until the load counter reaches 2. Where timing matters, a check sits shortly before
 * the expected moment and another shortly after it. One group gets its video reward by hand from
 * the test, while the last runs over the local ad service, where a video takes real time and
 * freezes the game under it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/apps/AppsTestSupport.h"
#include "game/apps/FullScreenAd.h"
#include "game/main/level/MainGameplayDelegats.h"
#include "game/ui/ScreensWorld.h"
#include "runtime/core/Format.h"
#include "runtime/render/GUI.h"
#include "runtime/time/Time.h"

namespace ragshot {
namespace {

using main::level::LevelsManager;

// A new world with the hand-driven ads for each test. A reward arrives only when the test calls
// Reward, so the state before, during and after a video can be checked apart.
struct EndScreens : ::testing::Test {
  test::ScreensWorld s;
  int balance() const { return s.coins->totalCoins(); }
  // Coins and bonus gathered in the level but not yet paid out. A claim moves the sum to the
  // balance and leaves 0 here. A loss leaves it alone, so 5 and 1 still read as 6 after a replay.
  int collected() const { return s.coins->collectedCoins() + s.coins->collectedBonus(); }
  // Wins the level with 12 coins and 3 bonus collected and waits for the win screen.
  void WinWithCollection() {
    s.Begin();
    s.Collect(12, 3);
    s.gameManager->MakeCompleted();
    // ASSERT_TRUE leaves the function with a plain return, so this helper has to return void.
    ASSERT_TRUE(s.w.StepUntil([&] { return s.Active(s.win); }, 200));
    s.w.Step();  // the screen's first frame wires its buttons
  }
};

TEST_F(EndScreens, TheLevelStartsOnTheFirstFrameWithTheNormalViewAndItsTitle) {
  // Loading alone must not start the level, so the state is read once before the first frame and
  // once after it.
  s.Load();
  EXPECT_FALSE(GameManager::isStarted());
  s.w.Step();
  EXPECT_TRUE(GameManager::isPlaying());
  EXPECT_TRUE(s.normal->activeSelf());
  EXPECT_EQ(s.title->text(), "LEVEL 1");
  // firstLevelOnly is an rt::Ref, which turns false once its object is destroyed. One more frame
  // gives that removal time to take effect.
  s.w.Step();
  EXPECT_FALSE(s.firstLevelOnly) << "level 1 removes the first-level objects";
}

TEST_F(EndScreens, WinScreenOpensTwoSecondsOfGameTimeAfterTheWinWithTheCollection) {
  s.Begin();
  s.Collect(12, 3);
  rt::Time::SetTimeScale(0.5f);  // slow motion stretches the wait
  s.gameManager->MakeCompleted();
  EXPECT_FALSE(s.normal->activeSelf()) << "the in-level view is cleared at once";
  // At half speed two game seconds take four real ones: 3.9 s is only 1.95 s of game time, and the
  // further 0.2 s brings it to 2.05 s.
  s.w.StepSeconds(3.9);
  EXPECT_FALSE(s.Active(s.win));
  s.w.StepSeconds(0.2);
  ASSERT_TRUE(s.Active(s.win));
  EXPECT_FALSE(s.Active(s.lost));
  EXPECT_EQ(s.win->_levelRewarded->text(), "12");
  EXPECT_EQ(s.win->_levelBonus->text(), "3");
  // Player level 2 now: only the plain claim, centred.
  EXPECT_TRUE(s.Active(s.claim()));
  EXPECT_FALSE(s.Active(s.claimX3()));
  EXPECT_EQ(s.win->_claimGroup->childAlignment, rt::TextAnchor::MiddleCenter);
}

TEST_F(EndScreens, ClaimPaysTheCollectionOnceAndLoadsTheNextLevel) {
  WinWithCollection();
  // Read after the win screen has opened, so the differences below show only what the buttons pay.
  const int before = balance();
  // All three presses fall in one frame and only the first counts: the balance rises by 12 + 3 =
  // 15 after the wait, and rewardShows stays 0 because the triple claim never asked for a video.
  test::ScreensWorld::Press(s.claim());
  test::ScreensWorld::Press(s.claim());  // a second press pays nothing more
  test::ScreensWorld::Press(s.claimX3());
  EXPECT_EQ(balance(), before);  // paid after a short wait
  // Begin made the first load, so a count of 2 means the next scene is up. The canvas pointers in
  // s now belong to that scene, and s.title below is its new title.
  ASSERT_TRUE(s.w.StepUntil([&] { return s.loads == 2; }, 60));
  EXPECT_EQ(balance(), before + 15);
  EXPECT_EQ(collected(), 0);
  EXPECT_EQ(s.progress.levelsData->playerLevel(), 2);
  EXPECT_EQ(s.ads->rewardShows, 0);
  s.w.Step();
  EXPECT_EQ(s.title->text(), "LEVEL 2");
}

// The level is judged after the win: 1 becomes 2 through OnWin and 3 through the win itself.
// Without the extra OnWin a win ends on level 2, which shows just the plain claim.
TEST_F(EndScreens, EveryThirdLevelOffersTheVideoFirstAndTheClaimTwoSecondsLater) {
  s.progress.levelsData->OnWin();  // start on level 2; the win makes it 3
  WinWithCollection();
  EXPECT_TRUE(s.Active(s.claimX3()));
  EXPECT_FALSE(s.Active(s.claim()));
  s.w.StepSeconds(1.9);
  EXPECT_FALSE(s.Active(s.claim()));
  s.w.StepSeconds(0.2);
  EXPECT_TRUE(s.Active(s.claim()));
}

// The first share of 15 is paid at the press, before the video has ended. The reward adds two more
// shares, 30, which makes 45, and the reload must add nothing to that.
TEST_F(EndScreens, ClaimX3PaysOnceAtOnceAndTwiceMoreWhenTheVideoRewards) {
  s.progress.levelsData->OnWin();
  WinWithCollection();
  const int before = balance();
  test::ScreensWorld::Press(s.claimX3());
  EXPECT_EQ(balance(), before + 15);
  EXPECT_EQ(s.ads->rewardShows, 1);
  EXPECT_FALSE(s.claim()->IsInteractable());
  EXPECT_FALSE(s.claimX3()->IsInteractable());
  // The reward has to come before the next scene loads, which the screen starts shortly after the
  // press with or without a reward.
  s.w.StepSeconds(0.2);
  s.ads->Reward();
  EXPECT_EQ(balance(), before + 45);
  EXPECT_EQ(collected(), 0);
  ASSERT_TRUE(s.w.StepUntil([&] { return s.loads == 2; }, 60));
  EXPECT_EQ(balance(), before + 45);
}

// No reward comes before the reload, so one share stands. The fake still holds the action from the
// earlier screen, and running it late must not change the balance of the level that follows.
TEST_F(EndScreens, ClaimX3WithoutARewardPaysOnceAndLeavesNothingToPayAgain) {
  s.progress.levelsData->OnWin();
  WinWithCollection();
  const int before = balance();
  test::ScreensWorld::Press(s.claimX3());
  ASSERT_TRUE(s.w.StepUntil([&] { return s.loads == 2; }, 60));
  EXPECT_EQ(balance(), before + 15);
  EXPECT_EQ(collected(), 0);
  s.ads->Reward();  // arrives after the screen is gone
  EXPECT_EQ(balance(), before + 15);
}

// The log lines mark both ends of the wait: WaitAndShowLost1 appears at the failure,
// WaitAndShowLost2 only together with the screen.
TEST_F(EndScreens, LosingShowsTheLostScreenAfterTwoSeconds) {
  s.Begin();
  s.Collect(5, 1);
  s.gameManager->MakeFailed();
  EXPECT_TRUE(s.w.Logged("LevelFailed start show"));
  EXPECT_TRUE(s.w.Logged("WaitAndShowLost1"));
  s.w.StepSeconds(1.9);
  EXPECT_FALSE(s.w.Logged("WaitAndShowLost2"));
  EXPECT_FALSE(s.Active(s.lost));
  s.w.StepSeconds(0.2);
  EXPECT_TRUE(s.w.Logged("WaitAndShowLost2"));
  EXPECT_TRUE(s.Active(s.lost));
  EXPECT_FALSE(s.Active(s.win));
  s.gameManager->MakeCompleted();  // one end per level
  // Longer than the two seconds a win screen needs, so one that was going to open would be up by
  // now.
  s.w.StepSeconds(2.5);
  EXPECT_FALSE(s.Active(s.win));

  test::ScreensWorld::Press(s.lost->_replayButton);
  // One press locks the other button too, so a skip can't slip in between the replay and its
  // reload.
  EXPECT_FALSE(s.lost->_skipLevel->IsInteractable());
  ASSERT_TRUE(s.w.StepUntil([&] { return s.loads == 2; }, 30));
  EXPECT_EQ(s.progress.levelsData->playerLevel(), 1) << "the same level again";
  EXPECT_EQ(collected(), 6) << "a lost level neither pays nor clears";
  EXPECT_EQ(balance(), 0);
}

TEST_F(EndScreens, SkipByVideoAdvancesTheLevelAndReportsItsFinish) {
  s.Begin();
  s.w.StepSeconds(1.5);
  s.gameManager->MakeFailed();
  s.w.StepSeconds(2.1);
  // One more frame after the screen has opened, so that its buttons are wired before the press.
  s.w.runtime->Frame();
  // Drops the events of the start and the failure, so the single level_finish counted below can
  // only come from the skip.
  rt::services::EventMetricsSdk::recorder().Clear();
  test::ScreensWorld::Press(s.lost->_skipLevel);
  ASSERT_EQ(s.ads->rewardShows, 1);
  EXPECT_EQ(s.progress.levelsData->playerLevel(), 1) << "nothing before the reward";
  s.ads->Reward();
  EXPECT_FALSE(input::ControllerInputs::s_EnableInputs);
  EXPECT_EQ(s.progress.levelsData->playerLevel(), 2);
  // The event describes the level that was skipped, so it carries number 1 although the player is
  // already on 2. Its time is 1.5 s of play plus 2.1 s after the failure, 3.6 s, with 0.1 s of
  // room for single frames.
  auto finished = s.Events("level_finish");
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0].find("level_number")->asInt(), 1);
  EXPECT_EQ(finished[0].find("result")->asString(), "win");
  EXPECT_NEAR(finished[0].find("time")->asDouble(), 3.6, 0.1);
  EXPECT_TRUE(s.w.Logged("_time: "));
  EXPECT_TRUE(s.w.Logged(", _levelsData.playerLevel1"));
  EXPECT_FALSE(s.lost->_replayButton->IsInteractable());
  s.ads->Reward();  // a stray second reward skips nothing more
  EXPECT_EQ(s.progress.levelsData->playerLevel(), 2);
  ASSERT_TRUE(s.w.StepUntil([&] { return s.loads == 2; }, 5));
}

TEST_F(EndScreens, SkipWithoutAVideoDoesNothingAndStaysUsable) {
  s.ads->rewardedReady = false;
  s.Begin();
  s.gameManager->MakeFailed();
  s.w.StepSeconds(2.1);
  test::ScreensWorld::Press(s.lost->_skipLevel);
  // Gives a reload that should not happen time to show up in the load counter.
  s.w.StepSeconds(1);
  EXPECT_EQ(s.ads->rewardShows, 0);
  EXPECT_EQ(s.loads, 1);
  EXPECT_EQ(s.progress.levelsData->playerLevel(), 1);
  EXPECT_TRUE(s.lost->_skipLevel->IsInteractable());
}

// The automatic interstitials run only on levels that allow adverts.
TEST(EndScreenAdverts, AutomaticInterstitialsFollowTheLevelsAdvertSwitch) {
  struct Case {
    bool won;
    bool allow;
    int shows;
  };
  // Both ways out are tried with the switch on and off. The win takes level 1 to 2, which offers
  // the plain claim at once, so 2.2 s are enough to press either button.
  for (const Case c :
       {Case{true, false, 0}, Case{true, true, 1}, Case{false, false, 0}, Case{false, true, 1}}) {
    SCOPED_TRACE(std::string(c.won ? "claim" : "replay") + (c.allow ? " allowed" : " barred"));
    test::ScreensWorld world;
    world.Begin();
    // Written after Begin, so the case's value holds from here on, whatever the start of the level
    // left in this static switch.
    LevelsManager::allowADSOnLevel = c.allow;
    if (c.won)
      world.gameManager->MakeCompleted();
    else
      world.gameManager->MakeFailed();
    world.w.StepSeconds(2.2);
    test::ScreensWorld::Press(c.won ? world.claim() : world.lost->_replayButton);
    ASSERT_TRUE(world.w.StepUntil([&] { return world.loads == 2; }, 60));
    EXPECT_EQ(world.ads->interShows, c.shows);
    // Without a show the list of placements is empty and has no first entry to read.
    if (c.shows) {
      EXPECT_EQ(world.ads->interPlacements[0], c.won ? "OnClaim" : "OnFailed");
    }
  }
}

// The two views take turns: zooming in opens one and closes the other, and the cancel button
// reverses both. After the last hit a zoom must no longer open the aiming view.
TEST_F(EndScreens, ZoomingSwitchesViewsAndCancelReturnsToTheNormalView) {
  s.Begin();
  MainGameplayDelegats::InvokeOnZoom(true);
  EXPECT_TRUE(s.Active(s.aim));
  EXPECT_FALSE(s.normal->activeSelf());
  EXPECT_FALSE(s.normal->_tutorials->activeSelf()) << "the hint goes at the first zoom-in";
  s.w.Step();  // the aiming view's first frame wires its buttons
  test::ScreensWorld::Press(s.aim->_cancelButton);
  EXPECT_FALSE(s.Active(s.aim));
  EXPECT_TRUE(s.normal->activeSelf());

  // Once the last enemy is down the views stay as they are.
  EnemyCounter::InvokeOnHitTarget(nullptr);
  EXPECT_FALSE(s.normal->activeSelf());
  MainGameplayDelegats::InvokeOnZoom(true);
  EXPECT_FALSE(s.Active(s.aim));
}

// The button starts locked, and 0.6 s is just past its half second. A press locks it again, and
// the reload comes with the next frame.
TEST_F(EndScreens, NormalViewReplayWaitsHalfASecondThenReloads) {
  s.Begin();
  rt::Button* replay = s.normal->_replayButton;
  EXPECT_FALSE(replay->IsInteractable());
  s.w.StepSeconds(0.6);
  ASSERT_TRUE(replay->IsInteractable());
  test::ScreensWorld::Press(replay);
  EXPECT_FALSE(replay->IsInteractable());
  s.w.Step();
  EXPECT_EQ(s.loads, 2);
}

// The store and the next-skin bar as the screens see them.
struct FakeStore : rt::Component, main::ui::IMarketViewPanel, main::ui::INextSkinProgress {
  // One component plays both roles, so a single object counts the store's openings and the filled
  // progress bars.
  bool affordable = true;
  int shows = 0, completes = 0;
  bool IsAbleToBuyProduct() override { return affordable; }
  void Show() override { ++shows; }
  void CompleteProgress() override { ++completes; }
};

// Level 10 is a multiple of five and opens the store, unless nothing is affordable. Level 7 is
// not, so it stays shut even with something to buy. The wins lead to 11 and 8, neither divisible
// by three, so the plain claim can be pressed at once.
TEST(EndScreenHooks, TheStoreOpensOnEveryFifthLevelWhenSomethingIsAffordable) {
  struct Case {
    int level;
    bool affordable;
    int shows;
  };
  for (const Case c : {Case{10, true, 1}, Case{10, false, 0}, Case{7, true, 0}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    test::ScreensWorld s;
    FakeStore* store = nullptr;
    // Subscribed after the world's own handler, which builds the canvas, because canvas and win
    // must already point at the views of this load. It has to be in place before Begin, or the
    // first frame would find no store.
    s.w.runtime->sceneLoaded.Subscribe([&](const std::string&) {
      store = rt::GameObject::Create("Store")->AddComponent<FakeStore>();
      store->affordable = c.affordable;
      s.canvas->_marketPanel = core::LiveHandle<main::ui::IMarketViewPanel>(store);
      s.win->_nextSkin = core::LiveHandle<main::ui::INextSkinProgress>(store);
    });
    while (s.progress.levelsData->playerLevel() < c.level) s.progress.levelsData->OnWin();
    s.Begin();
    EXPECT_EQ(store->shows, c.shows);
    EXPECT_TRUE(s.firstLevelOnly) << "only level 1 removes the first-level objects";
    s.gameManager->MakeCompleted();
    s.w.StepSeconds(2.1);
    test::ScreensWorld::Press(s.claim());
    EXPECT_EQ(store->completes, 1) << "a claim fills the next-skin bar at once";
  }
}

TEST(EndScreenTitles, BonusLevelsHaveTheirOwnTitles) {
  test::ScreensWorld s;
  // Set before Begin, so that the level is loaded as a bonus level.
  s.recipe.settings.isBonusLevel = true;
  s.Begin();
  EXPECT_EQ(s.title->text(), "BONUS LEVEL");
  s.gameManager->MakeCompleted();
  s.w.StepSeconds(2.1);
  EXPECT_EQ(s.title->text(), "INDEPENDENCY DAY");
}

// The end screens over the release provider and the local ad service, whose unattended
// "user" watches each ad for three seconds of real time.
struct EndScreensOverTheAdService : ::testing::Test {
  using Sdk = rt::services::AdMediationSdk;
  // The same id goes to the provider and to the readiness check in SetUp, so the wait is for the
  // ad that the provider itself loads.
  static constexpr const char* kRewarded = "7b2d5e90f1c34a86";
  // With false no fake provider is made: s.ads stays null and must not be used in these tests.
  test::ScreensWorld s{false};
  std::shared_ptr<apps::vorn::AppLovinADS> provider;

  // The order counts: settings go in before the provider is created, and a video is requested only
  // once the provider is inited. Each test then starts with a rewarded ad ready. ResetApps on both
  // sides keeps static ad state from passing between tests.
  void SetUp() override {
    test::ResetApps();
    Sdk::Settings settings;
    settings.initDelaySeconds = 0;
    settings.loadDelaySeconds = 0;
    settings.revenuePerAd = 0;
    settings.adSeconds = 3;
    Sdk::Configure(settings);
    provider = std::make_shared<apps::vorn::AppLovinADS>(
        "rgsh-secret-key-0123456789",
        apps::vorn::AppLovinADS::AdUnits{"3f9c1a7e52b04d68", "a41e8d03c7f2965b", kRewarded}, false,
        true, true);
    apps::ADSManager::Initialize(provider, true, 45);
    ASSERT_TRUE(s.w.StepUntil([] { return apps::vorn::AppLovinADS::isInited; }, 30));
    apps::ADSManager::LoadRewardedVideo();
    ASSERT_TRUE(s.w.StepUntil([] { return Sdk::IsRewardedAdReady(kRewarded); }, 30));
  }
  void TearDown() override { test::ResetApps(); }
  int balance() const { return s.coins->totalCoins(); }
  // An ad shows and the game under it stands still, its screens out of reach.
  void ExpectPausedUnderTheVideo() {
    // Asks the ad service and the game's own FullScreenAd separately, since both have to agree
    // that an ad is up.
    EXPECT_TRUE(Sdk::isAdShowing());
    EXPECT_TRUE(apps::FullScreenAd::isShowing());
    EXPECT_EQ(rt::Time::timeScale(), 0);
    EXPECT_FALSE(input::ControllerInputs::s_EnableInputs);
  }
};

TEST_F(EndScreensOverTheAdService, AWatchedTripleClaimPaysThreeSharesBeforeTheNextLevel) {
  s.progress.levelsData->OnWin();  // the win makes it level 3, which offers the video
  s.Begin();
  s.Collect(12, 3);
  s.gameManager->MakeCompleted();
  ASSERT_TRUE(s.w.StepUntil([&] { return s.Active(s.win); }, 200));
  s.w.Step();
  const int before = balance();
  test::ScreensWorld::Press(s.claimX3());
  EXPECT_EQ(balance(), before + 15);
  s.w.StepSeconds(2.5);  // well past the screen's own half second
  // The ad runs for 3 s, so 2.5 s after the press it is still on screen.
  ExpectPausedUnderTheVideo();
  // The player sees why the game stands still.
  std::vector<std::string> drawn;
  for (const rt::GUICommand& c : rt::GUI::commands()) drawn.push_back(c.text);
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), "Rewarded video"), drawn.end());
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), "local ad service, placement CoinsX3"),
            drawn.end());
  EXPECT_EQ(s.loads, 1) << "the screen waits for the video to close";
  ASSERT_TRUE(s.w.StepUntil([] { return !Sdk::isAdShowing(); }, 60));
  ASSERT_TRUE(s.w.StepUntil([&] { return s.loads == 2; }, 60));
  // The reward brought the other two shares, 30. The time scale must be back at 1 too, or the next
  // level would stand still.
  EXPECT_EQ(balance(), before + 45);
  EXPECT_EQ(rt::Time::timeScale(), 1);
}

TEST_F(EndScreensOverTheAdService, AClosedTripleClaimVideoPaysOneShareAndGoesOn) {
  // Starts from the settings made in SetUp, so the zero delays and the ad length stay and only the
  // user's action changes.
  Sdk::Settings settings = Sdk::settings();
  settings.unattendedAction = Sdk::UserAction::CloseEarly;
  Sdk::Configure(settings);
  s.progress.levelsData->OnWin();
  s.Begin();
  s.Collect(12, 3);
  s.gameManager->MakeCompleted();
  ASSERT_TRUE(s.w.StepUntil([&] { return s.Active(s.win); }, 200));
  s.w.Step();
  const int before = balance();
  test::ScreensWorld::Press(s.claimX3());
  ASSERT_TRUE(s.w.StepUntil([&] { return s.loads == 2; }, 400));
  EXPECT_EQ(balance(), before + 15);
  EXPECT_EQ(s.coins->collectedCoins() + s.coins->collectedBonus(), 0);
}

TEST_F(EndScreensOverTheAdService, AWatchedSkipVideoSkipsTheLevelEvenWithAReplayPressedUnderIt) {
  s.Begin();
  s.gameManager->MakeFailed();
  ASSERT_TRUE(s.w.StepUntil([&] { return s.Active(s.lost); }, 200));
  s.w.Step();
  test::ScreensWorld::Press(s.lost->_skipLevel);
  // This check after one second and the one after two both fall inside the 3 s video.
  s.w.StepSeconds(1);
  ExpectPausedUnderTheVideo();
  EXPECT_FALSE(s.lost->_replayButton->IsInteractable());
  test::ScreensWorld::Press(s.lost->_replayButton);  // refused while the video runs
  s.w.StepSeconds(1);
  EXPECT_EQ(s.loads, 1);
  ASSERT_TRUE(s.w.StepUntil([&] { return s.loads == 2; }, 120));
  EXPECT_EQ(s.progress.levelsData->playerLevel(), 2) << "level 1 was skipped";
  EXPECT_EQ(rt::Time::timeScale(), 1);
}

TEST_F(EndScreensOverTheAdService, ASkipVideoClosedEarlyLeavesTheLostScreenUsable) {
  Sdk::Settings settings = Sdk::settings();
  settings.unattendedAction = Sdk::UserAction::CloseEarly;
  Sdk::Configure(settings);
  s.Begin();
  s.gameManager->MakeFailed();
  ASSERT_TRUE(s.w.StepUntil([&] { return s.Active(s.lost); }, 200));
  s.w.Step();
  test::ScreensWorld::Press(s.lost->_skipLevel);
  // A video closed early leads to no reload, so the wait watches the ad and not the load counter.
  ASSERT_TRUE(s.w.StepUntil([] { return !apps::FullScreenAd::isShowing(); }, 400));
  s.w.Step();
  EXPECT_EQ(rt::Time::timeScale(), 1);
  EXPECT_TRUE(s.lost->_replayButton->IsInteractable());
  EXPECT_TRUE(s.lost->_skipLevel->IsInteractable());
  EXPECT_EQ(s.progress.levelsData->playerLevel(), 1);
  // The replay brings an interstitial (this level paces none); the reload waits for it.
  test::ScreensWorld::Press(s.lost->_replayButton);
  s.w.StepSeconds(2);
  EXPECT_EQ(Sdk::showingPlacement(), "OnFailed");
  // Used for an interstitial here: the helper checks the pause and the locked input, not the kind
  // of ad.
  ExpectPausedUnderTheVideo();
  EXPECT_EQ(s.loads, 1);
  ASSERT_TRUE(s.w.StepUntil([&] { return s.loads == 2; }, 120));
  EXPECT_EQ(s.progress.levelsData->playerLevel(), 1);
}

}  // namespace
}  // namespace ragshot
