/*
 * Checks the manager that moves the game from one state to the next, the listener lists that
 * states call, the start of a core manager, and the control of engine time. The manager holds one
 * current state; a switch ends it, if there is one, and then starts the new one. Listener lists
 * belong to the listener interface and are reached through static calls, so they outlive a test
 * and each subscription must be taken back. The time values are global as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "game/core/CoreManager.h"
#include "game/core/GameStatue.h"
#include "game/core/NonInitializeException.h"
#include "game/core/StatueManager.h"
#include "game/core/TimeManager.h"
#include "runtime/scene/GameObject.h"
#include "support/TestWorld.h"

namespace ragshot::core {
namespace {

// Keeps a reference to a log shared by several states, so calls of different states appear in
// their true order. The log must outlive the recorder.
struct Recorder : IGameStatue {
  Recorder(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
  void Start() override { log.push_back(name + ".Start"); }
  void End() override { log.push_back(name + ".End"); }
  std::string name;
  std::vector<std::string>& log;
};

struct Manager : StatueManager {};

TEST(StatueManager, SwitchEndsTheOldStateThenStartsTheNewOne) {
  test::TestWorld w;
  auto* m = rt::GameObject::Create("manager")->AddComponent<Manager>();
  std::vector<std::string> log;
  Recorder a("a", log), b("b", log);

  EXPECT_EQ(m->gameStatue(), nullptr);
  m->SwitchToStatue(&a);  // first switch: nothing to end
  EXPECT_EQ(log, (std::vector<std::string>{"a.Start"}));

  m->SwitchToStatue(&b);
  m->SwitchToStatue(&b);  // the current state again is ended and restarted
  EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.End", "b.Start", "b.End", "b.Start"}));
  EXPECT_EQ(m->gameStatue(), &b);
}

TEST(StatueManager, SwitchToNoStateFailsAndKeepsTheCurrentOne) {
  test::TestWorld w;
  auto* m = rt::GameObject::Create("manager")->AddComponent<Manager>();
  std::vector<std::string> log;
  Recorder a("a", log);
  m->SwitchToStatue(&a);

  EXPECT_THROW(m->SwitchToStatue(nullptr), rt::ArgumentNullException);
  EXPECT_EQ(m->gameStatue(), &a);
  // No "a.End" here: the argument is checked before the current state is ended.
  EXPECT_EQ(log, (std::vector<std::string>{"a.Start"}));

  // The property write sets the state without running it.
  m->SetGameStatue(nullptr);
  // With the state cleared there is nothing to end, so a starts a second time with no "a.End"
  // between.
  m->SwitchToStatue(&a);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.Start"}));
}

// Two states that tell the same listener interface.
struct IPinged {
  virtual ~IPinged() = default;
  virtual void Pinged(const std::string& by) = 0;
};
struct PingFromA : GameStatue<IPinged> {
  void Start() override {
    Invoke([](IPinged* l) { l->Pinged("A"); });
  }
};
struct PingFromB : GameStatue<IPinged> {
  void Start() override {
    Invoke([](IPinged* l) { l->Pinged("B"); });
  }
};
struct PingListener : IPinged {
  void Pinged(const std::string& by) override { heard.push_back(by); }
  std::vector<std::string> heard;
};

TEST(GameStatue, StatesOfOneListenerInterfaceShareOneList) {
  PingListener l;
  // No instance is needed to subscribe. The list is found by the listener type IPinged, so
  // PingFromA and PingFromB use the same one.
  PingFromA::Subscribe(&l);  // through one class...
  PingFromB b;
  b.Start();  // ...heard by the other
  PingFromA a;
  a.Start();
  EXPECT_EQ(l.heard, (std::vector<std::string>{"B", "A"}));

  // Removes through B the entry that was added through A; the next Start must leave the count at
  // 2.
  PingFromB::Unsubscribe(&l);
  a.Start();
  EXPECT_EQ(l.heard.size(), 2u);
  EXPECT_THROW(PingFromA::Subscribe(nullptr), rt::ArgumentNullException);
  EXPECT_THROW(PingFromA::Unsubscribe(nullptr), rt::ArgumentNullException);

  // The base state does nothing.
  struct Plain : GameStatue<IPinged> {};
  // Someone has to be listening for the next check to mean anything: a base Start or End that
  // called listeners would raise the count to 3.
  PingFromA::Subscribe(&l);
  Plain p;
  p.Start();
  p.End();
  EXPECT_EQ(l.heard.size(), 2u);
  // The list lives on after this test while l is a local variable, so leaving it subscribed would
  // leave a dangling pointer.
  PingFromA::Unsubscribe(&l);
}

struct TestCoreManager : CoreManager {
  void OnInitialize() override {
    ++initialized;
    scaleSeen = rt::Time::timeScale();
  }
  int initialized = 0;
  // Taken inside the hook to show what was set before it ran; -1 means the hook has not run.
  float scaleSeen = -1;
};

TEST(CoreManager, CreationResetsTimeThenInitializes) {
  test::TestWorld w;
  // The next three values all differ from the expected ones, so the checks pass only if creation
  // really resets them.
  rt::Time::SetTimeScale(0.3f);
  rt::Time::SetScreenNeverSleeps(false);
  TimeManager::defaultScale = 0.5f;

  auto* m = rt::GameObject::Create("manager")->AddComponent<TestCoreManager>();
  // AddComponent itself runs OnInitialize; no step is needed first, and the two later steps must
  // not run it again.
  EXPECT_EQ(m->initialized, 1);
  EXPECT_FLOAT_EQ(m->scaleSeen, 1.0f);  // time was reset before OnInitialize ran
  EXPECT_FLOAT_EQ(TimeManager::defaultScale, 1.0f);
  EXPECT_TRUE(rt::Time::screenNeverSleeps());
  w.Step(2);
  EXPECT_EQ(m->initialized, 1);
}

static_assert(std::is_base_of_v<rt::Exception, exceptions::NonInitializeException>);

TEST(TimeManager, ScalesTheEnginesTime) {
  test::TestWorld w;
  TimeManager::Initialize();
  TimeManager::PauseSlow();
  EXPECT_FLOAT_EQ(rt::Time::timeScale(), 0.0001f);  // slow, not stopped
  EXPECT_GT(rt::Time::timeScale(), 0.0f);
  TimeManager::PauseGame();
  EXPECT_EQ(rt::Time::timeScale(), 0.0f);
  TimeManager::SetTimeScale(0.07f);
  EXPECT_FLOAT_EQ(rt::Time::timeScale(), 0.07f);
  TimeManager::MakeDefaultScale();
  EXPECT_EQ(rt::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace ragshot::core
