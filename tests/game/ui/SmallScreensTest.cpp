/*
 * Checks the smaller interface pieces one at a time, each in a bare scene without a level: the
 * level strip, the settings panel, the rating question, the key counter and the interface hider. A
 * shared fixture builds the objects in one go, runs a frame so the components are ready, and
 * records custom events by name. Tests then call a button's click event or change the data
 * directly and read the result from the objects, the log or the recorded events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/apps/AppsSettings.h"
#include "game/apps/EventsLogger.h"
#include "game/engine/SenserInfo.h"
#include "game/level/LevelWorld.h"
#include "game/main/GameData.h"
#include "game/main/ui/FoundKeyPanel.h"
#include "game/main/ui/LevelInfoUI.h"
#include "game/main/ui/LevelsProgress.h"
#include "game/main/ui/RateUsPanel.h"
#include "game/main/ui/SettingsView.h"
#include "game/main/ui/UIDisabler.h"
#include "runtime/input/Input.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Prefabs.h"
#include "runtime/services/EventMetricsSdk.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/Toggle.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

// Carries an Image as well, because the rating test reads a star's state from the sprite on its
// button.
rt::Button* MakeButton(const char* name, rt::Transform* parent) {
  auto* go = rt::GameObject::Create(name, parent);
  go->AddComponent<rt::RectTransform>();
  go->AddComponent<rt::Image>();
  return go->AddComponent<rt::Button>();
}

// A recording sink: the custom events by name.
struct Recorder : apps::IEvent {
  // Names in order of arrival; the value sent along is dropped. Tests compare the whole list, so
  // an extra event or another order fails too.
  std::vector<std::string> custom;
  void CustomEvent(const std::string& name, float) override { custom.push_back(name); }
  void SessionEvent(const std::string&, apps::SessionStatue) override {}
  void ProgressEvent(apps::ProgressionStatus, const std::string&, int) override {}
  void ErrorEvent(apps::ErrorSeverity, const std::string&) override {}
  void IAPEvent(const std::string&, float) override {}
  void AdEvent(apps::AdType, const std::string&) override {}
};

// Base of the fixtures below. One that overrides SetUp has to call this one first, or its events
// are not recorded.
struct SmallScreens : ::testing::Test {
  test::TestWorld w;
  std::shared_ptr<Recorder> events = std::make_shared<Recorder>();
  void SetUp() override {
    // The list of sinks is static, so it is emptied before the recorder goes in and again in
    // TearDown.
    apps::EventsLogger::ClearEvents();
    apps::EventsLogger::AddEvent(events);
  }
  void TearDown() override { apps::EventsLogger::ClearEvents(); }
  // Runs f between BeginBuild and EndBuild, so that fields set after AddComponent are in place
  // when the build ends. The frame that follows lets the components do their first work before the
  // test looks at them.
  template <class F>
  void Build(F&& f) {
    w.runtime->BeginBuild();
    f();
    w.runtime->EndBuild();
    w.Step();
  }
};

// --- Level strip ----------------------------------------------------------------------------

struct LevelStrip : SmallScreens {
  test::Progress progress{{30}};
  // A Ref, because the strip can be destroyed, by a test or by itself, and the tests ask whether
  // it is still there.
  rt::Ref<main::ui::LevelsProgress> strip;

  void SetUp() override {
    SmallScreens::SetUp();
    // The strip makes its slots from a prefab found by name, so the name here must match the one
    // given to it in Open. Each slot gets two marker objects, which Marks reads.
    rt::Prefabs::Register("TestLevelSlot", [](rt::Transform* parent) {
      auto* go = rt::GameObject::Create("Slot", parent);
      auto* slot = go->AddComponent<main::ui::LevelInfoUI>();
      slot->previousObject = rt::GameObject::Create("Done", go->transform());
      slot->currentObject = rt::GameObject::Create("Current", go->transform());
      return go;
    });
  }
  // Levels only go up, since they are reached by winning. Several calls in one test must therefore
  // ask for rising levels, as 1, 10, 11 and 17 do.
  void Open(int playerLevel) {
    while (progress.levelsData->playerLevel() < playerLevel) progress.levelsData->OnWin();
    Build([&] {
      auto* go = rt::GameObject::Create("LevelsProgress");
      auto* s = go->AddComponent<main::ui::LevelsProgress>();
      // Stored before the first frame runs, because a strip with nothing to show is gone by the
      // time Build returns.
      strip = rt::Ref<main::ui::LevelsProgress>(s);
      s->_gameSettings = progress.settings;
      s->_levelsData = progress.levelsData;
      s->_levelsImagesPrefab = rt::Prefab("TestLevelSlot");
      s->_contents = go->transform();
    });
  }
  // "d" completed, "C" current, "." ahead, one letter per slot.
  std::string Marks() const {
    std::string s;
    for (auto* slot : strip->slots()) {
      const bool done = slot->previousObject->activeSelf();
      const bool current = slot->currentObject->activeSelf();
      // A slot should carry one mark at most. Both at once give a question mark, which matches no
      // expected string and so fails the test.
      s += done && current ? '?' : done ? 'd' : current ? 'C' : '.';
    }
    return s;
  }
};

TEST_F(LevelStrip, CoversTheTenLevelsAroundThePlayersLevel) {
  struct Case {
    int level;
    const char* marks;
    int first;
  };
  // Strips hold blocks of ten. Level 10 is still the last slot of 1 to 10, and 11 opens the next
  // block. Level 17 lies in 11 to 20: six finished slots for 11 to 16, the current one, then three
  // ahead.
  for (const Case& c : {Case{1, "C.........", 1}, Case{10, "dddddddddC", 1},
                        Case{11, "C.........", 11}, Case{17, "ddddddC...", 11}}) {
    SCOPED_TRACE(c.level);
    Open(c.level);
    EXPECT_EQ(Marks(), c.marks);
    EXPECT_EQ(main::ui::LevelsProgress::FirstLevelOfStrip(c.level, 10), c.first);
    // The old strip has to be gone before the next case builds its own, and the frame lets the
    // removal take effect.
    rt::Destroy(strip->gameObject());
    w.Step();
  }
}

TEST_F(LevelStrip, IsGoneOnceLevelsArePickedAtRandom) {
  // Three wins on a progress of {3} bring the player to level 4 and switch to random levels.
  // Open(4) then has no win left to add and only builds the strip.
  test::Progress small({3});
  for (int i = 0; i < 3; ++i) small.levelsData->OnWin();
  ASSERT_TRUE(small.levelsData->randomLevels());
  progress = small;
  Open(4);
  EXPECT_FALSE(strip);
  // The slots must be gone as well, not just the strip that made them.
  EXPECT_TRUE(rt::FindObjectsOfType<main::ui::LevelInfoUI>().empty());
}

// --- Settings -------------------------------------------------------------------------------

struct Settings : SmallScreens {
  // The number selects the saved entry: 0 for sound, 1 for vibration. Another object made with the
  // same number reads the same saved value.
  std::shared_ptr<engine::SenserInfo> sound = std::make_shared<engine::SenserInfo>(0);
  std::shared_ptr<engine::SenserInfo> vibration = std::make_shared<engine::SenserInfo>(1);
  main::ui::SettingsView* view = nullptr;
  void SetUp() override {
    SmallScreens::SetUp();
    Build([&] {
      auto* go = rt::GameObject::Create("Settings");
      view = go->AddComponent<main::ui::SettingsView>();
      view->_contents = rt::GameObject::Create("Contents", go->transform());
      rt::Transform* c = view->_contents->transform();
      view->_audioOn = MakeButton("AudioOn", c);
      view->_audioOff = MakeButton("AudioOff", c);
      view->_vibrateOn = MakeButton("VibrateOn", c);
      view->_vibrateOff = MakeButton("VibrateOff", c);
      view->_exitButton = MakeButton("Exit", c);
      view->_privacyButton = MakeButton("Privacy", c);
      // Sits beside the contents and not inside them, since it must stay usable while the panel is
      // closed.
      view->_showingButton = MakeButton("Show", go->transform());
      view->_audioInfo = sound;
      view->_vibrationInfo = vibration;
      view->_contents->SetActive(false);
    });
  }
  // Reads the button's own switch and ignores its parents, so it tells which button of an on/off
  // pair is chosen even if the panel is closed.
  bool Shown(rt::Button* b) const { return b->gameObject()->activeSelf(); }
};

TEST_F(Settings, OpeningShowsTheSavedSwitchesAndReportsThem) {
  // Switched off before opening, so the two settings differ and a mix-up of sound and vibration
  // would show in both the buttons and the events.
  sound->SetEnable(false);
  view->_showingButton->onClick.Invoke();
  EXPECT_TRUE(view->isShown());
  EXPECT_FALSE(Shown(view->_audioOn));
  EXPECT_TRUE(Shown(view->_audioOff));
  EXPECT_TRUE(Shown(view->_vibrateOn));
  EXPECT_EQ(events->custom,
            (std::vector<std::string>{"OnClickSettings", "Audio:False", "Vibrate:True"}));
  EXPECT_FALSE(Shown(view->_privacyButton)) << "the link is an iPhone store's demand";
}

TEST_F(Settings, TheButtonsFlipAndSaveTheSwitches) {
  view->Show();
  // The visible button shows the present state, so pressing the "on" button turns the sound off
  // and brings up its partner.
  view->_audioOn->onClick.Invoke();
  EXPECT_FALSE(sound->isEnable());
  EXPECT_TRUE(Shown(view->_audioOff));
  // Two presses, off and on again, have to end where they began.
  view->_vibrateOn->onClick.Invoke();
  view->_vibrateOff->onClick.Invoke();
  EXPECT_TRUE(vibration->isEnable());
  // A new object with the same number reads false, which shows that the change was stored and not
  // just kept in the old object.
  EXPECT_FALSE(engine::SenserInfo(0).isEnable()) << "saved in Senser0";
  view->_exitButton->onClick.Invoke();
  EXPECT_FALSE(view->isShown());
}

// --- Rate us --------------------------------------------------------------------------------

struct RateUs : SmallScreens {
  main::ui::RateUsPanel* panel = nullptr;
  void SetUp() override {
    SmallScreens::SetUp();
    // The recorder outlives a single test, so ratings left by an earlier one are removed first.
    rt::services::EventMetricsSdk::recorder().Clear();
    auto links = std::make_shared<apps::AppsSettings>();
    links->storePageUrl = "https://example.org/ragshot";
    Build([&] {
      auto* go = rt::GameObject::Create("RateUs");
      go->AddComponent<rt::RectTransform>();
      panel = go->AddComponent<main::ui::RateUsPanel>();
      // Stars are numbered from 0 and ratings from 1, so the star with index 3 stands for a rating
      // of 4.
      for (int i = 0; i < 5; ++i)
        panel->_starsInfo.push_back({i, nullptr, MakeButton("Star", go->transform())});
      panel->_later = MakeButton("Later", go->transform());
      // Two different sprites are needed, because Lit tells the stars apart by which of them a
      // button shows.
      panel->_onSprite = rt::Sprite::Star(16);
      panel->_offSprite = rt::Sprite::Circle(16);
      panel->_appsSettings = links;
    });
  }
  // The latest event as text, or an empty string when there is none, so that a missing report
  // fails the comparison and back() is never called on an empty list.
  std::string LastRating() const {
    const auto all = rt::services::EventMetricsSdk::recorder().events();
    return all.empty() ? "" : all.back().Dump();
  }
  // Counts the stars that show the "on" sprite. Each comparison adds 0 or 1.
  int Lit() const {
    int n = 0;
    for (auto& s : panel->_starsInfo)
      n += s.button->GetComponent<rt::Image>()->sprite() == panel->_onSprite;
    return n;
  }
};

TEST_F(RateUs, FourStarsLightFourReportAndCloseWithoutTheStorePage) {
  panel->_starsInfo[3].button->onClick.Invoke();
  EXPECT_EQ(Lit(), 4);
  EXPECT_FALSE(panel->_starsInfo[0].button->IsInteractable());
  EXPECT_NE(LastRating().find("\"rate_result\":\"4\""), std::string::npos) << LastRating();
  EXPECT_NE(LastRating().find("\"ad_type\":\"new_player\""), std::string::npos);
  EXPECT_EQ(events->custom, (std::vector<std::string>{"RateUs:4"}));
  panel->_starsInfo[4].button->onClick.Invoke();  // answered once
  // The panel stays a moment after the answer: still open at 0.6 s, closed by 0.8 s. With four
  // stars the log must hold no opened page.
  w.StepSeconds(0.6);
  EXPECT_TRUE(panel->activeSelf());
  w.StepSeconds(0.2);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(w.Logged("OpenURL"));
}

TEST_F(RateUs, FiveStarsOpenTheStorePageAndLaterReportsZero) {
  // Index 4 is the fifth star, the rating that leads to the store page.
  panel->OnClickButton(4);
  w.StepSeconds(0.8);
  EXPECT_TRUE(w.Logged("OpenURL (headless): https://example.org/ragshot"));
  EXPECT_FALSE(panel->activeSelf());

  // Showing the panel again has to undo the earlier answer: the stars can be pressed and none is
  // lit.
  panel->Show();  // a fresh question
  EXPECT_TRUE(panel->_starsInfo[4].button->IsInteractable());
  EXPECT_EQ(Lit(), 0);
  panel->_later->onClick.Invoke();
  EXPECT_FALSE(panel->activeSelf());
}

// No time is stepped between the press and the check, so closing with "later" has no delay, unlike
// an answer with stars.
TEST_F(RateUs, LaterClosesAtOnceWithRatingZero) {
  panel->_later->onClick.Invoke();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_NE(LastRating().find("\"rate_result\":\"0\""), std::string::npos) << LastRating();
}

// --- Key counter pop-up ---------------------------------------------------------------------

TEST_F(SmallScreens, TheKeyCounterStaysUpForTwoAndAHalfSecondsAfterTheLatestKey) {
  auto data = std::make_shared<main::GameData>(0);
  main::ui::FoundKeyPanel* found = nullptr;
  Build([&] {
    // The panel component sits on the parent and the pop-up is a child, so hiding the pop-up
    // leaves the component active to notice the next key.
    auto* go = rt::GameObject::Create("FoundKey");
    found = go->AddComponent<main::ui::FoundKeyPanel>();
    found->_gameData = data;
    found->_keyPanel = rt::GameObject::Create("Popup", go->transform());
    for (int i = 0; i < 3; ++i) {
      auto* t = rt::GameObject::Create("Key", found->_keyPanel->transform());
      t->AddComponent<rt::RectTransform>();
      found->_keys.push_back(t->AddComponent<rt::Toggle>());
    }
    found->_keyPanel->SetActive(false);
  });
  data->AddKey();
  EXPECT_TRUE(found->_keyPanel->activeSelf());
  // The first key alone would hide the pop-up at 2.5 s. The second comes at 2.0 s and moves that
  // to 4.5 s, so it is still up at 3.0 s and gone at 4.6 s.
  w.StepSeconds(2.0);
  data->AddKey();
  // Two keys light the toggles with index 0 and 1, and the third stays off.
  EXPECT_TRUE(found->_keys[1]->isOn());
  EXPECT_FALSE(found->_keys[2]->isOn());
  w.StepSeconds(1.0);
  EXPECT_TRUE(found->_keyPanel->activeSelf()) << "the second key keeps it up";
  w.StepSeconds(1.6);
  EXPECT_FALSE(found->_keyPanel->activeSelf());
  data->RemoveTripleKeys();
  EXPECT_FALSE(found->_keyPanel->activeSelf()) << "spending keys shows nothing";
}

// --- Interface hider ------------------------------------------------------------------------

TEST_F(SmallScreens, TheHiderFadesImagesAndTextsButTheAimMarkAndAlwaysLeavesThemVisible) {
  rt::Image *panel = nullptr, *aim = nullptr;
  rt::Text* label = nullptr;
  main::ui::UIDisabler* hider = nullptr;
  Build([&] {
    auto* root = rt::GameObject::Create("Canvas");
    root->AddComponent<rt::RectTransform>();
    auto* p = rt::GameObject::Create("Panel", root->transform());
    p->AddComponent<rt::RectTransform>();
    panel = p->AddComponent<rt::Image>();
    // An alpha other than 1 lets the end of the test tell a restored value from a plain reset to
    // full opacity.
    panel->SetColor(rt::Color(1, 0, 0, 0.6f));
    // The aim mark is made just like the panel apart from its name and colour, and it has to keep
    // its alpha while the rest fades.
    auto* a = rt::GameObject::Create("Target Image", root->transform());
    a->AddComponent<rt::RectTransform>();
    aim = a->AddComponent<rt::Image>();
    auto* l = rt::GameObject::Create("Label", root->transform());
    l->AddComponent<rt::RectTransform>();
    label = l->AddComponent<rt::Text>();
    // Kept outside the canvas, so it can be destroyed by itself while the faded objects live on.
    hider = rt::GameObject::Create("Hider")->AddComponent<main::ui::UIDisabler>();
  });
  // KeyDown holds the key until KeyUp, so the modifier is still down in the frames that handle the
  // "h".
  rt::Input::KeyDown("left alt");  // held
  w.input->Key("h");
  w.Step(2);
  rt::Input::KeyUp("left alt");
  EXPECT_TRUE(hider->isHiden);
  // Images are hidden through their alpha and texts by being disabled, so the two are checked in
  // different ways.
  EXPECT_EQ(panel->color().a, 0);
  EXPECT_EQ(panel->color().r, 1) << "the colour is kept";
  EXPECT_EQ(aim->color().a, 1);
  EXPECT_FALSE(label->enabled());
  w.input->Key("s");  // without the modifier: nothing
  w.Step(2);
  EXPECT_TRUE(hider->isHiden);
  // Removing the hider while the interface is hidden must bring everything back: the panel to its
  // alpha of 0.6 and the label to enabled.
  rt::Destroy(hider->gameObject());
  w.Step();
  EXPECT_FLOAT_EQ(panel->color().a, 0.6f);
  EXPECT_TRUE(label->enabled());
}

}  // namespace
}  // namespace ragshot
