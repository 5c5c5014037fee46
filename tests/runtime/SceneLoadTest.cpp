/*
 * Checks scene changes: when the old scene goes, which objects outlive it and what happens when a
 * builder is unknown or throws. The fixture registers two scenes whose builders each create one
 * object with a Probe, and it collects the sceneLoaded names. Registering builds nothing; the
 * objects appear only on a load. LoadSceneNow acts at once outside a frame, while LoadScene, and
 * LoadSceneNow called during a frame, take effect at the frame's end.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "SceneProbe.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Scene.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using Calls = std::vector<std::string>;
using test::Probe;

struct SceneFixture : ::testing::Test {
  Calls calls;
  test::TestWorld w;
  std::vector<std::string> loaded;
  void SetUp() override {
    w.runtime->RegisterScene("Level", [this](rt::Scene&) {
      rt::GameObject::Create("level object")->AddComponent<Probe>(&calls, "level");
    });
    w.runtime->RegisterScene("Menu", [this](rt::Scene&) {
      rt::GameObject::Create("menu object")->AddComponent<Probe>(&calls, "menu");
    });
    w.runtime->sceneLoaded.Subscribe([this](const std::string& n) { loaded.push_back(n); });
  }
};

TEST_F(SceneFixture, LoadSceneReplacesAllButKeptObjectsAtTheEndOfTheFrame) {
  w.runtime->LoadSceneNow("Level");
  EXPECT_EQ(rt::SceneManager::activeSceneName(), "Level");
  auto* kept = rt::GameObject::Create("kept");
  auto* keptChild = rt::GameObject::Create("kept child", kept->transform());
  auto* keptProbe = keptChild->AddComponent<Probe>(&calls, "kept");
  // Keeping a root moves its child into the kept scene too, so keptChild needs no call of its own.
  rt::DontDestroyOnLoad(kept);
  // A Ref turns false once its object is destroyed, which a raw pointer couldn't show.
  rt::Ref<rt::GameObject> levelObj(rt::GameObject::Find("level object"));
  ASSERT_TRUE(levelObj);
  // Uses up the first frame, so the Start calls land before the clear and not in the list compared
  // below.
  w.Step();
  calls.clear();

  rt::SceneManager::LoadScene("Menu");
  EXPECT_TRUE(levelObj) << "the old scene lives until the end of the frame";
  w.Step();
  EXPECT_FALSE(levelObj);
  EXPECT_EQ(calls, (Calls{"level.OnDisable", "level.OnDestroy", "menu.Awake", "menu.OnEnable"}));
  EXPECT_EQ(rt::SceneManager::activeSceneName(), "Menu");
  EXPECT_EQ(loaded, (std::vector<std::string>{"Level", "Menu"}));
  ASSERT_TRUE(rt::IsLive(kept));
  EXPECT_EQ(kept->scene(), &w.runtime->keptScene());
  EXPECT_EQ(keptChild->scene(), &w.runtime->keptScene());
  EXPECT_EQ(rt::GameObject::Find("kept child"), keptChild);
  int before = keptProbe->updates;
  w.Step();
  EXPECT_EQ(keptProbe->updates, before + 1);
  EXPECT_EQ(rt::FindObjectsOfType<Probe>().size(), 2u);  // menu + kept
}

TEST_F(SceneFixture, LoadSceneAsyncCompletesAFrameLater) {
  w.runtime->LoadSceneNow("Level");
  auto op = rt::SceneManager::LoadSceneAsync("Menu");
  ASSERT_TRUE(op);
  EXPECT_FALSE(op->isDone);
  // The first frame after the request still belongs to the old scene; the switch comes with the
  // second.
  w.Step();
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(rt::SceneManager::activeSceneName(), "Level");
  w.Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(rt::SceneManager::activeSceneName(), "Menu");
  EXPECT_NE(rt::GameObject::Find("menu object"), nullptr);
  EXPECT_EQ(rt::GameObject::Find("level object"), nullptr);
}

TEST_F(SceneFixture, UnknownSceneIsRefusedAndNothingChanges) {
  w.runtime->LoadSceneNow("Level");
  rt::SceneManager::LoadScene("Nowhere");
  auto op = rt::SceneManager::LoadSceneAsync("Nowhere");
  // A refused load hands back a finished operation rather than null, so code waiting on isDone
  // doesn't hang.
  EXPECT_TRUE(op->isDone);
  w.Step(3);
  EXPECT_EQ(w.CountLogged("Scene 'Nowhere' couldn't be loaded"), 2);
  EXPECT_EQ(rt::SceneManager::activeSceneName(), "Level");
  EXPECT_NE(rt::GameObject::Find("level object"), nullptr);
}

TEST_F(SceneFixture, ABuilderThatThrowsIsLoggedAndWhatItBuiltStillWakes) {
  w.runtime->RegisterScene("Broken", [this](rt::Scene&) {
    rt::GameObject::Create("half")->AddComponent<Probe>(&calls, "half");
    throw std::runtime_error("missing asset");
  });
  // The exception ends the builder, not the build: the closing step still runs, so half wakes and
  // the building flag is cleared.
  w.runtime->LoadSceneNow("Broken");
  EXPECT_TRUE(w.Logged("Scene 'Broken' failed to build: missing asset"));
  EXPECT_EQ(calls, (Calls{"half.Awake", "half.OnEnable"}));
  EXPECT_FALSE(w.runtime->building());
}

TEST_F(SceneFixture, LoadSceneNowFromInsideAFrameWaitsForItsEnd) {
  struct Switcher : test::Probe {
    using Probe::Probe;
    void Update() override {
      // Counts the update first and then asks for the load; recordFrames is off here, which is why
      // no switch.Update appears in the expected list.
      Probe::Update();
      rt::Runtime::Current().LoadSceneNow("Menu");
    }
  };
  w.runtime->LoadSceneNow("Level");
  rt::GameObject::Create("switch")->AddComponent<Switcher>(&calls, "switch");
  auto* after = rt::GameObject::Create("after")->AddComponent<Probe>(&calls, "after");
  after->recordFrames = true;
  calls.clear();
  w.Step();
  EXPECT_EQ(rt::SceneManager::activeSceneName(), "Menu");
  // The rest of the frame ran on the old scene, then it was torn down root by root.
  EXPECT_EQ(calls,
            (Calls{"level.Start", "switch.Start", "after.Start", "after.Update", "after.LateUpdate",
                   "level.OnDisable", "level.OnDestroy", "switch.OnDisable", "switch.OnDestroy",
                   "after.OnDisable", "after.OnDestroy", "menu.Awake", "menu.OnEnable"}));
}

TEST_F(SceneFixture, PendingDelayedDestroyOfAKeptObjectSurvivesTheLoad) {
  auto* kept = rt::GameObject::Create("kept");
  rt::DontDestroyOnLoad(kept);
  rt::Ref<rt::GameObject> ref(kept);
  // The 0.5 s delay is still running when the scene changes, and 0.6 s of frames takes it past its
  // end.
  rt::Destroy(kept, 0.5f);
  w.runtime->LoadSceneNow("Menu");
  EXPECT_TRUE(ref);
  w.StepSeconds(0.6);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace ragshot
