/*
 * Draws the environment scene with its main canvas into an offscreen window and judges the result
 * by sampled pixels. SetUp opens a window of the size under test and adds a render system to the
 * world. A test then loads the level, brings up a screen and calls Shoot, which reads the frame
 * back into the fixture. The colour helpers work on that last picture, so Shoot has to come before
 * them. Colours are compared by which channel leads, not by exact values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/scenes/EnvironmentScene.h"
#include "content/ui/MainCanvasLayout.h"
#include "game/character/Enemy.h"
#include "game/data/AssetDatabase.h"
#include "game/engine/CoinsData.h"
#include "game/level/LevelWorld.h"
#include "game/main/level/EnemyCounter.h"
#include "game/main/level/GameManager.h"
#include "game/main/level/LevelsManager.h"
#include "game/main/level/MainGameplayDelegats.h"
#include "game/main/ui/PanelLost.h"
#include "game/main/ui/PanelWin.h"
#include "game/metagame/GameStatistics.h"
#include "game/metagame/MissionView.h"
#include "game/metagame/MissionsPanel.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Application.h"
#include "runtime/input/Input.h"
#include "runtime/render/RenderSystem.h"
#include "runtime/render/Window.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

// The shipped game's first environment scene drawn offscreen with the main canvas, at the
// window sizes players use. Set RAGSHOT_SHOTS_DIR to keep the pictures.
class MainCanvasShots : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  // Declared before the world, so it is built first and destroyed last.
  test::LevelWorld::Statics statics;
  std::unique_ptr<test::TestWorld> w;
  rt::RenderSystem* rs = nullptr;
  // The picture read by the last Shoot, four bytes per pixel with the top row first. ReadPixels
  // sets the width and height below along with it.
  std::vector<uint8_t> px;
  int width = 0, height = 0;

  void SetUp() override {
    // Has to be set before the window is created, since SDL chooses its video driver when video
    // starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    w = std::make_unique<test::TestWorld>();
    rt::WindowOptions o;
    o.offscreen = true;
    o.width = GetParam().first;
    o.height = GetParam().second;
    auto win = rt::Window::Create(o);
    // Skipping in SetUp keeps the test body from running, so the null render system is not used.
    // TearDown still runs.
    if (!win) GTEST_SKIP() << "no GL context can be created here";
    rt::Input::SetScreenSize(o.width, o.height);
    // The render system takes ownership of the window and the runtime takes ownership of the
    // render system; rs merely points at it.
    rs = w->runtime->AddSystem(std::make_unique<rt::RenderSystem>(std::move(win)),
                               rt::SystemOrder::kRender);
    data::AssetDatabase::Clear();
    content::EnvironmentSceneHooks::Clear();
    content::RegisterAll();
    content::RegisterMainCanvas();
  }
  void TearDown() override {
    content::EnvironmentSceneHooks::Clear();
    data::AssetDatabase::Clear();
  }

  void LoadLevel() {
    w->runtime->LoadSceneNow(content::CurrentEnvironmentScene());
    w->Step(30);
  }
  template <class T>
  static T* Find() {
    auto all = rt::FindObjectsOfType<T>(true);
    return all.empty() ? nullptr : all.front();
  }
  // Steps once so that the picture shows the current state, then reads it back. A saved picture
  // gets the size in its name, such as "win-540x960.png".
  void Shoot(const std::string& name) {
    w->Step();
    ASSERT_TRUE(rs->ReadPixels(px, width, height));
    if (const char* dir = std::getenv("RAGSHOT_SHOTS_DIR")) {
      rs->RequestScreenshot(std::string(dir) + "/" + name + "-" + std::to_string(width) + "x" +
                            std::to_string(height) + ".png");
      // The screenshot is only requested above; this further frame carries the request out before
      // the test changes the screen.
      w->Step();
    }
  }
  // Screen y counts up from the bottom while rows count down from the top, so y is flipped: in a
  // picture 960 high, y 0 is row 959. Clamping keeps a point on or past the edge inside the
  // buffer.
  rt::Color At(rt::Vector2 p) const {
    int x = std::clamp(static_cast<int>(p.x), 0, width - 1);
    int y = std::clamp(height - 1 - static_cast<int>(p.y), 0, height - 1);
    const uint8_t* c = &px[(static_cast<size_t>(y) * width + x) * 4];
    return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f};
  }
  // The colour of a button's face beside its label; the button must lie on screen.
  rt::Color FaceOf(rt::Button* b) {
    // The half pixel allowed on the right and top edges below covers rounding in the layout.
    rt::Rect r = b->GetComponent<rt::RectTransform>()->geometry().ScreenBounds();
    EXPECT_GE(r.x, 0);
    EXPECT_LE(r.xMax(), width + 0.5f);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.yMax(), height + 0.5f);
    // Near the right end of the button, clear of a centred label: a button at x 100 and 200 wide
    // is sampled at x 286.
    return At({r.x + r.width * 0.93f, r.y + r.height * 0.35f});
  }
};

TEST_P(MainCanvasShots, NormalWinAndLostScreensDrawOnScreen) {
  LoadLevel();
  Shoot("normal");
  // A point near the left edge, sampled before a panel opens so that it can be compared with the
  // same point behind the win panel. It uses the size that Shoot has just filled in.
  const rt::Vector2 corner{width * 0.02f, height * 0.35f};
  const rt::Color open = At(corner);
  MainGameplayDelegats::InvokeOnZoom(true);
  Shoot("aim");
  MainGameplayDelegats::InvokeOnZoom(false);

  auto coins = data::AssetDatabase::Get<engine::CoinsData>("CoinsData");
  coins->OnHit(1.2f);
  coins->OnHitDouble(0.6f);
  Find<GameManager>()->MakeCompleted();
  // At 60 frames a second this is a little over two seconds for the panel to come up.
  w->Step(140);
  auto* win = Find<main::ui::PanelWin>();
  ASSERT_TRUE(win->gameObject()->activeInHierarchy());
  Shoot("win");
  rt::Color claim = FaceOf(win->_claim);
  // Channels run from 0 to 1, so a lead of 0.2 is about 51 steps out of 255.
  EXPECT_GT(claim.b, claim.r + 0.2f) << "the claim button is blue";
  const rt::Color dimmed = At(corner);
  // The summed brightness must fall by more than a fifth: from 2.0 it has to drop below 1.6.
  EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 0.8f * (open.r + open.g + open.b))
      << "the scene is dimmed";

  // The first level has been completed, so losing needs a freshly loaded one.
  LoadLevel();
  Find<GameManager>()->MakeFailed();
  w->Step(140);
  auto* lost = Find<main::ui::PanelLost>();
  ASSERT_TRUE(lost->gameObject()->activeInHierarchy());
  Shoot("lost");
  rt::Color skip = FaceOf(lost->_skipLevel);
  EXPECT_GT(skip.g, skip.r + 0.2f) << "the skip button is green";
  rt::Color replay = FaceOf(lost->_replayButton);
  EXPECT_GT(replay.r, replay.b + 0.2f) << "the replay button is orange";
}

TEST_P(MainCanvasShots, MissionsAndMultiHitDrawOnScreen) {
  auto stats = data::AssetDatabase::Get<metagame::GameStatistics>("GameStatistics");
  // The counters are raised before the level loads, because the missions panel decides at scene
  // start whether there is a claim to stay for.
  stats->AddValue(0, 12);
  stats->AddValue(5, 3);
  LoadLevel();
  auto* missions = Find<metagame::MissionsPanel>();
  ASSERT_TRUE(missions->isInited());
  missions->Show();
  w->Step(2);
  Shoot("missions");
  rt::Color claim = FaceOf(missions->missionViews()[0]->_claim);
  EXPECT_GT(claim.g, claim.r + 0.2f) << "the claim button is green";
  missions->Hide();

  auto enemies =
      main::level::LevelsManager::gameLevel.level->GetComponentsInChildren<character::Enemy>(true);
  ASSERT_GE(enemies.size(), 2u);
  // One shot is announced and then a hit on each enemy with no frame in between, so the counter
  // sees several hits for a single shot.
  MainGameplayDelegats::InvokeShoot();
  for (auto* e : enemies) EnemyCounter::onHitTarget().Invoke(e);
  w->Step(20);
  Shoot("multihit");
}

// A portrait, a taller portrait and a landscape window. Each of the two tests runs once per size.
INSTANTIATE_TEST_SUITE_P(WindowSizes, MainCanvasShots,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(720, 1560),
                                           std::make_pair(1280, 720)));

}  // namespace
}  // namespace ragshot
