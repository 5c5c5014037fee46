#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "content/AutoplayWorld.h"
#include "content/data/AppsAssets.h"
#include "content/data/DataAssets.h"
#include "game/apps/ADSManager.h"
#include "game/apps/AppsIntegration.h"
#include "game/apps/FullScreenAd.h"
#include "game/apps/vorn/AppLovinADS.h"
#include "game/engine/CoinsData.h"
#include "game/main/level/GameManager.h"
#include "game/main/level/LevelsData.h"
#include "game/main/ui/PanelWin.h"
#include "runtime/services/AdMediationSdk.h"
#include "runtime/time/Time.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/RectTransform.h"

namespace ragshot {
namespace {

using Sdk = rt::services::AdMediationSdk;

// The shipped start-up settings with the release provider and the local ad service.
void StartAdsAsShipped(test::ContentWorld& world) {
  std::ifstream in(world.previousAssets + "/data/AppsSettings.json");
  std::stringstream text;
  text << in.rdbuf();
  world.Write("data/AppsSettings.json", text.str());
  content::RegisterAppsAssets();
  Sdk::ResetForTests();
  apps::AppsIntegration::ResetForTests();
  apps::AppsIntegration::SetProviderOverride("sdk");
  apps::AppsIntegration::Initialize();
  // As the loading screen does, the game starts once the service is up.
  ASSERT_TRUE(world.w.StepUntil([] { return apps::vorn::AppLovinADS::isInited; }, 60));
}

rt::Vector2 Centre(rt::Button* button) {
  auto c = button->GetComponent<rt::RectTransform>()->GetWorldCorners();
  return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

// The bot wins the third level; the player takes the video claim with a finger, the service's
// "user" watches the video to the end, and the wallet grows by three shares of the collection.
TEST(AdServiceWin, AWatchedTripleClaimPaysThreeSharesOfTheWin) {
  test::AutoplayWorld a;
  a.world.WriteGameData({"forest"});
  a.world.Write("data/CoinsData.json", R"({"_id": 0, "hitPrice": 10, "doubleHitPrice": 5})");
  for (const char* n : {"01", "02", "03"})
    a.world.Write(std::string("levels/forest/") + n + ".json", test::SmallLevel());
  StartAdsAsShipped(a.world);
  ASSERT_TRUE(dynamic_cast<apps::vorn::AppLovinADS*>(apps::ADSManager::provider()));
  auto levels = data::AssetDatabase::Get<main::level::LevelsData>(content::assets::kLevelsData);
  levels->OnWin();  // the win of level 2 makes it 3, which offers the video first
  auto coins = data::AssetDatabase::Get<engine::CoinsData>(content::assets::kCoinsData);
  const int before = coins->totalCoins();

  app::Bot::Options o;
  o.seed = 3;
  a.Start(o);
  main::ui::PanelWin* win = nullptr;
  auto x3Showing = [&] {
    for (auto* p : rt::FindObjectsOfType<main::ui::PanelWin>())
      if (p->gameObject()->activeInHierarchy() && p->_claimX3 &&
          p->_claimX3->gameObject()->activeInHierarchy() && p->_claimX3->IsInteractable())
        win = p;
    return win != nullptr;
  };
  ASSERT_TRUE(a.world.w.StepUntil(x3Showing, 60 * 60)) << "no win screen with the video claim";
  ASSERT_TRUE(GameManager::isCompleted());
  a.world.w.Step();  // the screen's first frame wires its buttons
  const int share = coins->collectedCoins() + coins->collectedBonus();
  ASSERT_GT(share, 0) << "the bot's hits collected nothing";
  ASSERT_TRUE(Sdk::IsRewardedAdReady(apps::AppsIntegration::settings()->rewardedAdUnit));

  a.world.w.input->Tap(Centre(win->_claimX3));
  ASSERT_TRUE(a.world.w.StepUntil([] { return Sdk::isAdShowing(); }, 10));
  EXPECT_EQ(Sdk::showingPlacement(), "CoinsX3");
  EXPECT_EQ(rt::Time::timeScale(), 0) << "the game stands still under the video";
  EXPECT_EQ(coins->totalCoins(), before + share);
  ASSERT_TRUE(a.world.w.StepUntil([] { return !apps::FullScreenAd::isShowing(); }, 4 * 60));
  EXPECT_EQ(coins->totalCoins(), before + 3 * share);
  rt::Ref<main::ui::PanelWin> screen(win);
  ASSERT_TRUE(a.world.w.StepUntil([&] { return !screen; }, 120)) << "the next level loads";
  EXPECT_EQ(coins->totalCoins(), before + 3 * share) << "paid once, three shares in all";
  EXPECT_EQ(rt::Time::timeScale(), 1);
  apps::AppsIntegration::Shutdown();
}

}  // namespace
}  // namespace ragshot
