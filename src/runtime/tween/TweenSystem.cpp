/*
 * Holds the tweens in a main list and a waiting list, and advances, kills or pauses them by
 * walking those lists. running_ counts the walks in progress, since a callback can start another
 * walk inside the first. While it is above zero Add fills only the waiting list and Compact does
 * nothing, so no entry is erased under a walk. The walk that brings it back to zero compacts both
 * lists.
 */
#include "runtime/tween/TweenSystem.h"

#include "runtime/app/Runtime.h"
#include "runtime/scene/GameObject.h"
#include "runtime/time/Time.h"

namespace ragshot::rt {

TweenSystem::~TweenSystem() {
  for (auto& t : tweens_) t->KillQuietly();
  for (auto& t : added_) t->KillQuietly();
}

TweenSystem& TweenSystem::Instance() {
  Runtime& rt = Runtime::Current();
  if (auto* s = rt.GetSystem<TweenSystem>()) return *s;
  return *rt.AddSystem(std::make_unique<TweenSystem>(), SystemOrder::kTween);
}

TweenSystem* TweenSystem::TryInstance() {
  Runtime* rt = Runtime::TryCurrent();
  return rt ? rt->GetSystem<TweenSystem>() : nullptr;
}

void TweenSystem::Add(std::shared_ptr<Tween> tween) {
  if (!tween) return;
  // Tweens made while the list is being walked join after the walk.
  (running_ > 0 ? added_ : tweens_).push_back(std::move(tween));
}

void TweenSystem::Compact() {
  if (running_ > 0) return;
  std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->IsActive(); });
  for (auto& t : added_)
    if (t->IsActive()) tweens_.push_back(std::move(t));
  added_.clear();
}

void TweenSystem::Run(TweenUpdate type, float scaledDt, float unscaledDt) {
  ++running_;
  // tweens_ can neither grow nor shrink during the walk, so this count stays right.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    // Hold a reference: a callback may kill or replace tweens.
    std::shared_ptr<Tween> t = tweens_[i];
    if (!t->IsActive() || t->updateType() != type) continue;
    t->Advance(t->isUnscaled() ? unscaledDt : scaledDt);
  }
  --running_;
  Compact();
}

void TweenSystem::Update(float dt) { Run(TweenUpdate::Normal, dt, Time::unscaledDeltaTime()); }

// Both times are the step's own dt, so the unscaled setting makes no difference here.
void TweenSystem::FixedStep(float dt) { Run(TweenUpdate::Fixed, dt, dt); }

namespace {
// The scene of a live engine object, through its GameObject.
const Scene* SceneOf(const Object* o) {
  if (auto* go = dynamic_cast<const GameObject*>(o)) return go->scene();
  if (auto* c = dynamic_cast<const Component*>(o))
    return c->gameObject() ? c->gameObject()->scene() : nullptr;
  return nullptr;
}
}  // namespace

void TweenSystem::OnSceneUnloading() {
  Runtime* rt = Runtime::TryCurrent();
  const Scene* kept = rt ? &rt->keptScene() : nullptr;
  auto survives = [&](const Tween& t) {
    // The links are checked first, so SceneOf below is not asked about destroyed objects. Without
    // a current runtime no tween survives.
    if (!kept || !t.LinksAlive()) return false;
    auto linked = t.linkedObjects();
    // The loop below would accept a tween with no linked objects, so it is turned down here.
    if (linked.empty()) return false;
    for (const Object* o : linked)
      if (SceneOf(o) != kept) return false;
    return true;
  };
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list)
      if (t->IsActive() && !survives(*t)) t->KillQuietly();
  Compact();
}

template <class F>
int TweenSystem::ForEachOf(const Object* object, F&& f) {
  if (!object) return 0;
  const Object* transform = nullptr;
  // Only a live object is asked for its Transform; a destroyed one is still matched by its
  // pointer.
  if (object->IsAlive())
    if (auto* go = dynamic_cast<const GameObject*>(object)) transform = go->transform();
  ++running_;
  int count = 0;
  for (auto* list : {&tweens_, &added_}) {
    const size_t n = list->size();
    for (size_t i = 0; i < n; ++i) {
      // A callback may append to added_ and move its storage, so entries are reached by index and
      // held by a copied pointer.
      std::shared_ptr<Tween> t = (*list)[i];
      if (!t->IsActive()) continue;
      if (t->IsLinkedTo(object) || (transform && t->IsLinkedTo(transform))) {
        f(*t);
        ++count;
      }
    }
  }
  --running_;
  Compact();
  return count;
}

int TweenSystem::KillAll(const Object* object, bool complete) {
  return ForEachOf(object, [&](Tween& t) { t.Kill(complete); });
}

int TweenSystem::KillAll(bool complete) {
  ++running_;
  int count = 0;
  for (auto* list : {&tweens_, &added_}) {
    const size_t n = list->size();
    for (size_t i = 0; i < n; ++i) {
      std::shared_ptr<Tween> t = (*list)[i];
      if (!t->IsActive()) continue;
      t->Kill(complete);
      ++count;
    }
  }
  --running_;
  Compact();
  return count;
}

int TweenSystem::PauseAll(const Object* object) {
  return ForEachOf(object, [](Tween& t) { t.Pause(); });
}

int TweenSystem::PlayAll(const Object* object) {
  return ForEachOf(object, [](Tween& t) { t.Play(); });
}

bool TweenSystem::IsTweening(const Object* object) const {
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list)
      if (t->IsActive() && t->IsLinkedTo(object)) return true;
  return false;
}

int TweenSystem::activeCount() const {
  int n = 0;
  // Counts waiting tweens too, so one made inside a callback shows up at once.
  for (auto* list : {&tweens_, &added_})
    for (auto& t : *list) n += t->IsActive() ? 1 : 0;
  return n;
}

}  // namespace ragshot::rt
