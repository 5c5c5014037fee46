/*
 * Exercises the event logger, which passes each call to a list of registered sinks, newest first,
 * and remembers the names of started sessions. Recording sinks write their calls as text into one
 * shared vector, so a test can compare order across sinks as well as content. Other tests attach
 * the real console and analytics sinks and compare the exact lines or JSON they produce. The
 * logger is global, so the fixture empties its sinks and sessions around the tests.
 */
#include <gtest/gtest.h>

#include "game/apps/ArrayHasObjectNullException.h"
#include "game/apps/EventsDebug.h"
#include "game/apps/EventsLogger.h"
#include "game/apps/FacebookApp.h"
#include "game/apps/FirebaseEvents.h"
#include "game/apps/GameAnalyticsEvents.h"
#include "game/apps/ProgressEvents.h"
#include "runtime/services/AppAnalyticsSdk.h"
#include "runtime/services/GameAnalyticsSdk.h"
#include "runtime/services/SocialSdk.h"
#include "support/TestWorld.h"

namespace ragshot::apps {
namespace {

// Records every call as one text line, in call order across sinks.
struct RecordingSink : IEvent {
  // The vector is borrowed: several sinks write to the same one, which keeps their lines in true
  // call order, and it must outlive them.
  RecordingSink(std::string tag, std::vector<std::string>* out) : tag(std::move(tag)), out(out) {}
  void CustomEvent(const std::string& n, float v) override {
    // Numbers go through the console sink's formatter, so both spell a value the same way.
    out->push_back(tag + " custom " + n + " " + EventsDebug::FormatFloat(v));
  }
  void SessionEvent(const std::string& n, SessionStatue s) override {
    out->push_back(tag + " session " + n + " " + ToString(s));
  }
  void ProgressEvent(ProgressionStatus s, const std::string& p, int score) override {
    out->push_back(tag + " progress " + ToString(s) + " " + p + " " + std::to_string(score));
  }
  void ErrorEvent(ErrorSeverity, const std::string& m) override {
    out->push_back(tag + " error " + m);
  }
  void IAPEvent(const std::string& id, float) override { out->push_back(tag + " iap " + id); }
  void AdEvent(AdType t, const std::string& p) override {
    out->push_back(tag + " ad " + ToString(t) + " " + p);
  }
  std::string tag;
  std::vector<std::string>* out;
};

// Fails on custom events alone; the other calls are still recorded by the base.
struct ThrowingSink : RecordingSink {
  using RecordingSink::RecordingSink;
  void CustomEvent(const std::string&, float) override { throw std::runtime_error("sink down"); }
};

class EventsLoggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EventsLogger::ClearEvents();
    // Runs after the sinks are gone, so session names left by an earlier test are dropped without
    // being reported to anyone.
    EventsLogger::CompleteAllSessions();
    rt::services::GameAnalyticsSdk::recorder().Clear();
  }
  // The sinks point into the calls vector, so the logger lets go of them before the fixture is
  // destroyed.
  void TearDown() override { EventsLogger::ClearEvents(); }
  test::TestWorld world;
  std::vector<std::string> calls;
};

TEST_F(EventsLoggerTest, FanOutCallsTheLatestSinkFirstAndStopsAtAThrowingSink) {
  EventsLogger::AddEvent(std::make_shared<RecordingSink>("first", &calls));
  EventsLogger::AddEvent(std::make_shared<RecordingSink>("second", &calls));
  EventsLogger::AdEvent(AdType::Interstitial, "OnWin");
  // The sink added last is called first.
  EXPECT_EQ(calls, (std::vector<std::string>{"second ad Interstitial OnWin",
                                             "first ad Interstitial OnWin"}));
  EXPECT_EQ(EventsLogger::totalLoggers(), 2);

  calls.clear();
  // Added last, so it is the first to be called. Its exception leaves the fan-out at once and the
  // two healthy sinks hear nothing, which is why the list stays empty.
  EventsLogger::AddEvent(std::make_shared<ThrowingSink>("bad", &calls));
  EXPECT_THROW(EventsLogger::CustomEvent("x", 1), std::runtime_error);
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventsLoggerTest, RegistrationErrorsKeepWhatCameBefore) {
  EXPECT_THROW(EventsLogger::AddEvent(nullptr), rt::ArgumentNullException);
  EXPECT_THROW(EventsLogger::AddEvents(nullptr), rt::ArgumentNullException);
  // The null sits in the middle to show that entries are added one by one, not checked as a whole
  // beforehand.
  std::vector<std::shared_ptr<IEvent>> sinks{std::make_shared<RecordingSink>("a", &calls), nullptr,
                                             std::make_shared<RecordingSink>("c", &calls)};
  try {
    EventsLogger::AddEvents(&sinks);
    FAIL();
  } catch (const ArrayHasObjectNullException& e) {
    EXPECT_STREQ(e.what(), "One of objects in array has null value.");
  }
  // Only "a" went in: the null at index 1 stopped the loop before "c", and the two null calls
  // above added nothing.
  EXPECT_EQ(EventsLogger::totalLoggers(), 1);
}

