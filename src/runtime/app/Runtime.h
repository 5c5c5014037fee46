#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "runtime/app/Subsystem.h"
#include "runtime/core/Event.h"
#include "runtime/routine/RoutineScheduler.h"
#include "runtime/scene/Scene.h"
#include "runtime/time/Clock.h"

namespace ragshot::rt {

class InputSource;

// Progress of an asynchronous scene load.
struct AsyncOperation {
  bool isDone = false;
  float progress = 0;
};

// The engine instance: scenes, the frame loop and its systems. One at a time; hosts and tests
// create it, everything else reaches it through Current().
class Runtime {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  explicit Runtime(std::unique_ptr<Clock> clock = std::make_unique<SimulatedClock>());
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static Runtime* TryCurrent();

  // One frame in the engine's order (see DESIGN.md "The frame").
  void Frame();
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  Clock& clock() { return *clock_; }

  // Scenes.
  Scene& activeScene() { return *active_; }
  Scene& keptScene() { return *kept_; }
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return builders_.count(name) > 0; }
  std::vector<std::string> sceneNames() const;
  // Replaces the active scene at the end of this frame.
  void LoadScene(const std::string& name);
  // Replaces it at the end of the next frame; the operation tells when it is done.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Replaces it now (hosts and tests, outside the frame's callbacks). Called from inside a
  // frame it waits for the end of that frame, as LoadScene does: tearing the scene down under
  // the running callbacks would free the caller.
  void LoadSceneNow(const std::string& name);
  bool inFrame() const { return inFrame_; }
  Event<const std::string&> sceneLoaded;

  // While a build is open, Awake/OnEnable of new components wait until it closes, so a
  // template's builder (or a level file) can set fields first.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }

  // Destroys at the end of the frame, or after `delay` seconds of game time.
  void Destroy(Object* object, float delay = 0);
  void DestroyImmediate(Object* object);
  void DontDestroyOnLoad(GameObject* go);

  // Systems.
  // Safe from inside a system hook: a system added while the systems run joins after the loop.
  template <class T>
  T* AddSystem(std::unique_ptr<T> system, int order) {
    T* raw = system.get();
    systemsByType_[std::type_index(typeid(T))] = raw;
    pendingSystems_.push_back({order, std::move(system)});
    if (systemLoopDepth_ == 0) MergePendingSystems();
    return raw;
  }
  template <class T>
  T* GetSystem() const {
    auto it = systemsByType_.find(std::type_index(typeid(T)));
    return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
  }

  RoutineScheduler& routines() { return routines_; }
  void SetInputSource(std::unique_ptr<InputSource> source);
  InputSource* inputSource() const { return input_.get(); }

  // Frame-loop side of components.
  void RegisterComponent(Component* c);
  // Inside a build: RegisterComponent once the build closes.
  void DeferRegistration(Component* c);
  size_t liveComponentCount() const;
  // Components woken so far: a cached scene search is stale once this moves.
  uint64_t componentsWoken() const { return componentsWoken_; }
  // Whether a live component of type T (or one derived from it) woke after the first `since`
  // wakes. A component wakes when its object is first active, so a cached search of active
  // objects for T stays right until this turns true.
  template <class T>
  bool WokeSince(uint64_t since) const {
    return AnyWokeSince(since, [](Component* c) { return detail::ComponentCast<T>(c) != nullptr; });
  }
  // Whether a live component that woke after the first `since` wakes passes `test`.
  template <class F>
  bool AnyWokeSince(uint64_t since, F&& test) const {
    for (auto it = components_.rbegin(); it != components_.rend() && it->woken > since; ++it)
      if (it->token->alive && test(it->ptr)) return true;
    return false;
  }

  // Quit request from game code or the host.
  void Quit(int exitCode = 0) {
    quitRequested_ = true;
    exitCode_ = exitCode;
  }
  bool quitRequested() const { return quitRequested_; }
  int exitCode() const { return exitCode_; }

