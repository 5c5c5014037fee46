/*
 * Runs the game loop and owns what it works on: the active scene, a kept scene that survives
 * loads, the systems and the lists of woken components. Frame calls input, fixed steps, Start and
 * Update, routines and systems, LateUpdate, rendering, destroys and scene loads in that fixed
 * order. Deletions asked for with Destroy and scene changes asked for during a frame are queued
 * and carried out at its end, once the callbacks have returned. The component lists hold life
 * tokens beside raw pointers, so a dead entry can be recognised without touching the freed
 * component.
 */
#include "runtime/app/Runtime.h"

#include <algorithm>
#include <unordered_set>

#include "runtime/core/Log.h"
#include "runtime/input/Input.h"
#include "runtime/input/InputSource.h"
#include "runtime/storage/SaveFile.h"
#include "runtime/time/Time.h"

namespace ragshot::rt {

namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime(std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)),
      active_(std::make_unique<Scene>("Untitled")),
      kept_(std::make_unique<Scene>("DontDestroyOnLoad")) {
  // Throwing before g_current is assigned leaves the running instance registered, as no destructor
  // runs for a constructor that threw.
  if (g_current) throw InvalidOperationException("Only one Runtime may exist at a time");
  g_current = this;
  Time::ResetAll();
  Input::Reset();
}

Runtime::~Runtime() {
  // Tear the scenes down while the systems still exist, so components can unregister.
  ForEachSystem([&](Subsystem& sys) { sys.OnSceneUnloading(); });
  // Walks a copy, because DestroyNow takes each root out of the scene's own list.
  for (GameObject* r : std::vector<GameObject*>(active_->roots())) DestroyNow(r);
  for (GameObject* r : std::vector<GameObject*>(kept_->roots())) DestroyNow(r);
  routines_.Clear();
  active_.reset();
  kept_.reset();
  systems_.clear();
  pendingSystems_.clear();
  systemsByType_.clear();
  // Cleared last, so OnDisable and OnDestroy callbacks run from here can still reach Current().
  g_current = nullptr;
}

Runtime& Runtime::Current() {
  if (!g_current) throw InvalidOperationException("No Runtime is running");
  return *g_current;
}

Runtime* Runtime::TryCurrent() { return g_current; }

// With a component the text reads like "Exception in Spring.Awake on 'Trap': message"; with a null
// one, `what` stands alone.
void Runtime::LogException(const Component* c, const char* what, const char* message) {
  std::string where = c ? c->typeName() + "." + what : std::string(what);
  if (c && c->gameObject()) where += " on '" + c->gameObject()->name() + "'";
  Log::Error("Exception in " + where + ": " + message);
}

void Runtime::MergePendingSystems() {
  if (pendingSystems_.empty()) return;
  for (auto& e : pendingSystems_) systems_.push_back(std::move(e));
  pendingSystems_.clear();
  // The stable sort keeps systems of equal order in the sequence they were added: A(10), B(0),
  // C(10) becomes B, A, C.
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](const SystemEntry& a, const SystemEntry& b) { return a.order < b.order; });
}

void Runtime::SetInputSource(std::unique_ptr<InputSource> source) { input_ = std::move(source); }

// ---- components ---------------------------------------------------------------------------

void Runtime::RegisterComponent(Component* c) {
  // May be called repeatedly for one component: awoken_ limits Awake to a single run, while
  // enableCalled_ pairs each OnEnable with a later OnDisable. Under an inactive object nothing
  // happens, so the component stays unwoken until a later call.
  if (c->destroying_ || !c->gameObject_ || !c->gameObject_->activeInHierarchy()) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    ++componentsWoken_;
    components_.push_back({c, c->lifeToken(), componentsWoken_});
    for (auto& list : hooked_) list.push_back({c, c->lifeToken()});
    startQueue_.push_back({c, c->lifeToken()});
    // Held in a local because Awake may destroy the component; the token must be tested before `c`
    // is touched again. An Awake that switches its own object off also ends here, without
    // OnEnable.
    auto token = c->lifeToken();
    Guard(c, "Awake", [&] { c->Awake(); });
    if (!token->alive || !c->gameObject_->activeInHierarchy()) return;
  }
  if (c->enabled_ && !c->enableCalled_) {
    c->enableCalled_ = true;
    Guard(c, "OnEnable", [&] { c->OnEnable(); });
  }
}

// Parks the component until EndBuild, so its Awake sees the finished hierarchy rather than a
// half-built one.
void Runtime::DeferRegistration(Component* c) { pendingAwake_.push_back({c, c->lifeToken()}); }

