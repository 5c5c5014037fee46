/*
 * Checks the testing panel: its canvas refuses to open or save until it has an array of groups,
 * and the groups turn text fields and toggles into game data and settings. Components are created
 * between BeginBuild and EndBuild, so their fields can be filled before Awake runs. The groups
 * share one GameData and one GameSettings with the test, which then sees what ExecuteSettings
 * wrote.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "game/engine/testing/TestingCanvas.h"
#include "game/main/GameData.h"
#include "game/main/level/GameSettings.h"
#include "game/main/testing/GameDataInput.h"
#include "game/main/testing/InputFieldAddKey.h"
#include "runtime/core/Exceptions.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/Toggle.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using engine::testing::TestingCanvas;

TEST(TestingCanvas, WithoutItsGroupArrayItRefusesToOpenAndToSave) {
  test::TestWorld w;
  w.runtime->BeginBuild();
  auto* canvas = rt::GameObject::Create("TestingCanvas")->AddComponent<TestingCanvas>();
  w.runtime->EndBuild();  // Awake's throw is caught and logged by the frame loop
  EXPECT_TRUE(w.Logged("_textInputFields has null value"));
  try {
    canvas->Save();
    FAIL() << "no exception";
  } catch (const rt::ArgumentNullException& e) {
    EXPECT_STREQ(e.what(), "_textInputFields has null value");
  }
  // An empty array counts as present: Save has nothing to refuse any more, while index 0 already
  // lies outside it, so the range exception replaces the null one.
  canvas->_testInputUI.emplace();
  EXPECT_NO_THROW(canvas->Save());
  EXPECT_THROW(canvas->GetTextField(0), rt::ArgumentOutOfRangeException);
}

TEST(TestingCanvas, GroupsReadTheirFieldsAndRejectElementsTheyDoNotHave) {
  test::TestWorld w;
  auto settings = std::make_shared<GameSettings>();
  auto gameData = std::make_shared<main::GameData>(0);
  w.runtime->BeginBuild();
  rt::GameObject* go = rt::GameObject::Create("Groups");
  auto* keys = go->AddComponent<main::testing::InputFieldAddKey>();
  keys->_gameData = gameData;
  keys->_inputField = {go->AddComponent<rt::InputField>()};
  auto* flags = go->AddComponent<main::testing::GameDataInput>();
  flags->_gameData = gameData;
  flags->_settings = settings;
  for (int i = 0; i < 3; ++i)
    flags->_toggle.push_back(
        rt::GameObject::Create("T", go->transform())->AddComponent<rt::Toggle>());
  w.runtime->EndBuild();

  struct Case {
    const char* text;
    int value;
    bool error;
  };
  // -1 doubles as the failure value, so only a new log line tells a bad text from a typed number.
  // 99999999999 fails because it exceeds the int limit of 2147483647.
  for (const Case& c : {Case{"3", 3, false}, Case{"-7", -7, false}, Case{"", -1, true},
                        Case{"12a", -1, true}, Case{"99999999999", -1, true}}) {
    keys->_inputField[0]->SetText(c.text);
    const size_t lines = w.log.size();
    EXPECT_EQ(keys->ReadInputs(0), c.value) << c.text;
    EXPECT_EQ(w.log.size() > lines, c.error) << c.text;
  }
  // A key count that is not a number reaches the keys as -1 and is kept at 0.
  gameData->SetKeys(2);
  keys->_inputField[0]->SetText("x");
  keys->ExecuteSettings();
  EXPECT_EQ(gameData->totalKeys(), 0);

  // Toggles show the values both ways (a toggle starts on) and write them back.
  settings->isTestingMode = true;
  gameData->SetHasClaim(false);
  gameData->SetHasRewarded(true);
  flags->Initialize();
  EXPECT_TRUE(flags->ReadInputs(0));
  EXPECT_FALSE(flags->ReadInputs(1));
  EXPECT_TRUE(flags->ReadInputs(2));
  // The claim flag was false until here, so finding it true afterwards proves that ExecuteSettings
  // copied the toggle.
  flags->_toggle[1]->SetIsOn(true);
  flags->ExecuteSettings();
  EXPECT_TRUE(gameData->hasClaim());

  // One text field and three toggles make 1 and 3 the first indices past the end; -1 tests the
  // lower bound.
  EXPECT_THROW(keys->GetValue(1), rt::ArgumentOutOfRangeException);
  EXPECT_THROW(keys->ReadInputs(1), rt::ArgumentOutOfRangeException);
  EXPECT_THROW(flags->GetValue(3), rt::ArgumentOutOfRangeException);
  EXPECT_THROW(flags->ReadInputs(-1), rt::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace ragshot
