/*
 * Runs the loading scene from its load to the switch into the environment scene, under different
 * consent regions and with the settings file missing. The fixture clears the static state of the
 * app services and the asset database around each test, then registers the content the scene
 * needs. A test that wants other settings puts them in the database before it loads the scene.
 * After that it steps frames, taps buttons where needed, and checks the outcome through the active
 * scene, the views, the log and the counters the services keep.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "content/Content.h"
#include "content/data/AppsAssets.h"
#include "content/scenes/EnvironmentScene.h"
#include "content/scenes/LoadingScene.h"
#include "game/apps/ADSManager.h"
#include "game/apps/AppsIntegration.h"
#include "game/apps/EventsLogger.h"
#include "game/apps/FacebookApp.h"
#include "game/apps/FirebaseEvents.h"
#include "game/apps/main/PrivacyCanvas.h"
#include "game/apps/vorn/AppLovinADS.h"
#include "game/data/AssetDatabase.h"
#include "game/data/FieldKey.h"
#include "game/loading/LoadingView.h"
#include "game/notification/NotificationsManager.h"
#include "runtime/core/Application.h"
#include "runtime/input/Input.h"
#include "runtime/services/AdMediationSdk.h"
#include "runtime/services/AppAnalyticsSdk.h"
#include "runtime/services/AttributionSdk.h"
#include "runtime/services/LocalNotifications.h"
#include "runtime/services/SocialSdk.h"
#include "runtime/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace ragshot::content {
namespace {

using apps::main::PrivacyCanvas;
using Sdk = rt::services::AdMediationSdk;

// All of this state is static, so it outlives the test world that set it. With a flag such as
// isInited left true, the next test would begin with that service already marked as started.
void ResetApps() {
  apps::ADSManager::ResetForTests();
  apps::AppsIntegration::ResetForTests();
  apps::EventsLogger::ClearEvents();
  rt::services::AppAnalyticsSdk::WaitForChecks();
  apps::FirebaseEvents::isInited = false;
  apps::FacebookApp::s_IsInited = false;
  apps::vorn::AppLovinADS::isInited = false;
  notification::NotificationsManager::_isInited = false;
  Sdk::ResetForTests();
  rt::services::AttributionSdk::ResetForTests();
  rt::services::LocalNotifications::ResetForTests();
  rt::services::SocialSdk::ResetForTests();
}

class LoadingSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::Input::SetScreenSize(540, 960);
    // The same reset runs here and in TearDown, so a test neither inherits state from other suites
    // in the process nor leaves its own behind.
    ResetApps();
    data::AssetDatabase::Clear();
    RegisterAll();
    RegisterAppsAssets();
    RegisterLoadingScene();
  }
  void TearDown() override {
    ResetApps();
    data::AssetDatabase::Clear();
  }

  // The shipped settings in a given consent region, with the given ad provider.
  void UseConsentRegion(Sdk::ConsentDialogState state, const std::string& provider) {
    // The change goes into a copy, and Put then replaces the entry under the same name. Whoever
    // asks for "AppsSettings" later gets the copy, so this has to run before the scene is loaded.
    auto settings = std::make_shared<apps::AppsSettings>(
        *data::AssetDatabase::Get<apps::AppsSettings>("AppsSettings"));
    settings->adMediationSandbox.consentDialogState = state;
    // At 60 frames a second this delay is about 30 frames, so a test that looks after 3 steps
    // still finds the service on its way up.
    settings->adMediationSandbox.initDelaySeconds = 0.5f;
    data::AssetDatabase::Put("AppsSettings", settings);
    apps::AppsIntegration::SetProviderOverride(provider);
  }
  void TapObject(rt::GameObject* go) {
    auto corners = go->GetComponent<rt::RectTransform>()->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 200) and
    // (300, 260) give a tap at (200, 230).
    world.input->Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    // A tap is played out over several frames. The wait ends when the input has nothing left to
    // play, and two more frames let the game react to it.
    world.StepUntil([&] { return world.input->idle(); }, 60);
    world.Step(2);
  }
  bool InGame() const { return world.runtime->activeScene().name() == CurrentEnvironmentScene(); }

  test::TestWorld world;
};

TEST_F(LoadingSceneTest, ShippedSettingsGoStraightIntoTheGame) {
  world.runtime->LoadSceneNow(kLoadingScene);
  ASSERT_TRUE(world.StepUntil([&] { return InGame(); }, 30));
  // The default passed here is 0, so a 1 has to come from a stored value.
  EXPECT_EQ(data::FieldKey<int>("SDK", "Is Accepted", 0, true).value(), 1);
  EXPECT_EQ(rt::services::AttributionSdk::startCount(), 1);
  // Money is read as it is written: 0.02 dollars, not 0.0199999996.
  EXPECT_EQ(
      data::AssetDatabase::Get<apps::AppsSettings>("AppsSettings")->adMediationSandbox.revenuePerAd,
      0.02);
}

TEST_F(LoadingSceneTest, WhereConsentAppliesOnlyAcceptOpensTheEnvironment) {
  UseConsentRegion(Sdk::ConsentDialogState::Applies, "");
  world.runtime->LoadSceneNow(kLoadingScene);
  world.Step(3);
  auto* privacy = rt::FindObjectOfType<PrivacyCanvas>();
  ASSERT_NE(privacy, nullptr);
  EXPECT_TRUE(privacy->isShowed());
  EXPECT_TRUE(privacy->_contents->activeSelf());
  EXPECT_TRUE(apps::ADSManager::isInited());

  // Reading the policy leaves the screen up; the game waits for "accept".
  TapObject(privacy->_privacy->gameObject());
  EXPECT_TRUE(world.Logged("OpenURL (headless): https://"));
  // Half a second more of frames shows that opening the policy does not lead into the game a
  // little later either.
  world.Step(30);
  EXPECT_EQ(world.runtime->activeScene().name(), kLoadingScene);

  TapObject(privacy->_accept->gameObject());
  ASSERT_TRUE(world.StepUntil([&] { return InGame(); }, 120));
  EXPECT_EQ(data::FieldKey<int>("SDK", "Is Accepted", 0, true).value(), 1);
  EXPECT_EQ(rt::services::AttributionSdk::startCount(), 1);
  // The reminder scheduler outlives the loading scene.
  EXPECT_EQ(rt::FindObjectsOfType<notification::NotificationsManager>().size(), 1u);
  EXPECT_EQ(rt::services::LocalNotifications::scheduled().size(), 5u);
}

TEST_F(LoadingSceneTest, APlayerWhoAcceptedBeforeGoesStraightInOnceTheServiceIsUp) {
  // The acceptance is stored before the scene loads, so the scene finds it there from its first
  // frame.
  data::FieldKey<int>("SDK", "Is Accepted", 0, true).SetValue(1);
  UseConsentRegion(Sdk::ConsentDialogState::Applies, "sdk");
  world.runtime->LoadSceneNow(kLoadingScene);
  world.Step(3);
  auto* privacy = rt::FindObjectOfType<PrivacyCanvas>();
  ASSERT_NE(privacy, nullptr);
  EXPECT_FALSE(privacy->isFinished());  // waiting for the service
  // Checked on each polled frame, because a screen that appeared briefly and closed again would be
  // missed by a single look at the end.
  bool everShown = false;
  ASSERT_TRUE(world.StepUntil(
      [&] {
        if (auto* p = rt::FindObjectOfType<PrivacyCanvas>()) everShown |= p->isShowed();
        return InGame();
      },
      120));
  EXPECT_FALSE(everShown);
  EXPECT_TRUE(Sdk::IsInitialized());
  EXPECT_TRUE(apps::vorn::AppLovinADS::isInited);
}

TEST_F(LoadingSceneTest, MissingAppsSettingsIsSaidOnScreenAndInTheLogThenTheGameGoesOn) {
  CurrentEnvironmentScene();  // the level data is read before the settings go missing
  const std::string assets = rt::Application::assetsPath();
  const std::string empty = world.dataDir + "/no-assets";
  // The folder exists but holds no files, so the settings lookup fails for want of the file and
  // not of the directory.
  std::filesystem::create_directories(empty + "/data");
  rt::Application::SetAssetsPath(empty);
  world.runtime->LoadSceneNow(kLoadingScene);
  world.Step(2);
  // The real path returns once the loading scene has met the missing file, because the environment
  // scene that follows needs the real assets.
  rt::Application::SetAssetsPath(assets);
  auto* view = rt::FindObjectOfType<loading::LoadingView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->error(), "AppsSettings not found in resource folder!");
  EXPECT_EQ(view->_statusText->text(), "AppsSettings not found in resource folder!");
  bool errorLogged = false;
  // The level counts as well as the words: the same text logged below Error does not pass.
  for (const auto& [level, line] : world.log)
    errorLogged |= level == rt::LogLevel::Error &&
                   line.find("AppsSettings not found in resource folder!") != std::string::npos;
  EXPECT_TRUE(errorLogged);
  // The limit is the time the error stays up, counted at 60 frames a second, plus 30 frames to
  // spare. An error time of 2 seconds would give 150 frames.
  ASSERT_TRUE(world.StepUntil([&] { return InGame(); },
                              static_cast<int>(loading::LoadingView::kErrorSeconds * 60) + 30));
}

}  // namespace
}  // namespace ragshot::content
