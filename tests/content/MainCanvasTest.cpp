/*
 * Checks the main canvas in a loaded environment scene: how it connects to the level and input,
 * when the missions button and screen appear, and how a claim is paid out. The tests set counters
 * and player level first and load the scene afterwards, because the missions panel looks for
 * claims at scene start. They then find objects by type or path and press buttons by invoking
 * their click events. The expected numbers come from the missions list written by MainCanvasWorld.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/MainCanvasWorld.h"
#include "content/scenes/CameraRig.h"
#include "content/scenes/LevelStarter.h"
#include "game/engine/CoinsData.h"
#include "game/input/InputSystem.h"
#include "game/main/level/LevelsManager.h"
#include "game/main/ui/SupperHit.h"
#include "game/main/ui/ZoomInPanel.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/GraphicRaycaster.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace ragshot {
namespace {

using main::level::LevelsManager;
using metagame::MissionsPanel;
using metagame::MissionView;
using test::MainCanvasWorld;

struct MainCanvas : ::testing::Test {
  MainCanvasWorld m;
  MissionsPanel* panel() const { return MainCanvasWorld::Find<MissionsPanel>(); }
  // Looks a row up by mission id and not by position, since rows change places when claims come
  // and go. Returns null when no row shows that mission.
  MissionView* Row(int missionId) const {
    for (MissionView* v : panel()->missionViews())
      if (v && v->mission() && v->mission()->id() == missionId) return v;
    return nullptr;
  }
};

TEST_F(MainCanvas, HangsOnTheEnvironmentSceneAndStartsTheLevel) {
  m.Load();
  auto* canvas = MainCanvasWorld::Find<main::ui::MainCanvasManager>();
  ASSERT_NE(canvas, nullptr);
  // No LevelStarter is in the scene, yet the game is playing, so the level was started without
  // one.
  EXPECT_EQ(MainCanvasWorld::Find<content::LevelStarter>(), nullptr);
  EXPECT_TRUE(GameManager::isPlaying());
  auto* input = MainCanvasWorld::Find<input::InputSystem>();
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->_mainGraphicRaycaster, canvas->GetComponent<rt::GraphicRaycaster>());
  // The level got the aim mark, and the mark sits in the aiming view.
  rt::Image* aim = LevelsManager::gameLevel.level->sceneContainer.targetImage;
  ASSERT_NE(aim, nullptr);
  EXPECT_EQ(aim->transform()->parent()->GetComponent<main::ui::ZoomInPanel>(),
            MainCanvasWorld::Find<main::ui::ZoomInPanel>());
  EXPECT_EQ(canvas->_textLevel->text(), "LEVEL 1");
  // The multi-hit counter counts into the missions its names pick out of the list.
  auto* superHit = MainCanvasWorld::Find<main::ui::SupperHit>();
  ASSERT_NE(superHit, nullptr);
  ASSERT_TRUE(superHit->_superHitMission && superHit->_x4Mission);
  // Ids are positions in the world's list, where SuperHitMission is at 2 and X4Mission at 4.
  EXPECT_EQ(superHit->_superHitMission->id(), 2);
  EXPECT_EQ(superHit->_x4Mission->id(), 4);
  EXPECT_NE(dynamic_cast<metagame::SuperHitMission*>(superHit->_x4Mission.get()), nullptr);
}

TEST_F(MainCanvas, TakesTheAimMarkOverFromTheCameraRig) {
  // The world's constructor has already registered the main canvas. Clearing lets the camera rig
  // register ahead of it, which is the order under test.
  content::EnvironmentSceneHooks::Clear();
  content::RegisterCameraRig();  // hangs a stand-in aim mark when it runs first
  content::RegisterMainCanvas();
  m.Load();
  m.world.w.Step();
  EXPECT_EQ(rt::GameObject::Find("AimCanvas"), nullptr);
  rt::Image* aim = LevelsManager::gameLevel.level->sceneContainer.targetImage;
  ASSERT_NE(aim, nullptr);
  EXPECT_NE(aim->transform()->parent()->GetComponent<main::ui::ZoomInPanel>(), nullptr);
}

TEST_F(MainCanvas, NoClaimAtSceneStartRemovesTheMissionsButton) {
  m.statistics()->AddValue(0, 9);  // one short of the target
  m.Load();
  m.world.w.Step();
  // The panel is inactive by now but still found, because Find also looks at inactive objects.
  ASSERT_NE(panel(), nullptr);
  EXPECT_FALSE(panel()->isInited());
  EXPECT_FALSE(panel()->gameObject()->activeSelf());
  EXPECT_EQ(MainCanvasWorld::Named("ZoomOutPanel/Contents/MissionsButton"), nullptr);
  // Reaching the target later in the same scene brings nothing back.
  m.statistics()->AddValue(0, 5);
  EXPECT_FALSE(panel()->isHasClaim());
}

// The screen opens by itself at level 7 with a claim waiting. At level 8 the same claim brings
// just the button, and without a claim there is neither.
TEST_F(MainCanvas, AtLevelSevenAWaitingClaimOpensTheMissionsScreen) {
  struct Case {
    int level;
    bool claim;
    bool opens;
  };
  // The cases share one world, and ReachLevel can only move progress forward, so their levels must
  // not go down from one case to the next.
  for (const Case c : {Case{7, true, true}, Case{7, false, false}, Case{8, true, false}}) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.claim ? " with a claim" : ""));
    for (int id = 0; id < 7; ++id) m.statistics()->MinusValue(id, 0);
    // Ten is the target of mission 1's first task, so this makes exactly one claim.
    if (c.claim) m.statistics()->AddValue(1, 10);
    m.ReachLevel(c.level);
    m.Load();
    rt::GameObject* window = MainCanvasWorld::Named("Missions/MissionsWindow");
    // A window that no longer exists counts as closed.
    EXPECT_EQ(window != nullptr && window->activeInHierarchy(), c.opens);
    EXPECT_EQ(MainCanvasWorld::Named("ZoomOutPanel/Contents/MissionsButton") != nullptr, c.claim);
  }
}

TEST_F(MainCanvas, MissionRowsShowProgressAndClaimResetsTheCounter) {
  // Mission 0 is past its target of 10, mission 3 is short of it, and mission 6 has no task left
  // to claim.
  m.statistics()->AddValue(0, 12);
  m.statistics()->AddValue(3, 4);
  m.statistics()->AddValue(6, 10);
  m.Load();
  ASSERT_TRUE(panel()->isHasClaim());
  MissionView* row = Row(0);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->isHasClaims());
  // The shown progress stops at the target: the counter holds 12 but the row reads 10/10.
  EXPECT_EQ(row->_amountText->text(), "10/10");
  EXPECT_EQ(row->_levelText->text(), "Level 1");
  EXPECT_EQ(row->_titleText->text(), "Hit 10");
  EXPECT_EQ(row->_claimText->text(), "40");
  EXPECT_TRUE(row->_claim->gameObject()->activeSelf());
  EXPECT_EQ(row->transform()->GetSiblingIndex(), 0) << "claimable rows come first";
  EXPECT_EQ(Row(3)->_amountText->text(), "4/10");
  EXPECT_FALSE(Row(3)->_claim->gameObject()->activeSelf());
  EXPECT_FALSE(Row(6)->gameObject()->activeSelf()) << "a finished mission is hidden";
  EXPECT_FALSE(Row(6)->isHasClaims());

  const int coins = m.missions()->coinsData()->totalCoins();
  panel()->Show();
  m.world.w.Step();  // the rows' first frame wires their buttons
  row->_claim->onClick.Invoke();
  EXPECT_EQ(m.statistics()->GetValue(0), 0) << "progress beyond the target is lost";
  // The first task pays 40. The mission then moves on to its second task, whose target is 20, so
  // the row reads 0/20 at level 2.
  EXPECT_EQ(m.missions()->coinsData()->totalCoins(), coins + 40);
  EXPECT_EQ(m.missions()->GetCurrentIDTask(0), 1);
  EXPECT_FALSE(row->isHasClaims());
  EXPECT_EQ(row->_amountText->text(), "0/20");
  EXPECT_EQ(row->_levelText->text(), "Level 2");
  // With its claim gone the row drops from first place to last.
  EXPECT_EQ(row->transform()->GetSiblingIndex(), row->transform()->parent()->childCount() - 1);
  EXPECT_FALSE(panel()->isHasClaim());

  // Closing the screen with nothing left to claim removes it for the scene.
  panel()->_exitButton->onClick.Invoke();
  EXPECT_FALSE(panel()->gameObject()->activeSelf());
  m.world.w.Step();
  EXPECT_EQ(MainCanvasWorld::Named("ZoomOutPanel/Contents/MissionsButton"), nullptr);
}

TEST_F(MainCanvas, AFinishedMissionAtItsTargetIsNoClaim) {
  // Far beyond the mission's single amount of 10. The refused claim must leave both the coins and
  // this counter as they were.
  m.statistics()->AddValue(6, 50);
  EXPECT_FALSE(m.missions()->MissionHasClaims(6));
  const int coins = m.missions()->coinsData()->totalCoins();
  EXPECT_FALSE(m.missions()->GetMission(6)->MakeClaim());
  EXPECT_EQ(m.missions()->coinsData()->totalCoins(), coins);
  EXPECT_EQ(m.statistics()->GetValue(6), 50);
  m.Load();
  EXPECT_FALSE(panel()->isInited());
}

}  // namespace
}  // namespace ragshot
