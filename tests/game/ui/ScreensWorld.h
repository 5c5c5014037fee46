/*
 * Gives the screen tests a level world whose main canvas is put together in code, with an ad
 * provider they can control. Each scene load raises the load counter and builds a new canvas, so
 * the view pointers always belong to the latest load, while the wallet and the progress data are
 * shared with every canvas and live on across reloads. A test calls Begin, adds coins with
 * Collect, ends the level through the game manager and uses Press on the buttons. FakeAds counts
 * the shows and keeps the reward action until the test calls Reward.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/apps/ADSManager.h"
#include "game/apps/EventsLogger.h"
#include "game/engine/CoinsData.h"
#include "game/level/LevelWorld.h"
#include "game/main/ui/MainCanvasManager.h"
#include "game/main/ui/PanelLost.h"
#include "game/main/ui/PanelWin.h"
#include "game/main/ui/ZoomInPanel.h"
#include "game/main/ui/ZoomOutPanel.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"

namespace ragshot::test {

// An ad provider that always has an ad and hands the test the reward to deliver.
struct FakeAds : apps::IADS {
  // Set to false to play a device with no video to offer. Interstitials stay available either way.
  bool rewardedReady = true;
  int interShows = 0, rewardShows = 0;
  std::vector<std::string> interPlacements;
  // The reward action of the latest video, held until Reward runs it. A new show replaces it.
  rt::Action onCompleted;

  bool useBanner() const override { return false; }
  void SetUseBanner(bool) override {}
  bool useInterstitial() const override { return true; }
  void SetUseInterstitial(bool) override {}
  bool useRewardedVideo() const override { return true; }
  void SetUseRewardedVideo(bool) override {}
  void CreateBanner() override {}
  bool DestroyBanner() override { return true; }
  void LoadInterstitial() override {}
  void LoadRewardedVideo() override {}
  bool IsInterstitialAvailable() override { return true; }
  bool IsRewardedideoAvailable() override { return rewardedReady; }
  void EventStatue(apps::EventADSType, apps::ADSType, const std::string&,
                   const std::string&) override {}
  bool DisplayBanner() override { return false; }
  void HideBanner() override {}
  // Reports success at once and drops the action it is given, so no test is told that the advert
  // has closed.
  bool ShowInterstitial(const std::string& placement, rt::Action) override {
    ++interShows;
    interPlacements.push_back(placement);
    return true;
  }
  // Keeps only the first action, the one for a finished video. The second is dropped, so a test
  // that never calls Reward plays a video without a reward.
  bool ShowRewardedVideo(const std::string&, rt::Action completed, rt::Action) override {
    ++rewardShows;
    onCompleted = completed;
    return true;
  }
  // The player watched to the end.
  void Reward() {
    // The action is taken out before it runs, so each show pays at most once, and a show started
    // from inside the action can store its own.
    rt::Action a = onCompleted;
    onCompleted = rt::Action();
    a();
  }
};

// The level world with a main canvas built by hand into every load of its scene: the views,
// the end screens with their buttons, and a coin wallet that pays one coin per unit of hit.
struct ScreensWorld : LevelWorld {
  std::shared_ptr<engine::CoinsData> coins = std::make_shared<engine::CoinsData>(0, 0);
  // Null when the world is made with withAds false.
  std::shared_ptr<FakeAds> ads;
  // 1 after Begin, 2 after the first reload. Tests wait for 2 to know that a button has led to a
  // new scene.
  int loads = 0;

  // These pointers own nothing. They are null before the first load and are replaced by each later
  // one, so a copy kept by a test must not be used after a reload.
  main::ui::MainCanvasManager* canvas = nullptr;
  main::ui::ZoomOutPanel* normal = nullptr;
  main::ui::ZoomInPanel* aim = nullptr;
  main::ui::PanelWin* win = nullptr;
  main::ui::PanelLost* lost = nullptr;
  rt::Text* title = nullptr;
  // A Ref and not a plain pointer, because the canvas may destroy this object and tests ask
  // whether it is still there.
  rt::Ref<rt::GameObject> firstLevelOnly;

  explicit ScreensWorld(bool withAds = true) : LevelWorld({5}) {
    // At a price of 1 the hits convert one to one: Collect(12, 3) leaves 12 coins and 3 bonus, so
    // a claim is worth 15.
    coins->hitPrice = 1;
    coins->doubleHitPrice = 1;
    progress.settings->m_EnvironmentContainer[0].environments[0]->sceneName = "LevelScene";
    apps::EventsLogger::ClearEvents();
    if (withAds) {
      ads = std::make_shared<FakeAds>();
      apps::ADSManager::Initialize(ads, true, 1);
    }
    // The handler captures this, so the world must stay at its address while the runtime can load
    // scenes.
    w.runtime->sceneLoaded.Subscribe([this](const std::string&) {
      ++loads;
      // BuildCanvas adds components first and fills in their fields afterwards, so the whole
      // canvas is made between BeginBuild and EndBuild.
      w.runtime->BeginBuild();
      BuildCanvas();
      w.runtime->EndBuild();
    });
  }

  // Loads the scene and runs its first frame (the level starts).
  void Begin() {
    Load();
    w.Step();
  }
  // Collected coins and bonus, as hits would leave them.
  void Collect(int coinsCollected, int bonus) {
    coins->OnHit(static_cast<float>(coinsCollected));
    coins->OnHitDouble(static_cast<float>(bonus));
  }
  // Looks at the whole chain of parents, so a button on a closed panel counts as inactive even if
  // its own switch is on.
  bool Active(const rt::Component* c) const { return c->gameObject()->activeInHierarchy(); }
  static void Press(rt::Button* b) {
    // A locked or hidden button ignores the press, as it would for a player. Tests of double
    // presses depend on this.
    if (b->IsInteractable() && b->gameObject()->activeInHierarchy()) b->onClick.Invoke();
  }
  rt::Button* claim() const { return win->_claim; }
  rt::Button* claimX3() const { return win->_claimX3; }

 private:
  static rt::Button* MakeButton(const char* name, rt::Transform* parent) {
    auto* go = rt::GameObject::Create(name, parent);
    go->AddComponent<rt::RectTransform>();
    return go->AddComponent<rt::Button>();
  }
  // The object is switched on or off before the component is added, so the component of a closed
  // panel is never added to an active object.
  template <class T>
  static T* MakePanel(const char* name, rt::Transform* parent, bool active) {
    auto* go = rt::GameObject::Create(name, parent);
    go->AddComponent<rt::RectTransform>();
    go->SetActive(active);
    return go->AddComponent<T>();
  }

  void BuildCanvas() {
    auto* root = rt::GameObject::Create("MainCanvas");
    root->AddComponent<rt::RectTransform>();
    canvas = root->AddComponent<main::ui::MainCanvasManager>();
    rt::Transform* t = root->transform();

    normal = MakePanel<main::ui::ZoomOutPanel>("ZoomOutPanel", t, true);
    auto* contents = rt::GameObject::Create("Contents", normal->transform());
    normal->_contents = contents->transform();
    normal->_replayButton = MakeButton("Replay", contents->transform());
    normal->_tutorials = rt::GameObject::Create("Tutorial", contents->transform());
    normal->_mainCanvasManager = canvas;
    normal->_levelsData = progress.levelsData;

    aim = MakePanel<main::ui::ZoomInPanel>("ZoomInPanel", t, false);
    aim->_cancelButton = MakeButton("Cancel", aim->transform());
    aim->_replayButton = MakeButton("Replay", aim->transform());
    aim->_manager = canvas;

    win = MakePanel<main::ui::PanelWin>("PanelWin", t, false);
    // Both claim buttons sit in this group, whose alignment the win screen changes when only one
    // is offered.
    auto* group = rt::GameObject::Create("Buttons", win->transform());
    group->AddComponent<rt::RectTransform>();
    win->_claimGroup = group->AddComponent<rt::VerticalLayoutGroup>();
    win->_claimX3 = MakeButton("ClaimX3", group->transform());
    win->_claim = MakeButton("Claim", group->transform());
    win->_levelRewarded =
        rt::GameObject::Create("Coins", win->transform())->AddComponent<rt::Text>();
    win->_levelBonus = rt::GameObject::Create("Bonus", win->transform())->AddComponent<rt::Text>();
    win->_canvasManager = canvas;
    win->_levelsData = progress.levelsData;
    win->_coinsData = coins;

    lost = MakePanel<main::ui::PanelLost>("PanelLost", t, false);
    lost->_replayButton = MakeButton("Replay", lost->transform());
    lost->_skipLevel = MakeButton("Skip", lost->transform());
    lost->_mainCanvasManager = canvas;
    lost->_levelsData = progress.levelsData;
    lost->_gameSettings = progress.settings;

    // Hangs on the canvas root and not on a panel, so it can be read whichever view is open.
    title = rt::GameObject::Create("Title", t)->AddComponent<rt::Text>();
    firstLevelOnly = rt::GameObject::Create("FirstLevelOnly", t);

    // Comes last, because the manager needs the views, the title and the first-level object made
    // above.
    canvas->_gameSettings = progress.settings;
    canvas->_gameManager = gameManager;
    canvas->_levelsData = progress.levelsData;
    canvas->_zoomOutPanel = normal;
    canvas->_zoomInPanel = aim;
    canvas->_winPanel = win;
    canvas->_lostPanel = lost;
    canvas->_textLevel = title;
    canvas->_hideFirstLevel = {firstLevelOnly};
  }
};

}  // namespace ragshot::test