TEST_F(EventsLoggerTest, SessionsAreTrackedAndCompletedOnce) {
  EventsLogger::AddEvent(std::make_shared<RecordingSink>("s", &calls));
  // With no session open, completing all of them sends nothing.
  EventsLogger::CompleteAllSessions();
  EXPECT_TRUE(calls.empty());
  EventsLogger::SessionEvent("StorePanel", SessionStatue::Started);
  EventsLogger::SessionEvent("StorePanel", SessionStatue::Started);
  EventsLogger::SessionEvent("StorePanel", SessionStatue::Completed);
  EventsLogger::SessionEvent("Never", SessionStatue::Completed);
  // Starting twice lists the name once. A single Completed event does not take it off the list,
  // and completing a name that was not started does not add it; CompleteAllSessions is what
  // empties the list.
  EXPECT_EQ(EventsLogger::activeStatues(), std::vector<std::string>{"StorePanel"});
  calls.clear();
  EventsLogger::CompleteAllSessions();
  EXPECT_EQ(calls, std::vector<std::string>{"s session StorePanel Completed"});
  EXPECT_TRUE(EventsLogger::activeStatues().empty());
}

TEST_F(EventsLoggerTest, ASinkThrowingWhileSessionsCompleteKeepsTheUnreportedNames) {
  struct DownOnB : RecordingSink {
    using RecordingSink::RecordingSink;
    void SessionEvent(const std::string& n, SessionStatue s) override {
      // Throws before recording, so the failed attempt leaves no line behind.
      if (down && n == "B" && s == SessionStatue::Completed) throw std::runtime_error("sink down");
      RecordingSink::SessionEvent(n, s);
    }
    // Lets the same registered sink recover for the second half of the test.
    bool down = true;
  };
  EventsLogger::AddEvent(std::make_shared<RecordingSink>("s", &calls));
  auto flaky = std::make_shared<DownOnB>("f", &calls);
  // Registered after the plain sink and so called before it, which means the plain sink does not
  // hear about B when this one throws.
  EventsLogger::AddEvent(flaky);
  for (const char* name : {"A", "B", "C"}) EventsLogger::SessionEvent(name, SessionStatue::Started);
  calls.clear();
  EXPECT_THROW(EventsLogger::CompleteAllSessions(), std::runtime_error);
  // A reaches both sinks, then B throws in the first one, so C is not tried at all.
  EXPECT_EQ(calls, (std::vector<std::string>{"f session A Completed", "s session A Completed"}));
  // A name leaves the list once all sinks have taken it: A is gone, while B and C wait for the
  // next attempt in their old order.
  EXPECT_EQ(EventsLogger::activeStatues(), (std::vector<std::string>{"B", "C"}));

  flaky->down = false;
  calls.clear();
  EventsLogger::CompleteAllSessions();
  // The retry picks up at B; A is not reported a second time.
  EXPECT_EQ(calls, (std::vector<std::string>{"f session B Completed", "s session B Completed",
                                             "f session C Completed", "s session C Completed"}));
  EXPECT_TRUE(EventsLogger::activeStatues().empty());
}

