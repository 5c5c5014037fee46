/*
 * Turns level-file overrides into working Executor components and registers the two prefabs that
 * do it. For an executor, ValidateExecutor checks the raw fields against the level's ids,
 * BuildExecutor makes the bare object, ApplyExecutor copies the settings onto it, and LinkExecutor
 * resolves ids to objects and subscribes the callbacks. Validation has to come first, because
 * linking dereferences the action entries without checking their shape again. Validation and
 * applying share the name tables and the same defaults, so a default changed in one must be
 * changed in the other.
 */
#include "content/prefabs/ExecutorPrefabs.h"

#include <set>
#include <string>
#include <utility>

#include "content/levels/LevelPrefabs.h"
#include "game/InspectorProgramming/ComponentDebugger.h"
#include "game/InspectorProgramming/Executor.h"
#include "game/character/SpecialEventButton.h"
#include "game/physic/Layers.h"
#include "game/props/FerrysWheel.h"
#include "game/props/SpecialEvent.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::content {

namespace {

using InspectorProgramming::ColliderMoment;
using InspectorProgramming::ComponentAction;
using InspectorProgramming::ExecuteMoment;
using InspectorProgramming::ExecuteType;
using InspectorProgramming::Executor;

// Matches the text exactly, case included, and gives the fallback only when the field is absent; a
// present but unknown value fails with the list of accepted names. N is deduced from the table, so
// a new row needs no other change. Nothing is returned after Fail, so this relies on Fail not
// returning.
template <class E, size_t N>
E ReadEnum(const data::AssetReader& o, const char* field,
           const std::pair<const char*, E> (&names)[N], E fallback) {
  if (!o.Has(field)) return fallback;
  const std::string text = o.String(field);
  std::string known;
  for (const auto& [name, value] : names) {
    if (text == name) return value;
    known += (known.empty() ? "" : ", ") + std::string(name);
  }
  o.Fail(field, "unknown value '" + text + "' (" + known + ")");
}

// These three tables are the only link between the spelling in level files and the enum values;
// renaming a string here makes files that use the old one fail.
const std::pair<const char*, ExecuteType> kTypes[] = {{"Components", ExecuteType::Components},
                                                      {"Events", ExecuteType::Events},
                                                      {"Both", ExecuteType::Both}};
const std::pair<const char*, ExecuteMoment> kMoments[] = {
    {"OnCalled", ExecuteMoment::OnCalled},   {"OnStarted", ExecuteMoment::OnStarted},
    {"OnEnable", ExecuteMoment::OnEnable},   {"OnUpdate", ExecuteMoment::OnUpdate},
    {"AfterTime", ExecuteMoment::AfterTime}, {"Trigger", ExecuteMoment::Trigger},
    {"Collision", ExecuteMoment::Collision}};
const std::pair<const char*, ColliderMoment> kPhases[] = {{"Enter", ColliderMoment::Enter},
                                                          {"Stay", ColliderMoment::Stay},
                                                          {"Exit", ColliderMoment::Exit}};
// What an entry of "actions" may call on its target.
const char* const kCalls[] = {"Execute", "MakeAction", "Hit", "Show", "Hide"};

// Builds the path shown in an error, so index 2 with "call" gives "overrides.actions[2].call".
// Indices count from zero.
std::string ActionField(size_t i, const char* what) {
  return "overrides.actions[" + std::to_string(i) + "]." + what;
}

// Every field is checked when the file is read, so a bad executor refuses the whole level.
void ValidateExecutor(const data::AssetReader& o, const std::set<std::string>& ids) {
  ReadEnum(o, "type", kTypes, ExecuteType::Events);
  const ExecuteMoment moment = ReadEnum(o, "moment", kMoments, ExecuteMoment::OnStarted);
  ReadEnum(o, "colliderMoment", kPhases, ColliderMoment::Enter);
  // Written as a negated >= so that NaN is refused as well as negative numbers; zero is allowed.
  if (!(o.Float("timeValue", 2) >= 0)) o.Fail("timeValue", "must not be negative");
  // The results of these two reads are dropped here; ApplyExecutor reads the same fields again to
  // store them.
  o.String("colliderTag", "");
  o.Bool("destroyOnFinished", false);
  if (o.Has("size")) {
    // The moment defaults to OnStarted, so a "size" given without a "moment" is refused too.
    if (moment != ExecuteMoment::Trigger && moment != ExecuteMoment::Collision)
      o.Fail("size", "only a Trigger or Collision executor has a contact box");
    const rt::Vector3 size = o.Vec3("size");
    if (!(size.x > 0 && size.y > 0 && size.z > 0)) o.Fail("size", "every side must be positive");
  }
  if (!o.Has("actions")) return;
  const rt::Json& list = o.Raw("actions");
  if (!list.isArray()) o.Fail("overrides.actions", "expected a list of {\"target\", \"call\"}");
  for (size_t i = 0; i < list.size(); ++i) {
    // An entry that is not an object leaves both pointers null and so fails at the target check
    // below, with its index in the message.
    const rt::Json& a = list.asArray()[i];
    const rt::Json* target = a.isObject() ? a.find("target") : nullptr;
    const rt::Json* call = a.isObject() ? a.find("call") : nullptr;
    if (!target || !target->isString())
      o.Fail(ActionField(i, "target"), "expected the id of an object of the level");
    // LinkExecutor uses the found target without a null check, and this test is what backs that.
    if (!ids.count(target->asString()))
      o.Fail(ActionField(i, "target"), "no object has the id '" + target->asString() + "'");
    if (!call || !call->isString()) o.Fail(ActionField(i, "call"), "expected an action name");
    bool known = false;
    // A std::string compared with a C string compares the characters, not the pointers. A name
    // added to kCalls also needs a branch in LinkExecutor, or it falls into the final Execute
    // case.
    for (const char* c : kCalls) known = known || call->asString() == c;
    if (!known)
      o.Fail(ActionField(i, "call"),
             "unknown action '" + call->asString() + "' (Execute, MakeAction, Hit, Show, Hide)");
  }
}

rt::GameObject* BuildExecutor(rt::Transform* parent) {
  rt::GameObject* go = rt::GameObject::Create("Executor", parent);
  go->AddComponent<Executor>();
  return go;
}

// "type" (Components, Events, Both), "moment" (OnCalled, OnStarted, OnEnable, OnUpdate,
// AfterTime, Trigger, Collision), "timeValue", "colliderTag", "colliderMoment" (Enter, Stay,
// Exit), "destroyOnFinished", "size" (the contact box of a Trigger or Collision executor),
// "actions" ([{"target": id, "call": Execute | MakeAction | Hit | Show | Hide}], the bound
// callbacks), "components" (ids of objects whose action components it runs).
void ApplyExecutor(rt::GameObject* go, const data::AssetReader& o) {
  // Not checked for null, since BuildExecutor puts the component on the object.
  auto* e = go->GetComponent<Executor>();
  e->type = ReadEnum(o, "type", kTypes, ExecuteType::Events);
  e->moment = ReadEnum(o, "moment", kMoments, ExecuteMoment::OnStarted);
  e->colliderMoment = ReadEnum(o, "colliderMoment", kPhases, ColliderMoment::Enter);
  e->timeValue = o.Float("timeValue", 2);
  e->colliderTag = o.String("colliderTag", "");
  e->destroyOnFinished = o.Bool("destroyOnFinished", false);
  // Only contact moments get a collider, one unit on each side unless "size" is given. Trigger
  // makes it a trigger volume, Collision a solid box; other moments leave the object without a box
  // and its layer unchanged.
  if (e->moment == ExecuteMoment::Trigger || e->moment == ExecuteMoment::Collision) {
    auto* box = go->AddComponent<rt::BoxCollider>();
    box->SetSize(o.Vec3("size", rt::Vector3::one()));
    box->SetIsTrigger(e->moment == ExecuteMoment::Trigger);
    go->SetLayer(physic::Layers::IgnoreRaycast);
  }
}

// Runs once the level's objects can be looked up by id, since a target may be any of them.
// Callbacks are subscribed in list order, and listing the same target twice subscribes it twice.
void LinkExecutor(rt::GameObject* go, const data::AssetReader& o, const LevelObjects& objects) {
  auto* e = go->GetComponent<Executor>();
  if (o.Has("components")) {
    for (const std::string& id : o.StringArray("components")) {
      rt::GameObject* target = objects.Find(id);
      // A missing object and an object without an action component both end as null here and share
      // one error.
      auto* action = target ? target->GetComponentInChildren<ComponentAction>(true) : nullptr;
      if (!action) o.Fail("overrides.components", "the object '" + id + "' has no action");
      e->components.emplace_back(action);
    }
  }
  if (!o.Has("actions")) return;
  const rt::Json& list = o.Raw("actions");
  for (size_t i = 0; i < list.size(); ++i) {
    const rt::Json& a = list.asArray()[i];
    const std::string id = a.find("target")->asString();
    const std::string call = a.find("call")->asString();
    rt::GameObject* target = objects.Find(id);
    // Captures the loop's locals by reference, so it must be called within the same iteration. The
    // branches below go on to subscribe after calling it, which again relies on Fail not
    // returning.
    auto refuse = [&] {
      o.Fail(ActionField(i, "call"), "the object '" + id + "' cannot '" + call + "'");
    };
    if (call == "Show" || call == "Hide") {
      const bool show = call == "Show";
      // The callbacks capture a Ref by value and ask it for the object on each call, doing nothing
      // when it yields null. Show and Hide work on the object itself, so they need no component
      // and never refuse.
      rt::Ref<rt::GameObject> ref(target);
      e->action.Subscribe(e, [ref, show] {
        if (rt::GameObject* t = ref.get()) t->SetActive(show);
      });
    } else if (call == "MakeAction") {
      rt::Ref<SpecialEventButton> ref(target->GetComponentInChildren<SpecialEventButton>(true));
      if (!ref) refuse();
      e->action.Subscribe(e, [ref] {
        if (SpecialEventButton* b = ref.get()) b->MakeAction();
      });
    } else if (call == "Hit") {
      rt::Ref<FerrysWheel> ref(target->GetComponentInChildren<FerrysWheel>(true));
      if (!ref) refuse();
      e->action.Subscribe(e, [ref] {
        if (FerrysWheel* w = ref.get()) w->Hit();
      });
    } else {
      // Execute: a prop, or another executor.
      rt::Ref<SpecialEvent> event(target->GetComponentInChildren<SpecialEvent>(true));
      rt::Ref<Executor> other(target->GetComponentInChildren<Executor>(true));
      // Without a SpecialEvent, the executor found must not be this one, or running it would call
      // itself again. When both kinds are found, the SpecialEvent is run and the Executor is left
      // alone.
      if (!event && (!other || other.get() == e)) refuse();
      e->action.Subscribe(e, [event, other] {
        if (SpecialEvent* s = event.get())
          s->Execute();
        else if (Executor* x = other.get())
          x->Execute();
      });
    }
  }
}

rt::GameObject* BuildDebugger(rt::Transform* parent) {
  rt::GameObject* go = rt::GameObject::Create("ComponentDebugger", parent);
  go->AddComponent<InspectorProgramming::ComponentDebugger>();
  return go;
}

}  // namespace

void RegisterExecutorPrefabs() {
  // The order of the functions matters: build, apply, the field list, link, validate.
  LevelPrefabs::Register(
      "Executor", {BuildExecutor, ApplyExecutor, {"components"}, LinkExecutor, ValidateExecutor});
  // The debugger takes no settings and links to nothing, so building it is the only step supplied.
  LevelPrefabs::Register("ComponentDebugger", {BuildDebugger, nullptr, {}, nullptr});
}

}  // namespace ragshot::content
