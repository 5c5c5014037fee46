/*
 * Makes new hierarchies, either by running a registered builder or by copying a live object. Both
 * ways hold a BuildScope, so components attached meanwhile are deferred instead of registered at
 * once. Copying takes three passes: snapshot the source, clone it parent first while filling a map
 * from originals to copies, then let each copied component remap its references.
 */
#include "runtime/scene/Prefabs.h"

#include <map>

#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"

namespace ragshot::rt {

namespace {
// A static inside the function is built on first use, so templates can be registered from other
// static initialisers. The map also keeps names() in sorted order.
std::map<std::string, PrefabBuilder>& Registry() {
  static std::map<std::string, PrefabBuilder> r;
  return r;
}

// Opens a build for the scope so Awake waits for the caller's setup.
struct BuildScope {
  Runtime& rt = Runtime::Current();
  BuildScope() { rt.BeginBuild(); }
  // The destructor closes the build on early returns and exceptions too.
  ~BuildScope() { rt.EndBuild(); }
};

// The source hierarchy as it was before copying began: the copy may land inside it.
struct SourceNode {
  const GameObject* go;
  std::vector<SourceNode> children;
};

// A child being destroyed is left out with its whole subtree. Copying A under its own child B
// shows the need for a snapshot: the copy of A becomes a child of B, and a live walk would go on
// to copy it without end.
SourceNode Snapshot(const GameObject* go) {
  SourceNode n{go, {}};
  for (Transform* child : go->transform()->children())
    if (!child->gameObject()->destroying()) n.children.push_back(Snapshot(child->gameObject()));
  return n;
}

GameObject* CloneTree(const SourceNode& node, Transform* parent, CloneMap& map,
                      std::vector<Component*>& copies) {
  const GameObject* src = node.go;
  GameObject* dst = GameObject::Create(src->name(), parent);
  dst->SetTag(src->tag());
  dst->SetLayer(src->layer());
  // Set before components are added, so they pick up the right active flag in Attach.
  dst->SetActive(src->activeSelf());
  map[src] = dst;
  map[src->transform()] = dst->transform();
  Transform* st = src->transform();
  Transform* dt = dst->transform();
  dt->SetLocalPosition(st->localPosition());
  dt->SetLocalRotation(st->localRotation());
  dt->SetLocalScale(st->localScale());
  for (const auto& c : src->components()) {
    // The new object already has a Transform from its constructor, and its pose was copied above.
    if (dynamic_cast<const Transform*>(c.get()) || c->destroying()) continue;
    std::unique_ptr<Component> copy = c->Clone();
    if (!copy) {
      Log::Warning("Instantiate: " + c->typeName() + " on '" + src->name() +
                   "' cannot be copied and was left out");
      continue;
    }
    Component* added = dst->AddComponentInstance(std::move(copy));
    map[c.get()] = added;
    copies.push_back(added);
  }
  for (const SourceNode& child : node.children) CloneTree(child, dt, map, copies);
  return dst;
}
}  // namespace

void Prefabs::Register(const std::string& name, PrefabBuilder builder) {
  // Registering a name again replaces the earlier builder.
  Registry()[name] = std::move(builder);
}
bool Prefabs::Has(const std::string& name) { return Registry().count(name) > 0; }
std::vector<std::string> Prefabs::names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Registry()) out.push_back(k);
  return out;
}
void Prefabs::Clear() { Registry().clear(); }

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  auto it = Registry().find(prefab.name());
  if (it == Registry().end()) {
    Log::Error("Instantiate: no template named '" + prefab.name() + "'");
    return nullptr;
  }
  BuildScope scope;
  GameObject* go = it->second(parent);
  // A builder may have ignored its parent argument; attach the result here and keep its local
  // values.
  if (go && go->transform()->parent() != parent) go->transform()->SetParent(parent, false);
  return go;
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  BuildScope scope;
  GameObject* go = Instantiate(prefab, parent);
  // The pose is in world space, so it is applied after parenting, when the conversion to local
  // values can use the parent.
  if (go) go->transform()->SetPositionAndRotation(position, rotation);
  return go;
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  if (!original || !original->IsAlive()) {
    Log::Error("Instantiate: the object to copy is absent");
    return nullptr;
  }
  BuildScope scope;
  CloneMap map;
  std::vector<Component*> copies;
  GameObject* go = CloneTree(Snapshot(original), parent, map, copies);
  // Waits for the full tree, because a component may refer to an object that is copied later than
  // itself.
  for (Component* c : copies) c->RemapReferences(map);
  return go;
}

GameObject* Instantiate(const GameObject* original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
  BuildScope scope;
  GameObject* go = Instantiate(original, parent);
  if (go) go->transform()->SetPositionAndRotation(position, rotation);
  return go;
}

}  // namespace ragshot::rt