void Runtime::EndBuild() {
  if (buildDepth_ == 0) return;
  // Builds can nest: at depth 2 the inner EndBuild only lowers the count to 1, and the outer one
  // wakes everything.
  if (--buildDepth_ > 0) return;
  // Taken out first, so registrations deferred by an Awake go into a fresh list and not the one
  // being walked.
  auto pending = std::move(pendingAwake_);
  pendingAwake_.clear();
  for (auto& slot : pending)
    if (slot.token->alive) RegisterComponent(slot.ptr);
}

size_t Runtime::liveComponentCount() const {
  size_t n = 0;
  for (auto& s : components_) n += s.token->alive ? 1 : 0;
  return n;
}

void Runtime::CompactComponents() {
  // Every frame ends here; the lists are only walked when something died since.
  if (Object::destroyedCount() == compactedAt_) return;
  compactedAt_ = Object::destroyedCount();
  std::erase_if(components_, [](const ComponentSlot& s) { return !s.token->alive; });
  for (auto& list : hooked_)
    std::erase_if(list, [](const ComponentSlot& s) { return !s.token->alive; });
  std::erase_if(startQueue_, [](const ComponentSlot& s) { return !s.token->alive; });
}

// ---- the frame ----------------------------------------------------------------------------

void Runtime::Frame() {
  // Resets the flag however the frame is left, exceptions included; LoadSceneNow reads it to
  // decide whether it must postpone.
  struct InFrame {
    bool& flag;
    explicit InFrame(bool& f) : flag(f) { flag = true; }
    ~InFrame() { flag = false; }
  } inFrame(inFrame_);
  // Saves made during the frame reach the disk once per file, at its end.
  SaveFile::Batch saves;
  double now = clock_->Now();
  double realDelta = firstFrame_ ? 0.0 : now - lastReal_;
  if (firstFrame_) {
    // The first frame counts as one frame long, as a 60 fps host would see it.
    if (auto* sim = dynamic_cast<SimulatedClock*>(clock_.get())) realDelta = sim->frameSeconds();
    firstFrame_ = false;
  }
  lastReal_ = now;
  Time::BeginFrame(now, realDelta);

  // 1. input
  Input::BeginFrame();
  if (input_) Guard(nullptr, "input", [&] { input_->Poll(); });
  if (input_ && input_->quitRequested()) Quit(0);

  // 2. fixed steps
  RunFixedSteps();

  // 3. Start, Update
  RunStartsAndUpdates();

  // 4. routines, tweens
  routines_.ResumeFrame();
  ForEachSystem([&](Subsystem& sys) {
    Guard(nullptr, "system update", [&] { sys.Update(Time::deltaTime()); });
  });

  // 5. LateUpdate, camera brain
  ForEachSystem([&](Subsystem& sys) {
    Guard(nullptr, "system pre-late update", [&] { sys.PreLateUpdate(Time::deltaTime()); });
  });
  RunLateUpdates();
  ForEachSystem([&](Subsystem& sys) {
    Guard(nullptr, "system post-late update", [&] { sys.PostLateUpdate(Time::deltaTime()); });
  });

  // 6. render, immediate-mode drawing (the render system calls OnGUI while it draws)
  ForEachSystem([&](Subsystem& sys) { Guard(nullptr, "render", [&] { sys.Render(); }); });

  // 7. end of frame
  routines_.ResumeEndOfFrame();

  // 8. destroys, scene load
  RunDestroys();
  // LoadScene leaves the counter at 0, so the scene changes at the end of the same frame.
  // LoadSceneAsync sets 1: the first frame end lowers it to 0 and reports 0.9, the next one loads.
  if (!pendingScene_.empty()) {
    if (pendingSceneFrames_ > 0) {
      --pendingSceneFrames_;
      if (pendingOp_) pendingOp_->progress = 0.9f;
    } else {
      // The request is emptied before loading, so a LoadScene call made while the new scene builds
      // or wakes stays queued for the next frame.
      std::string name = std::move(pendingScene_);
      pendingScene_.clear();
      auto op = std::move(pendingOp_);
      DoSceneLoad(name);
      if (op) {
        op->progress = 1;
        op->isDone = true;
      }
    }
  }
}

