/*
 * Sets up saves, stores and a hand-built scene for testing the offers at level start. The
 * constructor prepares the data: poses, two stores, the container, the ad provider and the prize
 * box prefab. A test may then change level, flags or stores, and Start builds the panels around
 * that data, so changes to what the panels point at must come before it. Afterwards Shown, Press
 * and State let the test act and look as a player would. Level data, ad manager and preferences
 * are global, which is why the constructor resets them.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/apps/ADSManager.h"
#include "game/apps/EventsLogger.h"
#include "game/engine/CoinsData.h"
#include "game/engine/SenserInfo.h"
#include "game/engine/store/ProductSO.h"
#include "game/engine/store/Store.h"
#include "game/engine/store/StoreContainer.h"
#include "game/engine/store/StoreShapes.h"
#include "game/level/LevelWorld.h"
#include "game/main/GameData.h"
#include "game/main/level/LevelsManager.h"
#include "game/main/ui/BoxPrizeItem.h"
#include "game/main/ui/ClaimPanel.h"
#include "game/main/ui/ClaimsManager.h"
#include "game/main/ui/KeyPrizePanel.h"
#include "game/main/ui/RewardedIndependencyDay.h"
#include "game/main/ui/RewardedPanel.h"
#include "game/metagame/PlacementSettings.h"
#include "game/store/StoreWorld.h"
#include "game/ui/ScreensWorld.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Prefabs.h"
#include "runtime/storage/PlayerPrefs.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/Toggle.h"

namespace ragshot::test {

// The level-start offers built by hand over fresh saves: 8 poses, a skin store of 8 and a shape
// store of 3 in a registered container, a wallet, the sound switch and an ad provider that
// always has a video.
struct ClaimsWorld {
  // First member, so its directory exists before the wallet, the sound switch and the stores are
  // built, and is given up after them.
  TestWorld w;
  Progress progress{{40}};
  std::shared_ptr<engine::CoinsData> coins = std::make_shared<engine::CoinsData>(0, 0);
  std::shared_ptr<engine::SenserInfo> sound = std::make_shared<engine::SenserInfo>(0);
  std::shared_ptr<metagame::PlacementSettings> placements;
  std::shared_ptr<engine::store::Store> skins;
  std::shared_ptr<engine::store::StoreShapes> shapes;
  std::shared_ptr<engine::store::StoreContainer> container =
      std::make_shared<engine::store::StoreContainer>();
  std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();

  // This pointer and the ones below are null until Start. They are plain pointers to components
  // that belong to the scene's objects, so they must not be used after those objects are
  // destroyed.
  main::ui::ClaimsManager* manager = nullptr;
  main::ui::ClaimPanel* claim = nullptr;
  main::ui::RewardedSkinPanel* skin = nullptr;
  main::ui::RewardedShapePanel* shape = nullptr;
  main::ui::KeyPrizePanel* prize = nullptr;
  main::ui::RewardedIndependencyDay* holiday = nullptr;
  rt::AudioSource* jingle = nullptr;

  ClaimsWorld() {
    // Static, so a bomb level set by an earlier test would otherwise carry over; the destructor
    // clears it again.
    main::level::LevelsManager::gameLevel = {};
    rt::PlayerPrefs::DeleteAll();
    std::vector<std::shared_ptr<metagame::PlacementInfo>> poses;
    for (int i = 0; i < 8; ++i) {
      poses.push_back(std::make_shared<metagame::PlacementInfo>());
      poses.back()->animationName = "Pose" + std::to_string(i);
    }
    placements = std::make_shared<metagame::PlacementSettings>(0, poses);
    placements->Awake();
    skins = MakeStore(coins, StoreSetup{});
    StoreSetup shapeSetup;
    shapeSetup.products = 3;
    // Keeps the shapes' names and fields apart from the skins, which use slot 0.
    shapeSetup.slot = 1;
    shapeSetup.type = engine::store::StoreType::Shape;
    shapes = MakeStore<engine::store::StoreShapes>(coins, shapeSetup);
    // Both lists are filled before Inject makes the container available.
    container->m_SkinsStore.stores = {skins};
    container->m_ShapeStore.stores = {shapes};
    container->Inject();
    apps::ADSManager::Initialize(ads, true, 1);
    // Start refers to this prefab by name, so the two spellings must match. The function captures
    // nothing, so it holds no reference to this world and can stay registered after the world is
    // gone.
    rt::Prefabs::Register("TestPrizeBox", [](rt::Transform* parent) {
      auto* go = rt::GameObject::Create("Box", parent);
      go->AddComponent<rt::RectTransform>();
      auto* box = go->AddComponent<main::ui::BoxPrizeItem>();
      box->_openButton = go->AddComponent<rt::Button>();
      box->_prizeImage =
          rt::GameObject::Create("Prize", go->transform())->AddComponent<rt::Image>();
      box->_value = rt::GameObject::Create("Value", go->transform())->AddComponent<rt::Text>();
      box->_closedObject = rt::GameObject::Create("Closed", go->transform());
      box->_openedObject = rt::GameObject::Create("Opened", go->transform());
      return go;
    });
  }
  ~ClaimsWorld() {
    main::level::LevelsManager::gameLevel = {};
    apps::ADSManager::ResetForTests();
  }

  // Wins levels until the wanted one is reached, so the level can be raised but not lowered:
  // asking for 8 at level 12 changes nothing but the claim. Call it before giving a claim, as the
  // last line removes it.
  void AtLevel(int level) {
    while (progress.levelsData->playerLevel() < level) progress.levelsData->OnWin();
    progress.gameData->RemoveClaim();  // the test says what is due
  }
  void BombLevel() { main::level::LevelsManager::gameLevel.type = main::level::LevelType::bomb; }

  static rt::Button* Button(const char* name, rt::Transform* parent, bool shown = true) {
    auto* go = rt::GameObject::Create(name, parent);
    go->AddComponent<rt::RectTransform>();
    go->SetActive(shown);
    return go->AddComponent<rt::Button>();
  }
  // Needs the manager, which is copied into the panel here. The object starts inactive, so a panel
  // that a test finds shown was opened by the game code.
  template <class T>
  T* Panel(const char* name, rt::Transform* parent) {
    auto* go = rt::GameObject::Create(name, parent);
    go->AddComponent<rt::RectTransform>();
    go->SetActive(false);
    auto* p = go->AddComponent<T>();
    p->m_ClaimsManager = manager;
    p->m_LevelsData = progress.levelsData;
    p->m_Image = go->AddComponent<rt::Image>();
    return p;
  }
  // The three buttons start hidden. Which of them appears is the panel's decision by level, and
  // that is what the tests check.
  void Rewarded(main::ui::RewardedPanel* p, std::shared_ptr<engine::store::Store> store) {
    p->_store = std::move(store);
    p->_gameData = progress.gameData;
    p->_freeRewardedButton = Button("Free", p->transform(), false);
    p->_rewardedButton = Button("Video", p->transform(), false);
    p->_cancelButton = Button("Cancel", p->transform(), false);
  }

  // Builds the scene and runs its first frame (the offers open) and the next (the panels that
  // opened wire their buttons).
  void Start() {
    // The whole scene is made and wired between BeginBuild and EndBuild, before any frame runs, so
    // no component is stepped with half of its fields set.
    w.runtime->BeginBuild();
    auto* root = rt::GameObject::Create("Claims");
    root->AddComponent<rt::RectTransform>();
    // Comes before the panels, since Panel copies this pointer and would otherwise store null.
    manager = root->AddComponent<main::ui::ClaimsManager>();
    manager->_gameData = progress.gameData;
    manager->_senser = sound;
    jingle = root->AddComponent<rt::AudioSource>();
    // Keeps the source quiet when the scene starts, so it plays when the manager asks for it and
    // not by itself.
    jingle->SetPlayOnAwake(false);
    manager->_source = jingle;
    rt::Transform* t = root->transform();

    claim = Panel<main::ui::ClaimPanel>("ClaimPanel", t);
    claim->_placementSettings = placements;
    claim->_claimButton = Button("Claim", claim->transform());
    skin = Panel<main::ui::RewardedSkinPanel>("RewardedSkin", t);
    Rewarded(skin, skins);
    shape = Panel<main::ui::RewardedShapePanel>("RewardedShape", t);
    Rewarded(shape, shapes);
    holiday = Panel<main::ui::RewardedIndependencyDay>("IndependencyDay", t);
    // The holiday panel works on the same store as the skin panel, so a skin taken in either is
    // owned in both.
    holiday->_store = skins;
    holiday->_rewardedButton = Button("Take", holiday->transform());

    auto* prizeGo = rt::GameObject::Create("KeyPrize", t);
    prizeGo->AddComponent<rt::RectTransform>();
    prizeGo->SetActive(false);
    prize = prizeGo->AddComponent<main::ui::KeyPrizePanel>();
    prize->_boxPrizeItem = rt::Prefab("TestPrizeBox");
    prize->_boxesContent = rt::GameObject::Create("Boxes", prizeGo->transform())->transform();
    // The best prize can come from either store. A test that wants a certain prize has to leave
    // just that product unowned across both.
    prize->_stores = {skins, shapes};
    prize->_coinsData = coins;
    prize->_gameData = progress.gameData;
    prize->_moneyPrize = rt::Sprite::Coin(16);
    prize->_bestItem =
        rt::GameObject::Create("Best", prizeGo->transform())->AddComponent<rt::Image>();
    prize->_bestItemAmout =
        rt::GameObject::Create("BestAmount", prizeGo->transform())->AddComponent<rt::Text>();
    // Three toggles, matching the three keys that open the screen.
    for (int i = 0; i < 3; ++i) {
      auto* k = rt::GameObject::Create("Key", prizeGo->transform());
      k->AddComponent<rt::RectTransform>();
      prize->_keys.push_back(k->AddComponent<rt::Toggle>());
    }
    // Unlike the buttons of the rewarded panels, this one and the next start switched on. A test
    // that finds them hidden after Show thus proves that the panel hid them.
    prize->_rewardKeys = Button("MoreKeys", prizeGo->transform());
    prize->_closePanel = Button("Close", prizeGo->transform());

    // The manager learns of the panels last, once they are fully wired.
    manager->_claimPanel = claim;
    manager->_rewardedSkinPanel = skin;
    manager->_rewardedShapePanel = shape;
    manager->_keyPrizePanel = prize;
    manager->_claimIndependencyDay = holiday;
    w.runtime->EndBuild();
    w.Step(2);
  }

  // Asks for activity in the hierarchy, so a button that is itself switched on still counts as
  // hidden inside a closed panel. Null counts as not shown.
  static bool Shown(const rt::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  // Acts like a finger: a null, hidden or disabled button gets no click, and nothing is reported.
  // A test should therefore check the effect, as a press that did nothing does not fail by itself.
  static void Press(rt::Button* b) {
    if (Shown(b) && b->IsInteractable()) b->onClick.Invoke();
  }
  engine::store::ProductStatue State(engine::store::Store& s, int id) {
    return s.GetProductState(id);
  }
};

}  // namespace ragshot::test
