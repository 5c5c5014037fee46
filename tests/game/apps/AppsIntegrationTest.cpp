/*
 * Checks how the ad, analytics and attribution services start up, and the consent screen that
 * builds on that start. Start-up state is shared by the whole process, so the base fixture resets
 * it on both sides of a test. The first tests look at which services land in the application list,
 * in what order, and which ad provider the facade ends up holding. The consent tests run a
 * finished start-up first, assemble a canvas by hand, then drive it through its init callback and
 * button clicks and read the result from the saved flag and the SDK state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AppsTestSupport.h"
#include "game/apps/ADSDebugger.h"
#include "game/apps/AttributionTracker.h"
#include "game/apps/EventsDebug.h"
#include "game/apps/GameAnalyticsEvents.h"
#include "game/apps/exception/NullReferenceException.h"
#include "game/apps/main/PrivacyCanvas.h"
#include "game/data/FieldKey.h"
#include "runtime/core/Application.h"
#include "runtime/scene/GameObject.h"
#include "support/TestWorld.h"

namespace ragshot::apps {
namespace {

using Sdk = rt::services::AdMediationSdk;
using State = Sdk::ConsentDialogState;

// The three service switches and debug mode start off, so a test turns on just what it examines.
// The policy address is matched word for word by the consent screen test, so the two have to
// change together.
std::shared_ptr<AppsSettings> Settings() {
  auto s = std::make_shared<AppsSettings>();
  s->integrateFacebook = false;
  s->integrateADS = false;
  s->integrateGameAnalytics = false;
  s->debugMode = false;
  s->androidKey = "rgsh-secret-key-0123456789";
  s->bannerAdUnit = "3f9c1a7e52b04d68";
  s->interstitialAdUnit = "a41e8d03c7f2965b";
  s->rewardedAdUnit = "7b2d5e90f1c34a86";
  s->attributionDevKey = "attr-key-123456";
  s->attributionAppId = "com.ragshot.game";
  s->privacyPolicyUrl = "https://ragshot.example.com/privacy";
  s->adMediationSandbox.initDelaySeconds = 0;
  return s;
}

class AppsIntegrationTest : public ::testing::Test {
 protected:
  void SetUp() override { test::ResetApps(); }
  void TearDown() override {
    test::ResetApps();
    // Tests here register or put their own AppsSettings in the database; without this they would
    // leak into the next test.
    data::AssetDatabase::Clear();
  }
  test::TestWorld world;
};

TEST_F(AppsIntegrationTest, MissingSettingsAssetRaisesItsMessage) {
  // The assets path is global, so it is kept here and put back at the end of the test.
  const std::string assets = rt::Application::assetsPath();
  const std::string empty = world.dataDir + "/no-assets";
  std::filesystem::create_directories(empty + "/data");
  rt::Application::SetAssetsPath(empty);
  // Emptying the database first keeps settings loaded earlier from answering in place of the empty
  // folder.
  data::AssetDatabase::Clear();
  data::AssetDatabase::Register<AppsSettings>(
      [](const data::AssetReader&) { return std::make_shared<AppsSettings>(); });
  try {
    AppsIntegration::Initialize();
    ADD_FAILURE() << "no throw";
  } catch (const exception::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "AppsSettings not found in resource folder!");
  }
  // The automatic start passes the same exception on, and neither failed attempt marks the
  // integration as started.
  EXPECT_THROW(AppsIntegration::AutoInitialize(), exception::NullReferenceException);
  EXPECT_FALSE(AppsIntegration::isInited());
  // A damaged asset keeps its own message naming the file.
  { std::ofstream(empty + "/data/AppsSettings.json") << "{ not json"; }
  try {
    AppsIntegration::Initialize();
    ADD_FAILURE() << "no throw";
  } catch (const rt::DataFileException& e) {
    // Looking just for the path leaves the parser free to word the rest of its message.
    EXPECT_NE(std::string(e.what()).find("assets/data/AppsSettings.json"), std::string::npos);
  }
  rt::Application::SetAssetsPath(assets);
}

TEST_F(AppsIntegrationTest, StartsEachServiceOnceInTheFixedOrder) {
  auto s = Settings();
  s->integrateFacebook = s->integrateADS = s->integrateGameAnalytics = s->debugMode = true;
  // The override has to be in place before Initialize, because the provider is picked during that
  // call.
  AppsIntegration::SetProviderOverride("debug");
  AppsIntegration::Initialize(s);
  const auto& apps = AppsIntegration::applications();
  // An ASSERT, since the indexing below would run past the end of a shorter list.
  ASSERT_EQ(apps.size(), 4u);
  EXPECT_NE(dynamic_cast<FacebookApp*>(apps[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<ADSDebugger*>(apps[1].get()), nullptr);
  EXPECT_NE(dynamic_cast<GameAnalyticsEvents*>(apps[2].get()), nullptr);
  EXPECT_NE(dynamic_cast<EventsDebug*>(apps[3].get()), nullptr);
  // The facade must hold the very object in the list, not a second instance of the same type.
  EXPECT_EQ(ADSManager::provider(), apps[1].get());
  // Of the four applications, the analytics sink and the console sink are the two that receive
  // logged events.
  EXPECT_EQ(EventsLogger::totalLoggers(), 2);
  EXPECT_TRUE(FacebookApp::s_IsInited);
  // The readiness flag is set once the service's checks finish, so the test waits for them before
  // reading it.
  rt::services::AppAnalyticsSdk::WaitForChecks();
  EXPECT_TRUE(FirebaseEvents::isInited);
  EXPECT_TRUE(world.Logged("The apps is initialized..."));
  // A second start (the start-up hook, another loading screen) changes nothing.
  data::AssetDatabase::Put<AppsSettings>(AppsIntegration::appSettingsName, s);
  // With the settings stored under the lookup name, AutoInitialize cannot fail for want of an
  // asset. The count staying at 4 and the single log line therefore show that a repeated start is
  // ignored.
  AppsIntegration::Initialize(s);
  AppsIntegration::AutoInitialize();
  EXPECT_EQ(AppsIntegration::applications().size(), 4u);
  EXPECT_EQ(world.CountLogged("The apps is initialized..."), 1);
}

TEST_F(AppsIntegrationTest, ProviderFollowsTheOverrideThenTheSettings) {
  struct Case {
    const char* override;
    ShowADSType type;
    const char* expected;
  };
  // A known override beats the settings: "sdk" over Simulator gives the SDK. An unknown one falls
  // back to them: "bogus" over Debug gives the debugger.
  const Case cases[] = {
      {"", ShowADSType::Simulator, "simulator"},
      {"", ShowADSType::Debug, "debug"},
      {"", ShowADSType::Non, "sdk"},
      {"sdk", ShowADSType::Simulator, "sdk"},
      {"simulator", ShowADSType::Non, "simulator"},
      {"bogus", ShowADSType::Debug, "debug"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.override) + "/" + ToString(c.type));
    // Start-up runs once until it is reset, so without this each later row would still see the
    // first row's provider.
    test::ResetApps();
    auto s = Settings();
    s->integrateADS = true;
    s->showADSType = c.type;
    AppsIntegration::SetProviderOverride(c.override);
    AppsIntegration::Initialize(s);
    IADS* p = ADSManager::provider();
    // A null provider fails each cast and ends as "none", so a missing provider shows up as a
    // readable mismatch.
    std::string got = dynamic_cast<ADSSimulator*>(p)        ? "simulator"
                      : dynamic_cast<ADSDebugger*>(p)       ? "debug"
                      : dynamic_cast<vorn::AppLovinADS*>(p) ? "sdk"
                                                            : "none";
    EXPECT_EQ(got, c.expected);
    // The mediation service may start for the SDK provider alone; the simulator and the debugger
    // must leave it untouched.
    EXPECT_EQ(AppsIntegration::adMediationStarted(), got == "sdk");
  }
  EXPECT_TRUE(world.Logged("Unknown ads provider 'bogus'"));
}

TEST_F(AppsIntegrationTest, AdsOffLeavesTheFacadeAndTheServiceAlone) {
  AppsIntegration::Initialize(Settings());
  EXPECT_FALSE(ADSManager::isInited());
  EXPECT_TRUE(AppsIntegration::applications().empty());
  // A few frames pass first, so that a start put off to a later frame would be caught too.
  world.Step(5);
  EXPECT_FALSE(Sdk::IsInitialized());
}

// The consent screen on its own, with the attribution template it starts.
class PrivacyCanvasTest : public AppsIntegrationTest {
 protected:
  void SetUp() override {
    AppsIntegrationTest::SetUp();
    // The name must match _appsFlyerPrefab below. The template carries a real tracker, so counting
    // trackers tells how often the canvas created one.
    rt::Prefabs::Register("TestAttribution", [](rt::Transform* parent) {
      rt::GameObject* go = rt::GameObject::Create("TestAttribution", parent);
      go->AddComponent<AttributionTracker>();
      return go;
    });
    AppsIntegration::Initialize(Settings());
    rt::GameObject* root = rt::GameObject::Create("PrivacyCanvas");
    canvas = root->AddComponent<main::PrivacyCanvas>();
    contents = rt::GameObject::Create("Contents", root->transform());
    // Hidden from the start, so finding it active later proves that the canvas opened it.
    contents->SetActive(false);
    canvas->_contents = contents;
    canvas->_privacy =
        rt::GameObject::Create("Privacy", contents->transform())->AddComponent<rt::Button>();
    canvas->_termsAndConditions =
        rt::GameObject::Create("Terms", contents->transform())->AddComponent<rt::Button>();
    canvas->_accept =
        rt::GameObject::Create("Accept", contents->transform())->AddComponent<rt::Button>();
    canvas->_appsFlyerPrefab = "TestAttribution";
  }
  // Uses the same section, name and default as the key the first consent test writes: 0 stands for
  // nothing saved, 1 for accepted.
  static int SavedAccepted() { return data::FieldKey<int>("SDK", "Is Accepted", 0, true).value(); }

  main::PrivacyCanvas* canvas = nullptr;
  rt::GameObject* contents = nullptr;
};

TEST_F(PrivacyCanvasTest, APlayerWhoAcceptedBeforeNeverSeesTheScreen) {
  // Saved before the callback arrives, because the canvas has to skip the screen even though the
  // state says consent applies.
  data::FieldKey<int>("SDK", "Is Accepted", 0, true).SetValue(1);
  canvas->OnInitApplovin({State::Applies, "DE"});
  EXPECT_FALSE(canvas->isShowed());
  EXPECT_FALSE(contents->activeSelf());
  EXPECT_TRUE(canvas->isFinished());
  EXPECT_TRUE(rt::services::AttributionSdk::isStarted());
  // Told again (a late notification): tracking is not started twice.
  canvas->OnInitApplovin({State::Applies, "DE"});
  world.Step();
  EXPECT_EQ(rt::services::AttributionSdk::startCount(), 1);
  EXPECT_EQ(rt::FindObjectsOfType<AttributionTracker>().size(), 1u);
}

// The answer is stored as accepted and attribution starts, the same outcome as a press on the
// accept button but without showing anything.
TEST_F(PrivacyCanvasTest, WhereConsentDoesNotApplyItIsSettledAtOnce) {
  canvas->OnInitApplovin({State::DoesNotApply, "US"});
  EXPECT_FALSE(canvas->isShowed());
  EXPECT_TRUE(canvas->isFinished());
  EXPECT_EQ(SavedAccepted(), 1);
  EXPECT_TRUE(rt::services::AttributionSdk::isStarted());
}

TEST_F(PrivacyCanvasTest, WhereItAppliesOnlyAcceptMovesOn) {
  // An unknown state is handled as strictly as one where consent applies. The second pass also
  // calls the canvas while its screen is already open.
  for (State state : {State::Unknown, State::Applies}) {
    SCOPED_TRACE(Sdk::Name(state));
    canvas->OnInitApplovin({state, "DE"});
    EXPECT_TRUE(canvas->isShowed());
    EXPECT_TRUE(contents->activeSelf());
  }
  canvas->_privacy->onClick.Invoke();
  canvas->_termsAndConditions->onClick.Invoke();
  // Both links lead to the same page, so one line is expected twice. Opening them is not consent:
  // the screen stays up and attribution stays off.
  EXPECT_EQ(world.CountLogged("OpenURL (headless): https://ragshot.example.com/privacy"), 2);
  EXPECT_FALSE(canvas->isFinished());
  EXPECT_TRUE(contents->activeSelf());
  EXPECT_FALSE(rt::services::AttributionSdk::isStarted());

  canvas->_accept->onClick.Invoke();
  EXPECT_TRUE(Sdk::HasUserConsent());
  EXPECT_EQ(SavedAccepted(), 1);
  EXPECT_FALSE(contents->activeSelf());
  EXPECT_TRUE(canvas->isFinished());
  // Still 1, although the init callback came twice before the press.
  EXPECT_EQ(rt::services::AttributionSdk::startCount(), 1);
  // The tracker is kept across scene loads.
  world.runtime->RegisterScene("Next", [](rt::Scene&) {});
  // The new scene is empty, so a tracker found afterwards must have survived the load; exactly one
  // means it was not created again either.
  world.runtime->LoadSceneNow("Next");
  EXPECT_EQ(rt::FindObjectsOfType<AttributionTracker>().size(), 1u);
}

}  // namespace
}  // namespace ragshot::apps