  // Calls f, logging what escapes it as one line; the frame goes on.
  template <class F>
  static void Guard(const Component* c, const char* what, F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      LogException(c, what, e.what());
    } catch (...) {
      LogException(c, what, "unknown exception");
    }
  }
  static void LogException(const Component* c, const char* what, const char* message);

  // Destroys one object now (OnDisable, OnDestroy, handles go absent).
  void DestroyNow(Object* object);

 private:
  struct SystemEntry {
    int order;
    std::unique_ptr<Subsystem> system;
  };
  struct PendingDestroy {
    Ref<Object> object;
    double due;  // game time; -1 = end of this frame
  };
  struct ComponentSlot {
    Component* ptr;
    std::shared_ptr<LifeToken> token;
    uint64_t woken = 0;  // its wake's number, in components_
  };
  void RunFixedSteps();
  void RunStarts();
  void RunStartsAndUpdates();
  // The components each frame hook may still call, in wake order: a component leaves a list
  // for good once its class turns out to have no such hook (its idle bit is set).
  enum Hook { kFixedUpdateHook, kUpdateHook, kLateUpdateHook, kHooks };
  // Calls `call` on every started, active and enabled component of the hook's list, in wake
  // order. Components woken meanwhile wait for the next pass; destroyed ones are skipped and
  // dropped, as are those found idle.
  template <class F>
  void ForEachRunning(const char* what, Hook hook, uint8_t idleBit, F call) {
    std::vector<ComponentSlot>& list = hooked_[hook];
    const size_t n = list.size();
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
      // Indices, not references: the call may grow the list and move it.
      Component* c = list[i].ptr;
      if (!list[i].token->alive || (c->idleHooks_ & idleBit) != 0) continue;
      if (kept != i) list[kept] = std::move(list[i]);
      ++kept;
      if (!c->runnable()) continue;
      Guard(c, what, [&] { call(c); });
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept),
               list.begin() + static_cast<std::ptrdiff_t>(n));
  }
  void RunLateUpdates();
  void RunGUI();
  void RunDestroys();
  void DoSceneLoad(const std::string& name);
  void DestroyGameObjectTree(GameObject* go);
  void CompactComponents();

  std::unique_ptr<Clock> clock_;
  std::unique_ptr<InputSource> input_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> kept_;
  std::map<std::string, SceneBuilder> builders_;
  std::string pendingScene_;
  int pendingSceneFrames_ = 0;
  std::shared_ptr<AsyncOperation> pendingOp_;
  int buildDepth_ = 0;
  std::vector<ComponentSlot> pendingAwake_;
  std::vector<ComponentSlot> components_;
  std::vector<ComponentSlot> hooked_[kHooks];
  uint64_t compactedAt_ = ~uint64_t{0};  // Object::destroyedCount() at the last sweep
  uint64_t componentsWoken_ = 0;
  std::vector<ComponentSlot> startQueue_;  // woken, not yet started
  std::vector<PendingDestroy> destroys_;
  std::vector<SystemEntry> systems_;
  std::vector<SystemEntry> pendingSystems_;
  int systemLoopDepth_ = 0;
  template <class F>
  void ForEachSystem(F&& f) {
    ++systemLoopDepth_;
    for (size_t i = 0; i < systems_.size(); ++i) f(*systems_[i].system);
    if (--systemLoopDepth_ == 0) MergePendingSystems();
  }
  void MergePendingSystems();
  std::map<std::type_index, Subsystem*> systemsByType_;
  RoutineScheduler routines_;
  double lastReal_ = 0;
  bool firstFrame_ = true;
  bool inFrame_ = false;
  double fixedAccumulator_ = 0;
  bool quitRequested_ = false;
  int exitCode_ = 0;
  friend class GameObject;
};

// Engine-wide helpers in the style the game's code is written in.
inline void Destroy(Object* object, float delay = 0) { Runtime::Current().Destroy(object, delay); }
inline void DestroyImmediate(Object* object) { Runtime::Current().DestroyImmediate(object); }
inline void DontDestroyOnLoad(GameObject* go) { Runtime::Current().DontDestroyOnLoad(go); }

// Every component of type T in the loaded scenes, in hierarchy order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  auto collect = [&](GameObject* go) { go->AppendComponents(out); };
  Runtime& rt = Runtime::Current();
  rt.activeScene().ForEachObject(includeInactive, collect);
  rt.keptScene().ForEachObject(includeInactive, collect);
  return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  auto all = FindObjectsOfType<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

// Scene loading by name, as game code calls it.
class SceneManager {
 public:
  static void LoadScene(const std::string& name) { Runtime::Current().LoadScene(name); }
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) {
    return Runtime::Current().LoadSceneAsync(name);
  }
  static const std::string& activeSceneName() { return Runtime::Current().activeScene().name(); }
};

}  // namespace ragshot::rt
