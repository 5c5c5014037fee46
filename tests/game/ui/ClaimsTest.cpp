/*
 * Checks the offers a player meets at level start: due poses and skins, shapes on bomb levels, the
 * holiday skin and the key prize boxes. A test first sets level, level type, flags and keys on a
 * ClaimsWorld, then calls Start, which builds the panels and runs two frames; the panel pointers
 * are null until then. After that it presses buttons, ends fake videos with Reward, and reads
 * product states, coins and flags. KeyPrize extends the Claims fixture with helpers for opening
 * boxes.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/input/ControllerInputs.h"
#include "game/main/level/GameManager.h"
#include "game/main/ui/OfferInputBlocker.h"
#include "game/ui/ClaimsWorld.h"
#include "runtime/core/Exceptions.h"

namespace ragshot {
namespace {

using engine::store::ProductStatue;

struct Claims : ::testing::Test {
  test::ClaimsWorld c;
  // Both rewards due, as after a win that filled the skin bar on a claim level.
  void BothDue(int level) {
    // Must come first, because AtLevel ends by removing the claim and would wipe one given
    // earlier.
    c.AtLevel(level);
    c.progress.gameData->GiveClaimImmediately();
    c.progress.gameData->GiveRewardedImmediately();
    // 1 is the whole bar, so the skin is due without playing the wins that would fill it.
    c.skins->AddProgressToNextSkin(1);
  }
  int skinTarget() { return c.skins->GetNextClaimProduct()->id(); }
};

// Nothing is pressed between Start and the checks, so both grants have to come from the opening
// itself.
TEST_F(Claims, AtLevelTwelveTheDuePoseAndSkinAreHandedOverWithoutAPanel) {
  BothDue(12);
  // Read before Start, as the skin is handed over during Start and is then no longer the next one
  // to claim.
  const int target = skinTarget();
  c.Start();
  EXPECT_FALSE(c.Shown(c.claim));
  EXPECT_FALSE(c.Shown(c.skin));
  EXPECT_TRUE(c.placements->GetPacementInfo(1)->isExist) << "the next pose is found";
  EXPECT_EQ(metagame::PlacementSettings::placementSelected()->id, 1);
  EXPECT_FALSE(c.progress.gameData->hasClaim());
  EXPECT_EQ(c.State(*c.skins, target), ProductStatue::Selected);
  EXPECT_FALSE(c.progress.gameData->hasRewarded());
  EXPECT_EQ(c.skins->percentToNextSkin(), 0);
  EXPECT_TRUE(c.w.Logged("m_Claim: ClaimsManager.Claim(Claim)"));
}

// At this level the player decides. The test answers the two panels one after the other and checks
// that settling the pose leaves the skin offer to its own button.
TEST_F(Claims, AtLevelThirtyBothPanelsWaitForThePlayer) {
  BothDue(30);
  const int target = skinTarget();
  c.Start();
  ASSERT_TRUE(c.Shown(c.claim));
  ASSERT_TRUE(c.Shown(c.skin));
  EXPECT_EQ(c.claim->m_Image->sprite(), c.placements->GetPacementInfo(1)->sprite);
  EXPECT_FALSE(c.placements->GetPacementInfo(1)->isExist);
  EXPECT_TRUE(c.progress.gameData->hasClaim()) << "nothing is taken before the player taps";
  EXPECT_TRUE(c.Shown(c.skin->_rewardedButton));
  EXPECT_TRUE(c.Shown(c.skin->_cancelButton));
  EXPECT_FALSE(c.Shown(c.skin->_freeRewardedButton));

  c.Press(c.claim->_claimButton);
  // The second tap finds the panel closed, and Press ignores a hidden button. Had the first tap
  // left the panel open, pose 2 could be taken as well, which the check below would catch.
  c.Press(c.claim->_claimButton);
  EXPECT_FALSE(c.Shown(c.claim));
  EXPECT_TRUE(c.placements->GetPacementInfo(1)->isExist);
  EXPECT_FALSE(c.placements->GetPacementInfo(2)->isExist) << "one pose per claim";
  EXPECT_FALSE(c.progress.gameData->hasClaim());

  c.Press(c.skin->_cancelButton);
  EXPECT_FALSE(c.Shown(c.skin));
  EXPECT_FALSE(c.progress.gameData->hasRewarded());
  // Declining empties the bar just as accepting does; the difference is in the product's state.
  EXPECT_EQ(c.skins->percentToNextSkin(), 0);
  EXPECT_EQ(c.State(*c.skins, target), ProductStatue::ForBuy) << "declined: still for sale";
}

TEST_F(Claims, AtLevelThirtyAWatchedVideoGivesTheSkin) {
  BothDue(30);
  const int target = skinTarget();
  c.Start();
  c.Press(c.skin->_rewardedButton);
  // Stops the test here if no video was started, since Reward below would then have nothing to
  // finish.
  ASSERT_EQ(c.ads->rewardShows, 1);
  EXPECT_TRUE(c.Shown(c.skin)) << "the reward comes when the video ends";
  c.ads->Reward();
  EXPECT_EQ(c.State(*c.skins, target), ProductStatue::Selected);
  EXPECT_FALSE(c.Shown(c.skin));
  EXPECT_FALSE(c.progress.gameData->hasRewarded());
}

// Nothing is pressed, so both flags must outlive the open panels; they are cleared by an answer
// and not by being shown.
TEST_F(Claims, AnOfferThatIsNeverAnsweredComesBackNextLevel) {
  BothDue(30);
  c.Start();
  EXPECT_TRUE(c.progress.gameData->hasRewarded());
  EXPECT_TRUE(c.progress.gameData->hasClaim());
}

TEST_F(Claims, TheOfferSoundSwitchesTheSoundOffForSevenTenthsOfASecond) {
  BothDue(30);
  std::vector<bool> switched;
  // Subscribed before Start, because the switch-off happens in the frames that Start runs.
  c.sound->onSwitch().Subscribe([&](bool on) { switched.push_back(on); });
  c.Start();
  EXPECT_FALSE(c.sound->isEnable());
  EXPECT_EQ(switched, (std::vector<bool>{false})) << "one hush for both offers of the frame";
  c.w.StepSeconds(0.6);
  EXPECT_FALSE(c.sound->isEnable());
  // The two steps bracket the hush: 0.6 s falls short of 0.7 s, and 0.6 + 0.15 = 0.75 s lies past
  // it.
  c.w.StepSeconds(0.15);
  EXPECT_TRUE(c.sound->isEnable());
  EXPECT_EQ(switched, (std::vector<bool>{false, true}));
}

TEST_F(Claims, WithTheSoundOffOffersAreSilentAndItStaysOff) {
  BothDue(30);
  c.sound->SetEnable(false);
  c.Start();
  // One second outlasts the 0.7 s hush, so a wrong switch back on at its end would show here.
  c.w.StepSeconds(1);
  EXPECT_FALSE(c.sound->isEnable());
}

TEST_F(Claims, LeavingTheSceneDuringTheHushGivesTheSoundBack) {
  BothDue(30);
  c.Start();
  ASSERT_FALSE(c.sound->isEnable());
  rt::Destroy(c.manager->gameObject());
  c.w.Step();
  EXPECT_TRUE(c.sound->isEnable()) << "the saved switch must not stay off";
  // A new SenserInfo with the same id 0 as the world's own, so this looks at the stored value and
  // not just at the object the manager used.
  EXPECT_TRUE(engine::SenserInfo(0).isEnable());
}

// With all poses owned there is nothing to hand over. The panel stays shut, and the claim is kept,
// not used up.
TEST_F(Claims, NoPoseLeftMeansNoClaimPanel) {
  c.placements->Unlock();
  c.placements->Awake();
  c.AtLevel(30);
  c.progress.gameData->GiveClaimImmediately();
  c.Start();
  EXPECT_FALSE(c.Shown(c.claim));
  EXPECT_TRUE(c.progress.gameData->hasClaim());
}

// --- Rewarded skins and shapes --------------------------------------------------------------

TEST_F(Claims, AtLevelTenADueSkinIsOwnedAndSelectedAtOnce) {
  c.AtLevel(10);
  c.progress.gameData->GiveRewardedImmediately();
  c.skins->AddProgressToNextSkin(1);
  const int target = skinTarget();
  c.Start();
  EXPECT_FALSE(c.Shown(c.skin));
  EXPECT_EQ(c.State(*c.skins, target), ProductStatue::Selected);
  EXPECT_EQ(c.skins->percentToNextSkin(), 0);
  EXPECT_FALSE(c.progress.gameData->hasRewarded());
}

TEST_F(Claims, OnBombLevelsTheShapePanelOffersTheNextShape) {
  c.AtLevel(30);
  c.BombLevel();
  c.Start();
  EXPECT_FALSE(c.Shown(c.skin));
  ASSERT_TRUE(c.Shown(c.shape));
  // Shape 0 is not on offer because the default setup asks the store to provide its first product.
  EXPECT_EQ(c.shape->product()->id(), 1) << "the lowest shape for sale";
  EXPECT_TRUE(c.Shown(c.shape->_rewardedButton));
  EXPECT_TRUE(c.Shown(c.shape->_cancelButton));
  c.Press(c.shape->_rewardedButton);
  c.ads->Reward();
  EXPECT_EQ(c.State(*c.shapes, 1), ProductStatue::Selected);
}

// Skin and shape panels share one reward flag but not the bar. The bomb level picks the shape,
// whose grant clears the flag, while the skin's bar is left at 1 for a later level.
TEST_F(Claims, AtLevelTwelveOnABombLevelTheDueSkinWaitsAndTheShapeIsGranted) {
  c.AtLevel(12);
  c.BombLevel();
  c.progress.gameData->GiveRewardedImmediately();
  c.skins->AddProgressToNextSkin(1);
  c.Start();
  EXPECT_FALSE(c.Shown(c.skin));
  EXPECT_FALSE(c.Shown(c.shape));
  EXPECT_EQ(c.State(*c.shapes, 1), ProductStatue::Selected);
  EXPECT_FALSE(c.progress.gameData->hasRewarded()) << "cleared by the shape's grant";
  EXPECT_EQ(c.skins->percentToNextSkin(), 1) << "the skin bar stays full";
}

// Shows the middle step between the levels: at 12 the shape is granted outright, at 20 it takes a
// tap on the free button, and at 30 it costs a video.
TEST_F(Claims, UpToLevelTwentyFiveAShapeIsFreeForATap) {
  c.AtLevel(20);
  c.BombLevel();
  c.Start();
  ASSERT_TRUE(c.Shown(c.shape));
  EXPECT_TRUE(c.Shown(c.shape->_freeRewardedButton));
  EXPECT_FALSE(c.Shown(c.shape->_rewardedButton));
  c.Press(c.shape->_freeRewardedButton);
  EXPECT_EQ(c.State(*c.shapes, 1), ProductStatue::Selected);
  EXPECT_FALSE(c.Shown(c.shape));
  EXPECT_EQ(c.ads->rewardShows, 0);
}

// --- Independence day -----------------------------------------------------------------------

TEST_F(Claims, TheHolidaySkinIsOfferedAtExactlyThreeBonusWins) {
  c.Start();
  // The order matters: 4 comes before 3 to show that passing the number is not enough, and ending
  // on 3 leaves the saved count valid, so the bomb level alone explains the refusal below.
  for (int wins : {0, 2, 4, 3}) {
    SCOPED_TRACE(wins);
    rt::PlayerPrefs::SetInt("BonusLevelCompleted", wins);
    EXPECT_EQ(c.holiday->AllowShow(), wins == 3);
  }
  c.BombLevel();
  EXPECT_FALSE(c.holiday->AllowShow()) << "a skin waits for an ordinary level";
}

TEST_F(Claims, TheHolidaySkinIsTakenForATapAndOnlyOnce) {
  rt::PlayerPrefs::SetInt("BonusLevelCompleted", 3);
  c.AtLevel(8);
  c.Start();
  ASSERT_TRUE(c.Shown(c.holiday));
  c.Press(c.holiday->_rewardedButton);
  EXPECT_FALSE(c.Shown(c.holiday));
  EXPECT_EQ(c.State(*c.skins, 3), ProductStatue::Selected);
  EXPECT_EQ(rt::PlayerPrefs::GetInt("IsIndependencyRewarded", 0), 1);
  // The count of bonus wins is still 3 here, so it is the saved reward mark that blocks a second
  // offer.
  EXPECT_FALSE(c.holiday->AllowShow());
  EXPECT_EQ(c.ads->rewardShows, 0) << "no video is asked for";
}

// --- Key prizes -----------------------------------------------------------------------------

struct KeyPrize : Claims {
  void Open() {
    c.progress.gameData->SetKeys(3);
    c.Start();
    ASSERT_TRUE(c.Shown(c.prize));
  }
  // Clicks the first closed box and returns the coins it brought. 0 means the box was refused or
  // held a product, and -1 means no closed box was left. The click is invoked directly, without
  // the checks Press makes for a visible, interactable button.
  int OpenNext() {
    const int before = c.coins->totalCoins();
    for (auto* box : c.prize->boxPrizeItems())
      if (box->statue == main::ui::BoxStatue::Close) {
        box->_openButton->onClick.Invoke();
        return c.coins->totalCoins() - before;
      }
    return -1;
  }
  void Video() {
    c.Press(c.prize->_rewardKeys);
    c.ads->Reward();
  }
};

// Two keys neither open the screen at Start nor allow a direct Show, which throws. With three,
// Show takes them from the save at once; the panel then counts what is left to spend by itself,
// through keysExist.
TEST_F(KeyPrize, ThreeKeysOpenTheScreenOnceAndAreSpentAtOnce) {
  c.progress.gameData->SetKeys(2);
  c.Start();
  EXPECT_FALSE(c.Shown(c.prize));
  EXPECT_THROW(c.prize->Show(), rt::InvalidOperationException);
  c.progress.gameData->SetKeys(3);
  c.prize->Show();
  EXPECT_EQ(c.progress.gameData->totalKeys(), 0);
  EXPECT_EQ(c.prize->boxPrizeItems().size(), 9u);
  EXPECT_FALSE(c.Shown(c.prize->_closePanel)) << "hidden until the keys are spent";
  EXPECT_FALSE(c.Shown(c.prize->_rewardKeys));
}

TEST_F(KeyPrize, WithoutVideosThreeBoxesOfCoinsThenOnlyClosing) {
  Open();
  int total = 0;
  for (int i = 0; i < 3; ++i) {
    const int got = OpenNext();
    EXPECT_GE(got, 50);
    EXPECT_LE(got, 79);
    total += got;
  }
  // The sum follows from the range of a single box: 3 × 50 = 150 and 3 × 79 = 237.
  EXPECT_GE(total, 150);
  EXPECT_LE(total, 237);
  EXPECT_FALSE(c.prize->_keys[0]->isOn());
  // The result is 0 and not -1 because six boxes are still closed; the click is made but opens
  // nothing.
  EXPECT_EQ(OpenNext(), 0) << "no key left: refused";
  EXPECT_EQ(c.prize->keysBought(), 3);
  EXPECT_TRUE(c.Shown(c.prize->_closePanel));
  EXPECT_TRUE(c.Shown(c.prize->_rewardKeys));
  c.ads->rewardedReady = false;
  c.Press(c.prize->_closePanel);
  EXPECT_FALSE(c.Shown(c.prize));
}

// The saved keys open boxes 1 to 3, and a video is watched whenever none are left, before boxes 4
// and 7. The best prize thus falls in the last batch. A plain TEST is used because each seed needs
// a world with fresh saves.
TEST(KeyPrizeBatches, BothVideoBatchesWinTheBestPrizeAtBoxSevenOrEight) {
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    test::ClaimsWorld world;
    // Seeded before Start, so the panel's random choices made on opening are repeatable for the
    // seed.
    rt::Random::InitState(seed);
    world.progress.gameData->SetKeys(3);
    world.Start();
    main::ui::KeyPrizePanel* p = world.prize;
    ASSERT_NE(p->bestPrize(), nullptr);
    const int best = p->bestPrize()->id();
    EXPECT_NE(best, world.skins->GetIDSelectedProduct());
    int wonAt = 0;
    for (int box = 1; box <= 9; ++box) {
      if (p->keysExist() == 0) {
        world.Press(p->_rewardKeys);
        world.ads->Reward();
      }
      const int before = world.coins->totalCoins();
      p->boxPrizeItems()[static_cast<size_t>(box - 1)]->_openButton->onClick.Invoke();
      const int got = world.coins->totalCoins() - before;
      // Coin boxes pay at least 50, so no gain marks the box that held the product. Checking wonAt
      // before setting it proves that this happens once at most.
      if (got == 0) {
        EXPECT_EQ(wonAt, 0);
        wonAt = box;
      } else {
        EXPECT_GE(got, 50);
        EXPECT_LE(got, 79);
      }
    }
    EXPECT_TRUE(wonAt == 7 || wonAt == 8) << wonAt;
    EXPECT_EQ(world.State(*world.skins, best), ProductStatue::Selected);
    EXPECT_FALSE(world.Shown(p->_rewardKeys)) << "no more videos after the ninth box";
  }
}

// Owning all skins and shapes leaves no product to win, so bestPrize is null and one box pays a
// large sum instead. Both stores must be unlocked before Start, where the panel makes its choice.
TEST_F(KeyPrize, WithNothingLeftToWinTheBestPrizeIsFiveHundredToNineHundredNinetyNineCoins) {
  c.skins->Unlock();
  c.skins->Awake();
  c.shapes->Unlock();
  c.shapes->Awake();
  Open();
  ASSERT_EQ(c.prize->bestPrize(), nullptr);
  const int best = c.prize->amountBestPrize();
  EXPECT_GE(best, 500);
  EXPECT_LE(best, 999);
  EXPECT_EQ(c.prize->_bestItemAmout->text(), std::to_string(best)) << "shown from the start";
  int total = 0;
  for (int box = 1; box <= 9; ++box) {
    if (c.prize->keysExist() == 0) Video();
    total += OpenNext();
  }
  // A loose range around the announced prize: six ordinary boxes at the minimum give 300 + best,
  // and all eight at the maximum give 632 + best.
  EXPECT_GE(total, 6 * 50 + best);
  EXPECT_LE(total, 8 * 79 + best);
}

TEST_F(KeyPrize, ABestPrizePricedInVideosIsOwnedAndSelected) {
  // Only product 7 is left and it costs three videos.
  test::StoreSetup setup;
  setup.slot = 5;
  setup.videos = {{7, 3}};
  // Replaced before Start, which hands c.skins to the panels; a later swap would leave them on the
  // old store. Slot 5 keeps it apart from the stores the world built in slots 0 and 1.
  c.skins = test::MakeStore(c.coins, setup);
  // Product 0 is provided by the setup and 1 to 6 are given here, which leaves 7. The shapes are
  // unlocked too, so that no shape can be picked instead.
  for (int id = 1; id < 7; ++id) c.skins->RewardProduct(id);
  c.container->m_SkinsStore.stores = {c.skins};
  c.shapes->Unlock();
  c.shapes->Awake();
  rt::Random::InitState(3);
  c.progress.gameData->SetKeys(3);
  c.Start();
  ASSERT_NE(c.prize->bestPrize(), nullptr);
  ASSERT_EQ(c.prize->bestPrize()->id(), 7);
  // Stops as soon as the prize is won, since the box that holds it depends on the random draw.
  for (int box = 1; box <= 9 && !c.prize->bestPrizeGot(); ++box) {
    if (c.prize->keysExist() == 0) Video();
    OpenNext();
  }
  EXPECT_EQ(c.State(*c.skins, 7), ProductStatue::Selected);
  EXPECT_FALSE(c.skins->ProductWithADS(7));
}

}  // namespace
}  // namespace ragshot

namespace ragshot {
namespace {

// The blocker watches a list of offers and must keep input off until the last one closes. A step
// follows each press, because the blocker reacts in a frame and not to the press itself.
TEST_F(Claims, NoShotGoesOffBehindAnOpenOffer) {
  BothDue(30);
  input::ControllerInputs::s_EnableInputs = true;  // the level has started
  c.w.runtime->BeginBuild();
  auto* blocker = rt::GameObject::Create("Blocker")->AddComponent<main::ui::OfferInputBlocker>();
  c.w.runtime->EndBuild();
  c.Start();
  // Filled in after Start, as the panels do not exist before it.
  blocker->_offers = {c.claim, c.skin};
  c.w.Step();
  EXPECT_FALSE(input::ControllerInputs::s_EnableInputs);
  c.Press(c.claim->_claimButton);
  c.w.Step();
  EXPECT_FALSE(input::ControllerInputs::s_EnableInputs) << "the skin offer is still open";
  c.Press(c.skin->_cancelButton);
  c.w.Step();
  EXPECT_TRUE(input::ControllerInputs::s_EnableInputs);
  // The flag is static and outlives the fixture, so it is put back for the tests that follow.
  input::ControllerInputs::s_EnableInputs = false;
}

}  // namespace
}  // namespace ragshot