TEST_F(EventsLoggerTest, ConsoleSinkWritesTheGameLines) {
  EventsLogger::AddEvent(std::make_shared<EventsDebug>());
  EXPECT_TRUE(world.Logged("Events is initialized"));
  ProgressEvents::OnLevelStarted(12);
  EventsLogger::CustomEvent("ADS:ShowInterstitial:OnClaim", 1);
  EventsLogger::SessionEvent("Mission:Panel", SessionStatue::Started);
  EventsLogger::ErrorEvent(ErrorSeverity::Warning, "a:b");
  EventsLogger::IAPEvent("pack:1", 0.99f);
  EventsLogger::AdEvent(AdType::RewardedVideo, "x:y");
  // Colons become slashes in the custom, session and purchase names, while error messages and ad
  // placements keep theirs. The level number 12 turns into "Level_12", with a score of 1.
  for (const char* line : {
           "Progress-Event, ProgressionStatus: Start, progression: Level_12, score: 1",
           "Design-Event, Event name: ADS/ShowInterstitial/OnClaim, value: 1",
           "Session-Event, session name: Mission/Panel, statue: Started",
           "Error-Event, Severity: Warning, message: a:b",
           "IAP-Event, productIAPID: pack/1, price: 0.99",
           "Ads-Event, Type: RewardedVideo, Placement: x:y",
       })
    EXPECT_TRUE(world.Logged(line)) << line;
}

TEST_F(EventsLoggerTest, GameAnalyticsSinkTranslatesEachCall) {
  EventsLogger::AddEvent(std::make_shared<GameAnalyticsEvents>());
  EXPECT_TRUE(rt::services::GameAnalyticsSdk::isInitialized());
  // Drops what initialization recorded, so that index 0 below is the first translated call.
  rt::services::GameAnalyticsSdk::recorder().Clear();
  ProgressEvents::OnLevelFieled(3);
  EventsLogger::SessionEvent("Claim", SessionStatue::Started);
  EventsLogger::AdEvent(AdType::Undefined, "p");
  EventsLogger::IAPEvent("gem", 2);
  // A severity with no name of its own must come out as "undefined" and still be sent.
  EventsLogger::ErrorEvent(static_cast<ErrorSeverity>(9), "m");
  auto ev = rt::services::GameAnalyticsSdk::recorder().events();
  ASSERT_EQ(ev.size(), 5u);
  EXPECT_EQ(ev[0].Dump(),
            R"({"event":"progression","status":"fail","progression":"Level_3","score":1})");
  // Sessions have no event kind of their own here: name and status are joined into a design event,
  // with no value.
  EXPECT_EQ(ev[1].Dump(), R"({"event":"design","eventId":"Claim:Started"})");
  EXPECT_EQ(
      ev[2].Dump(),
      R"({"event":"ad","action":"show","adType":"undefined","adSdkName":"IronSource","placement":"p"})");
  // A purchase also travels as a design event, with its price as the value.
  EXPECT_EQ(ev[3].Dump(), R"({"event":"design","eventId":"IAP:gem","value":2.0})");
  EXPECT_EQ(ev[4].find("severity")->asString(), "undefined");
}

TEST_F(EventsLoggerTest, AppAnalyticsDropsEventsUntilReady) {
  rt::services::AppAnalyticsSdk::recorder().Clear();
  // Forces the not-ready state, since an earlier test may have left the flag set.
  FirebaseEvents::isInited = false;
  FirebaseEvents::LogEvent("early");
  FirebaseEvents::Initialize();
  rt::services::AppAnalyticsSdk::WaitForChecks();
  EXPECT_TRUE(FirebaseEvents::isInited);
  FirebaseEvents::LogEvent("late", "value", 2.5f);
  auto ev = rt::services::AppAnalyticsSdk::recorder().events();
  // Just "late" arrives: the early event was discarded, not held back until the service was ready.
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].Dump(), R"({"event":"late","parameters":{"value":2.5}})");
}

TEST_F(EventsLoggerTest, SocialActivationLogsTheActivationEvent) {
  rt::services::SocialSdk::ResetForTests();
  rt::services::SocialSdk::recorder().Clear();
  // Constructing the object is enough to start the service and log the activation.
  FacebookApp app;
  EXPECT_TRUE(FacebookApp::s_IsInited);
  bool found = false;
  // Other events may be recorded too and some may lack a name, so the loop searches and tests the
  // lookup before using it.
  for (auto& e : rt::services::SocialSdk::recorder().events())
    found |= e.find("name") && e.find("name")->asString() == "fb_mobile_activate_app";
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace ragshot::apps