void Runtime::RunFixedSteps() {
  const float dt = Time::fixedDeltaTime();
  // Time left over carries into the next frame. With a step of 0.02, a frame of 0.05 runs two
  // steps and keeps 0.01; another 0.05 makes 0.06 and runs three.
  fixedAccumulator_ += Time::deltaTime();
  // A tiny epsilon keeps 0.02 + 0.02 + ... from losing a step to rounding.
  while (fixedAccumulator_ + 1e-7 >= dt) {
    fixedAccumulator_ -= dt;
    Time::BeginFixedStep();
    ForEachRunning("FixedUpdate", kFixedUpdateHook, Component::kIdleFixedUpdate,
                   [](Component* c) { c->FixedUpdate(); });
    routines_.ResumeFixedStep();
    ForEachSystem(
        [&](Subsystem& sys) { Guard(nullptr, "fixed step", [&] { sys.FixedStep(dt); }); });
    Time::EndFixedStep();
  }
}

void Runtime::RunStarts() {
  if (startQueue_.empty()) return;
  // Components woken during these Starts wait for the next frame, as do those still off.
  std::vector<ComponentSlot> queue = std::move(startQueue_);
  startQueue_.clear();
  std::vector<ComponentSlot> waiting;
  for (ComponentSlot& s : queue) {
    if (!s.token->alive) continue;
    Component* c = s.ptr;
    if (c->started_) continue;
    if (!c->isActiveAndEnabled()) {
      waiting.push_back(std::move(s));
      continue;
    }
    c->started_ = true;
    Guard(c, "Start", [c] { c->Start(); });
  }
  // Those still off go ahead of those just woken, which keeps the queue in waking order.
  for (ComponentSlot& s : startQueue_) waiting.push_back(std::move(s));
  startQueue_ = std::move(waiting);
}

void Runtime::RunStartsAndUpdates() {
  RunStarts();
  ForEachRunning("Update", kUpdateHook, Component::kIdleUpdate, [](Component* c) { c->Update(); });
}

void Runtime::RunLateUpdates() {
  ForEachRunning("LateUpdate", kLateUpdateHook, Component::kIdleLateUpdate,
                 [](Component* c) { c->LateUpdate(); });
}

// ---- destroy ------------------------------------------------------------------------------

void Runtime::Destroy(Object* object, float delay) {
  if (!object || !object->IsAlive()) return;
  // A due time of -1 means the end of the current frame. With a delay of 2 at time 10 the object
  // goes at the end of the first frame whose time reaches 12.
  double due = delay > 0 ? Time::time() + delay : -1;
  destroys_.push_back({Ref<Object>(object), due});
}

void Runtime::DestroyImmediate(Object* object) { DestroyNow(object); }

void Runtime::RunDestroys() {
  double now = Time::time();
  // Due objects are collected before any is destroyed, because their callbacks may call Destroy
  // and grow destroys_. Such new requests wait for the next frame's pass.
  std::vector<Ref<Object>> due;
  std::erase_if(destroys_, [&](const PendingDestroy& d) {
    if (!d.object) return true;
    if (d.due < 0 || d.due <= now + 1e-9) {
      due.push_back(d.object);
      return true;
    }
    return false;
  });
  // Destroying one object can take later ones with it, so each reference is resolved just before
  // use.
  for (auto& r : due)
    if (Object* o = r.get()) DestroyNow(o);
  CompactComponents();
}

void Runtime::DestroyNow(Object* object) {
  if (!object || !object->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    DestroyGameObjectTree(go);
    return;
  }
  auto* c = dynamic_cast<Component*>(object);
  if (!c || c->destroying_) return;
  if (dynamic_cast<Transform*>(c)) {
    Log::Error("Destroying the transform component is not permitted; destroy the GameObject");
    return;
  }
  // Set before the callbacks, so a destroy of the same component from its own OnDisable or
  // OnDestroy returns at once.
  c->destroying_ = true;
  if (c->enableCalled_) {
    c->enableCalled_ = false;
    Guard(c, "OnDisable", [&] { c->OnDisable(); });
  }
  // Stopped after OnDisable, so routines started there end too.
  routines_.StopAll(c);
  if (c->awoken_) Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
  GameObject* go = c->gameObject_;
  // While the object itself goes down its list is being walked; the component goes with it.
  if (go->destroying_) return;
  auto& list = go->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
  if (it != list.end()) {
    // Ownership moves to a local so the component is freed only after its slot has left the list.
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
  }
}

