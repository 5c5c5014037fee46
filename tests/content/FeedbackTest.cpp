/*
 * Plays a small level through the pointer with the shipped screens and checks what the player is
 * shown. Start writes a one-level game, loads it and counts shots through the onShoot delegate;
 * BeginAim presses and drags until the aim view is open, MoveTo steers from there, and a release
 * fires or cancels depending on where it happens. Because onShoot is shared and outlives a test, a
 * test that calls Start again must call TearDown first. The checks read the screens' own
 * components, found by type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/AutoplayWorld.h"
#include "game/character/Enemy.h"
#include "game/character/EnemyInteraction.h"
#include "game/character/MainCharacter.h"
#include "game/character/MainCharacterHealth.h"
#include "game/main/level/GameManager.h"
#include "game/main/level/Level.h"
#include "game/main/level/LevelFailedTrigger.h"
#include "game/main/level/LevelsData.h"
#include "game/main/level/LevelsManager.h"
#include "game/main/level/MainGameplayDelegats.h"
#include "game/main/ui/DragHint.h"
#include "game/main/ui/FigureMarkers.h"
#include "game/main/ui/MainCanvasManager.h"
#include "game/main/ui/PanelLost.h"
#include "game/main/ui/PlayerHealthBar.h"
#include "game/main/ui/ZoomInPanel.h"
#include "runtime/app/Runtime.h"
#include "runtime/input/Input.h"
#include "runtime/physics/Collider.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"

namespace ragshot {
namespace {

using main::level::LevelsManager;
using main::ui::ZoomInPanel;

// Returns the first object of the type, or null. Passing true includes inactive ones, which the
// tests need to reach panels and hints that are hidden at the time.
template <class T>
T* Find() {
  auto all = rt::FindObjectsOfType<T>(true);
  return all.empty() ? nullptr : all.front();
}

// The shipped screens over a level with one figure under the aim mark at rest (a bad guy or a
// hostage; the aim view looks over the player's right shoulder) and a bad guy to the side,
// played through the pointer.
struct Feedback : ::testing::Test {
  test::ContentWorld world;
  int shots = 0;
  int shotSubscription = 0;

  // The first argument is the prefab of the figure in front. The second is pasted right after the
  // last object of the list, so it has to begin with a comma.
  void Start(const std::string& ahead = "Enemy", const std::string& extra = "") {
    rt::Input::SetScreenSize(540, 960);
    world.WriteGameData({"city"});
    world.Write("levels/city/01.json", "{" + test::LevelSettings() + R"(, "objects": [
        {"id": "ground", "prefab": "Ground", "position": [0, -0.5, 10],
         "overrides": {"size": [20, 1, 40]}},
        {"id": "player", "prefab": "Player", "position": [0, 1.3, 0]},
        {"id": "ahead", "prefab": ")" + ahead +
                                           R"(", "position": [0.65, 0, 12],
         "rotation": [0, 180, 0]},
        {"id": "side", "prefab": "Enemy", "position": [4, 0, 14], "rotation": [0, 180, 0]})" +
                                           extra + R"(],
        "level": {"mainCharacter": "player", "player": "player", "playerHealth": "player"}})");
    ASSERT_TRUE(test::RegisterPlayableGame());
    world.w.runtime->LoadSceneNow(content::CurrentEnvironmentScene());
    world.w.Step(30);
    shotSubscription = MainGameplayDelegats::onShoot.Subscribe([this] { ++shots; });
  }
  // The subscribed lambda holds this fixture, so leaving it in the delegate would let a later shot
  // call into a destroyed test. The test framework runs this once more after tests that call it
  // themselves, so unsubscribing the same id twice must be harmless.
  void TearDown() override { MainGameplayDelegats::onShoot.Unsubscribe(shotSubscription); }

  MainCharacter* player() const { return LevelsManager::gameLevel.level->_mainCharacter; }
  ZoomInPanel* aimView() const { return Find<ZoomInPanel>(); }
  // Corners 0 and 2 lie diagonally opposite, so their mean is the centre. It is handed to the
  // pointer as it is, which requires the canvas corners to be in screen pixels.
  rt::Vector2 CancelButtonCentre() const {
    auto c = aimView()->_cancelButton->GetComponent<rt::RectTransform>()->GetWorldCorners();
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  // Presses in the middle of the screen and moves a little down (the aim dips a few degrees
  // and stays on the figure ahead), so the aim view opens.
  void BeginAim(rt::Vector2 from = {270, 500}) {
    world.w.input->Press(from);
    // Six moves of half a pixel, from y = 500 down to 497: enough to count as a drag, too little
    // to take the aim off the figure.
    for (int i = 1; i <= 6; ++i) world.w.input->Move(from - rt::Vector2(0, 0.5f * i));
    world.w.Step(30);  // the aim view has blended in
    ASSERT_TRUE(aimView()->gameObject()->activeInHierarchy());
  }
  // Moves in equal parts from wherever the pointer was last, then runs two frames more than there
  // are moves so that they have all been handled. From (270, 497) to (330, 540), each of the eight
  // moves adds 7.5 across and 5.375 up. The cast matters, since a whole-number division would give
  // 0 until the last move.
  void MoveTo(rt::Vector2 to, int steps = 8) {
    const rt::Vector2 from = world.w.input->lastPosition();
    for (int i = 1; i <= steps; ++i)
      world.w.input->Move(from + (to - from) * (static_cast<float>(i) / steps));
    world.w.Step(steps + 2);
  }
};

TEST_F(Feedback, ReleasingOnCancelOrDraggingIntoTheBottomStripCallsTheShotOff) {
  // Released on the button, dragged onto the button, dragged into the strip under it.
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    Start();
    // Taken before the press, so the turn made by the drag can be compared with it and its undoing
    // checked later.
    const rt::Quaternion rest = player()->transform()->localRotation();
    BeginAim();
    MoveTo({330, 540});  // turns the aim
    EXPECT_NE(player()->transform()->localRotation(), rest);
    if (way == 0) {
      // The finger lands on the button and lets go in the same frame.
      const rt::Vector2 on = CancelButtonCentre();
      // Sent as two separate events, the move alone would already close the aim view, as the
      // second way shows, and letting go on the button would not be tested.
      world.w.input->Together([&] {
        world.w.input->Move(on);
        world.w.input->Release(on);
      });
    } else {
      MoveTo(way == 1 ? CancelButtonCentre() : rt::Vector2{270, 20});
      EXPECT_FALSE(aimView()->gameObject()->activeInHierarchy()) << "the aim closes at once";
      world.w.input->Release();
    }
    world.w.StepSeconds(0.5);
    EXPECT_EQ(shots, 0);
    EXPECT_FALSE(aimView()->gameObject()->activeInHierarchy());
    // The player turned back to where the drag began, and can aim again.
    EXPECT_LT(rt::Quaternion::Angle(player()->transform()->localRotation(), rest), 0.5f);
    EXPECT_TRUE(player()->_canShoot);
    EXPECT_FALSE(player()->isCanceledByButton);
    // Aims a second time and lets go without nearing the button, which shows that cancelling did
    // not leave the player unable to shoot.
    BeginAim();
    world.w.input->Release();
    world.w.Step(3);
    EXPECT_EQ(shots, 1) << "a release away from the cancel zone fires";
    // The next round subscribes again and overwrites the stored id. With the old subscription
    // still in place, one shot would count twice.
    TearDown();
    shots = 0;
  }
}

TEST_F(Feedback, TheAimMarkTurnsRedOverABadGuyAndWarnsOverAHostage) {
  for (const char* ahead : {"Enemy", "Hostage"}) {
    SCOPED_TRACE(ahead);
    Start(ahead);
    BeginAim();
    ZoomInPanel* view = aimView();
    const bool hostage = std::string(ahead) == "Hostage";
    EXPECT_EQ(view->aimState(),
              hostage ? ZoomInPanel::AimState::Hostage : ZoomInPanel::AimState::Enemy);
    EXPECT_EQ(view->_hostageWarning->activeSelf(), hostage);
    const rt::Color mark = view->_aimParts.front()->color();
    // The strong channel is blue for a hostage and red for an enemy. The limit on the next line is
    // what rules out white, where all channels are high.
    EXPECT_GT(hostage ? mark.b : mark.r, 0.9f);
    EXPECT_LT(hostage ? mark.r : mark.g, 0.5f);
    // Aimed well off to the side there is nothing under the mark: white again.
    MoveTo({120, 500});
    EXPECT_EQ(view->aimState(), ZoomInPanel::AimState::Nothing);
    EXPECT_FALSE(view->_hostageWarning->activeSelf());
    world.w.input->Release();
    world.w.Step(2);
    TearDown();
  }
}

TEST_F(Feedback, TheLostScreenSaysWhyTheLevelWasLost) {
  struct Case {
    const char* name;
    // A plain function pointer: the lambdas below capture nothing, so the fixture is passed to
    // them as an argument.
    void (*lose)(Feedback&);
    const char* reason;
  };
  const Case cases[] = {
      {"hostage",
       [](Feedback&) {
         for (character::Enemy* e :
              LevelsManager::gameLevel.level->GetComponentsInChildren<character::Enemy>())
           if (!e->IsBad()) e->MakeAttack({0, 0, 5});
       },
       "Hostage hit!"},
      {"shot",
       [](Feedback&) {
         // Takes one point at a time until none is left, so it works for whatever health the
         // player starts with.
         auto* health = Find<MainCharacterHealth>();
         while (health->Health() > 0) health->GetDamage(1);
       },
       "You were shot!"},
      {"escaped",
       [](Feedback&) {
         character::Enemy* runner = nullptr;
         for (character::Enemy* e :
              LevelsManager::gameLevel.level->GetComponentsInChildren<character::Enemy>())
           if (e->IsBad()) runner = e;
         // Calls the trigger's handler directly with a collider from the runner's body, as the
         // physics would on contact, which saves walking him into the zone.
         Find<LevelFailedTrigger>()->OnTriggerEnter(
             runner->GetComponentInChildren<EnemyInteraction>()->GetComponent<rt::Collider>());
       },
       "He got away!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The zone is needed by the last case alone but is built for all three, so they lose in the
    // same level.
    Start("Hostage", R"(, {"id": "zone", "prefab": "FailZone", "position": [0, 1, 4],
        "overrides": {"size": [6, 2, 0.6]}})");
    c.lose(*this);
    world.w.StepSeconds(2.5);
    ASSERT_TRUE(GameManager::isFailed());
    auto* lost = Find<main::ui::PanelLost>();
    ASSERT_TRUE(lost->gameObject()->activeInHierarchy());
    EXPECT_EQ(lost->_reasonText->text(), c.reason);
    TearDown();
  }
}

TEST_F(Feedback, MarksShowHostagesAndBadGuysWhoNoticedThePlayer) {
  Start("Hostage");
  auto* markers = Find<main::ui::FigureMarkers>();
  ASSERT_NE(markers, nullptr);
  EXPECT_EQ(markers->visibleCount(), 1) << "the hostage's tag; the calm bad guy has none";
  for (character::Enemy* e :
       LevelsManager::gameLevel.level->GetComponentsInChildren<character::Enemy>())
    if (e->IsBad()) e->MakeAttentionLow();
  // The marks follow the figures when frames run, so a change made by a direct call is visible
  // only after stepping.
  world.w.Step(2);
  EXPECT_EQ(markers->visibleCount(), 2);
  // A fallen figure loses its mark.
  for (character::Enemy* e :
       LevelsManager::gameLevel.level->GetComponentsInChildren<character::Enemy>())
    if (e->IsBad()) e->MakeAttack({0, 0, 3});
  world.w.Step(2);
  EXPECT_EQ(markers->visibleCount(), 1) << "the standing hostage keeps its tag";
  // The level is not yet won when the last bad guy falls, so the marks are checked twice: while
  // the win is pending and once it has been declared.
  world.w.StepSeconds(1.5);
  ASSERT_TRUE(GameManager::isCompleted());
  EXPECT_EQ(markers->visibleCount(), 0) << "the level is won: no marks over the end screen";
}

TEST_F(Feedback, TheHealthBarGlidesDownWithEachBulletAndTitlesFitTheirPill) {
  Start();
  BeginAim();
  auto* bar = Find<main::ui::PlayerHealthBar>();
  ASSERT_TRUE(bar->gameObject()->activeInHierarchy()) << "shown at the first aim";
  auto* health = Find<MainCharacterHealth>();
  const float start = health->Health();
  health->GetDamage(1);
  // Allows for a bar that glides one full length a second, with 0.05 s to spare. With a starting
  // health of 4, one hit would take it from 1 to 0.75, and the wait would be 0.3 s.
  world.w.StepSeconds(1.0 / start + 0.05);
  EXPECT_NEAR(bar->_healthbar->fillAmount(), (start - 1) / start, 1e-3f);

  rt::Text* title = Find<main::ui::MainCanvasManager>()->_textLevel;
  const rt::Vector2 box = title->GetComponent<rt::RectTransform>()->rect().size();
  for (const char* text : {"LEVEL 7", "BONUS LEVEL", "INDEPENDENCY DAY"}) {
    title->SetText(text);
    const int size = title->FitSize(box);
    // Measures the text again at the size FitSize chose, so that the fit is judged by the width of
    // the laid-out lines.
    for (const auto& line : title->Layout(static_cast<float>(size), -1))
      EXPECT_LE(line.width, box.x) << text;
  }
}

TEST_F(Feedback, AFingerShowsTheDragOnTheFirstLevelsUntilTheFirstShot) {
  Start();
  auto* hint = Find<main::ui::DragHint>();
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->gameObject()->activeInHierarchy());
  const float x0 = hint->_finger->anchoredPosition().x;
  world.w.StepSeconds(0.7);
  EXPECT_NE(hint->_finger->anchoredPosition().x, x0) << "it moves";
  BeginAim();
  // While aiming the hint is faded out through its group; after the shot below its object must be
  // inactive.
  EXPECT_EQ(hint->_group->alpha(), 0.0f) << "out of the way while aiming";
  world.w.input->Release();
  world.w.Step(3);
  ASSERT_EQ(shots, 1);
  EXPECT_FALSE(hint->gameObject()->activeInHierarchy()) << "gone after the first shot";

  // From level 4 on the player knows.
  TearDown();
  // Wins are counted up directly instead of being played. There is a single level file, so the
  // same level comes back and the player's level number is what makes the hint stay away.
  auto levels = data::AssetDatabase::Get<main::level::LevelsData>(content::assets::kLevelsData);
  while (levels->playerLevel() < 4) levels->OnWin();
  Start();
  EXPECT_FALSE(Find<main::ui::DragHint>()->gameObject()->activeInHierarchy());
}

}  // namespace
}  // namespace ragshot
