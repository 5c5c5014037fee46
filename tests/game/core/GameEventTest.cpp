#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/GameEvent.h"
#include "runtime/scene/GameObject.h"
#include "support/TestWorld.h"

namespace ragshot::events {
namespace {

struct IHeard {
  virtual ~IHeard() = default;
  virtual void Heard() = 0;
};

struct Log {
  std::vector<std::string> calls;
};

// A listener that records its name and may run something while it is called.
struct Named : IHeard {
  Named(std::string n, Log& log) : name(std::move(n)), log(log) {}
  void Heard() override {
    log.calls.push_back(name);
    if (onHeard) {
      auto f = std::move(onHeard);  // once
      onHeard = nullptr;
      f();
    }
  }
  std::string name;
  Log& log;
  std::function<void()> onHeard;
};

struct SceneListener : rt::Component, IHeard {
  void Heard() override { ++heard; }
  int heard = 0;
};

void CallAll(GameEvent<IHeard>& e) {
  e.Invoke([](IHeard* l) { l->Heard(); });
}

TEST(GameEvent, DoubleSubscribeIsCalledTwiceAndUnsubscribeRemovesOne) {
  Log log;
  Named a("a", log), b("b", log);
  GameEvent<IHeard> e;
  e.Subscribe(&a);
  e.Subscribe(&b);
  e.Subscribe(&a);
  CallAll(e);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"a", "b", "a"}));

  e.Unsubscribe(&a);  // the first occurrence
  log.calls.clear();
  CallAll(e);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"b", "a"}));

  Named stranger("x", log);
  e.Unsubscribe(&stranger);  // not there: nothing happens
  EXPECT_EQ(e.count(), 2u);
  e.UnsubscribeAll();
  log.calls.clear();
  CallAll(e);
  EXPECT_TRUE(log.calls.empty());
}

TEST(GameEvent, AbsentListenerFailsAndChangesNothing) {
  Log log;
  Named a("a", log);
  GameEvent<IHeard> e;
  e.Subscribe(&a);
  EXPECT_THROW(e.Subscribe(nullptr), rt::ArgumentNullException);
  EXPECT_THROW(e.Unsubscribe(nullptr), rt::ArgumentNullException);
  EXPECT_EQ(e.count(), 1u);
  CallAll(e);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"a"}));
}

TEST(GameEvent, DestroyedSceneListenerIsSkippedThenPurged) {
  test::TestWorld w;
  auto* keptObject = rt::GameObject::Create("kept");
  auto* kept = keptObject->AddComponent<SceneListener>();
  auto* goneObject = rt::GameObject::Create("gone");
  auto* gone = goneObject->AddComponent<SceneListener>();
  Log log;
  Named plain("plain", log);

  GameEvent<IHeard> e;
  e.Subscribe(gone);
  e.Subscribe(kept);
  e.Subscribe(&plain);
  rt::Destroy(goneObject);
  w.Step();

  CallAll(e);  // must not touch the destroyed listener
  EXPECT_EQ(kept->heard, 1);
  EXPECT_EQ(log.calls.size(), 1u);
  EXPECT_EQ(e.count(), 3u);  // still listed until purged

  e.CleanSubscribes();
  EXPECT_EQ(e.count(), 2u);
  CallAll(e);
  EXPECT_EQ(kept->heard, 2);
}

TEST(GameEvent, InvokeReadsTheLengthAgainAtEveryStep) {
  Log log;
  GameEvent<IHeard> e;
  Named a("a", log), b("b", log), c("c", log), late("late", log);

  // Added during the call: heard in the same call.
  e.Subscribe(&a);
  e.Subscribe(&b);
  a.onHeard = [&] { e.Subscribe(&late); };
  CallAll(e);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"a", "b", "late"}));

  // Removed during the call: the next one shifts into its place and is passed over this time.
  e.UnsubscribeAll();
  e.Subscribe(&a);
  e.Subscribe(&b);
  e.Subscribe(&c);
  a.onHeard = [&] { e.Unsubscribe(&a); };
  log.calls.clear();
  CallAll(e);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"a", "c"}));
  log.calls.clear();
  CallAll(e);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"b", "c"}));
}

TEST(GameEvent, ManyListenersAddedDuringInvokeAreSafe) {
  // Growing the list while it is walked must not leave a dangling entry.
  Log log;
  GameEvent<IHeard> e;
  std::vector<std::unique_ptr<Named>> extra;
  for (int i = 0; i < 64; ++i) extra.push_back(std::make_unique<Named>("x", log));
  Named first("first", log);
  first.onHeard = [&] {
    for (auto& x : extra) e.Subscribe(x.get());
  };
  e.Subscribe(&first);
  CallAll(e);
  EXPECT_EQ(log.calls.size(), 65u);
}

}  // namespace
}  // namespace ragshot::events