void Runtime::DestroyGameObjectTree(GameObject* go) {
  if (go->destroying_) return;
  // Collect the subtree, parents first.
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> stack{go};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (g->destroying_) continue;
    g->destroying_ = true;
    subtree.push_back(g);
    auto& ch = g->transform()->children();
    // Pushed in reverse so the stack pops siblings in their own order: for children A and B, A and
    // its descendants are collected before B.
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  std::unordered_set<const GameObject*> members(subtree.begin(), subtree.end());
  // The whole subtree gets OnDisable before any member gets OnDestroy. Loops go by index because a
  // callback may add a component and reallocate the list; additions are then visited as well.
  for (GameObject* g : subtree) {
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        Guard(c, "OnDisable", [&] { c->OnDisable(); });
      }
      routines_.StopAll(c);
    }
  }
  for (GameObject* g : subtree) {
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->destroying_) continue;  // destroyed on its own by an earlier callback
      c->destroying_ = true;
      if (c->awoken_) Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
    }
  }
  // The callbacks may have hung new objects under the dying ones: they go as well, or they
  // would be left pointing at a freed parent.
  for (GameObject* g : subtree) {
    // Copied because the recursive call unlinks the child from this very list.
    std::vector<Transform*> kids = g->transform()->children();
    for (Transform* k : kids)
      if (!members.count(k->gameObject())) DestroyGameObjectTree(k->gameObject());
  }
  for (GameObject* g : subtree) {
    // Every member is marked dead only after all callbacks have run, and before the first is
    // freed, so callbacks can still use their relatives and no freed object counts as alive.
    for (auto& c : g->components_) c->MarkDestroyed();
    g->MarkDestroyed();
  }
  // Unlink every member whose parent is not dying with it: the root, and any a callback moved
  // elsewhere. Then free every object of the subtree.
  for (GameObject* g : subtree) {
    Transform* t = g->transform();
    if (t->parent_ && members.count(t->parent_->gameObject())) continue;
    if (t->parent_) {
      std::erase(t->parent_->children_, t);
      t->parent_ = nullptr;
    } else if (g->scene()) {
      g->scene()->RemoveRoot(g);
    }
  }
  // Backwards, so objects collected later are freed before their ancestors. The child pointers are
  // cleared first, as the children may already be gone.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* g = *it;
    g->transform()->children_.clear();
    if (g->scene()) {
      std::unique_ptr<GameObject> owned = g->scene()->Release(g);
    }
  }
}

void Runtime::DontDestroyOnLoad(GameObject* go) {
  if (!go || !go->IsAlive()) return;
  // The whole tree moves, even when `go` is a child deep inside it, since a scene lists only
  // roots.
  Transform* root = go->transform()->root();
  GameObject* r = root->gameObject();
  if (r->scene() == kept_.get()) return;
  Scene* from = r->scene();
  from->RemoveRoot(r);
  std::vector<Transform*> stack{root};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    // Ownership passes object by object, as the scene holds every object and not just the roots.
    kept_->Adopt(from->Release(t->gameObject()));
    for (Transform* c : t->children()) stack.push_back(c);
  }
  r->SetScene(kept_.get());
  kept_->AddRoot(r);
}

// ---- scenes -------------------------------------------------------------------------------

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) {
  builders_[name] = std::move(builder);
}

std::vector<std::string> Runtime::sceneNames() const {
  std::vector<std::string> out;
  for (auto& [k, v] : builders_) out.push_back(k);
  return out;
}

void Runtime::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return;
  }
  pendingScene_ = name;
  pendingSceneFrames_ = 0;
}

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  if (!HasScene(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    // Reported as done although nothing loads, so a caller waiting on isDone isn't left hanging.
    op->isDone = true;
    return op;
  }
  pendingScene_ = name;
  pendingSceneFrames_ = 1;
  pendingOp_ = op;
  return op;
}

void Runtime::LoadSceneNow(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return;
  }
  // Loading at once would free objects whose callbacks may still be running, so within a frame
  // this becomes an ordinary queued request.
  if (inFrame_) {
    LoadScene(name);
    return;
  }
  DoSceneLoad(name);
}

void Runtime::DoSceneLoad(const std::string& name) {
  ForEachSystem(
      [&](Subsystem& sys) { Guard(nullptr, "scene unloading", [&] { sys.OnSceneUnloading(); }); });
  for (GameObject* r : std::vector<GameObject*>(active_->roots())) DestroyNow(r);
  CompactComponents();
  // Drops requests whose targets died with the old scene; timed ones for objects in the kept scene
  // stay due.
  std::erase_if(destroys_, [](const PendingDestroy& d) { return !d.object; });
  active_ = std::make_unique<Scene>(name);
  // Holds back every Awake until the builder has finished. If it throws, EndBuild still runs and
  // wakes what was built so far, and sceneLoaded still fires.
  BeginBuild();
  try {
    builders_[name](*active_);
  } catch (const std::exception& e) {
    Log::Error("Scene '" + name + "' failed to build: " + e.what());
  }
  EndBuild();
  sceneLoaded.Invoke(name);
}

}  // namespace ragshot::rt
