/*
 * Gives the store tests a headless game with the shipped content, a way to write save files and
 * shortcuts to the store's objects. The order of use is construct, Save, Load, and then the
 * shortcuts, because the screens exist only once the scene is loaded. The constructor fills static
 * registries and the destructor empties them, so two of these must not live at once.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Content.h"
#include "content/data/StoreAssets.h"
#include "content/scenes/EnvironmentScene.h"
#include "game/apps/ADSManager.h"
#include "game/data/AssetDatabase.h"
#include "game/data/FieldKey.h"
#include "game/engine/CoinsData.h"
#include "game/engine/store/Store.h"
#include "game/engine/store/StoreContainer.h"
#include "game/level/LevelWorld.h"
#include "game/main/level/LevelsData.h"
#include "game/main/store/MarketViewPanel.h"
#include "game/main/store/NextSkin.h"
#include "game/main/store/ProductView.h"
#include "game/main/store/StoreViewPanel.h"
#include "game/ui/ScreensWorld.h"
#include "runtime/app/Runtime.h"
#include "runtime/storage/SaveFile.h"
#include "support/TestWorld.h"

namespace ragshot::test {

// The shipped game's first environment with its store, headless, and adverts that reward when
// the test says so.
struct ShippedStore {
  // Declared ahead of the world, so it is built before it and destroyed after it.
  LevelWorld::Statics statics;
  TestWorld w;
  // Shared with ADSManager, so a test can reward a video through this same object.
  std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();

  ShippedStore() {
    // Cleared before registering, so nothing left by an earlier test mixes with this content.
    data::AssetDatabase::Clear();
    content::EnvironmentSceneHooks::Clear();
    content::RegisterAll();
    apps::ADSManager::Initialize(ads, true, 1);
  }
  ~ShippedStore() {
    // This body runs before the members are destroyed, so the registries are emptied while the
    // world still exists.
    apps::ADSManager::ResetForTests();
    content::EnvironmentSceneHooks::Clear();
    data::AssetDatabase::Clear();
  }

  // Saved values written before anything reads them.
  template <class T>
  static void Save(const std::string& file, const std::string& key, T value) {
    // FilePath serves only to turn the name into a path, so int is used whatever T is. T itself
    // should be the type the game reads, such as 0.9f for a float.
    rt::SaveFile::Save<T>(key, value, data::FieldKey<int>::FilePath(file));
  }

  void Load() {
    w.runtime->LoadSceneNow(content::CurrentEnvironmentScene());
    // Half a second at 60 frames a second for the scene and its screens to start.
    w.Step(30);
  }
  template <class T>
  static T* Find() {
    // Inactive objects count too, since a closed screen has to be found before it is opened.
    auto all = rt::FindObjectsOfType<T>(true);
    return all.empty() ? nullptr : all.front();
  }
  main::store::MarketViewPanel* market() const { return Find<main::store::MarketViewPanel>(); }
  // Needs a loaded scene; an index past the last tab throws.
  main::store::StoreViewPanel* tab(size_t i) const { return market()->_storePanels.at(i); }
  std::shared_ptr<engine::CoinsData> coins() const {
    return data::AssetDatabase::Get<engine::CoinsData>("CoinsData");
  }
  std::shared_ptr<engine::store::Store> store(const std::string& name) const {
    return data::AssetDatabase::Get<engine::store::Store>(name);
  }
  std::shared_ptr<main::level::LevelsData> levels() const {
    return data::AssetDatabase::Get<main::level::LevelsData>("LevelsData");
  }
  // Runs the click handlers directly, with no pointer or layout involved, so a covered button can
  // be pressed too.
  static void Press(rt::Button* b) { b->onClick.Invoke(); }
};

}  // namespace ragshot::test
