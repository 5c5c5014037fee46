/*
 * Registers a single level prefab, a platform that a path mover carries, as a build step and an
 * overrides step. The build step makes what needs no level data: the collider, the kinematic body
 * and a child mesh. The overrides step sizes these, loads the path asset and adds one of five
 * mover components, so no mover exists until it has run. Bad values go to the reader's Fail under
 * the name of their field, and the code after such a call relies on it not returning.
 */
#include "content/prefabs/PathPrefabs.h"

#include <memory>
#include <string>
#include <vector>

#include "content/levels/LevelPrefabs.h"
#include "game/path/DynamicMove.h"
#include "game/path/LocalMove.h"
#include "game/path/MoveOnPattern.h"
#include "game/path/PathAssets.h"
#include "game/path/StaticMove.h"
#include "game/path/TracerInfo.h"
#include "game/path/TransformOnTracerInfo.h"
#include "game/physic/Layers.h"
#include "runtime/core/Exceptions.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::content {

namespace {

// A kinematic box: the mover drives its transform and the body follows it every physics
// step, pushing what stands in the way.
rt::GameObject* MakePlatform(rt::Transform* parent) {
  rt::GameObject* go = rt::GameObject::Create("MovingPlatform", parent);
  go->SetLayer(physic::Layers::Solid);
  go->AddComponent<rt::BoxCollider>();
  auto* body = go->AddComponent<rt::Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  // The box is drawn by a child, so the size override can scale the mesh alone. Scaling the
  // platform itself would scale its collider as well, which gets the same size directly.
  rt::GameObject* mesh = rt::GameObject::Create("Mesh", go->transform());
  mesh->AddComponent<rt::MeshRenderer>(rt::Mesh::Box(), rt::Color::Hex(0x8e9aaf));
  return go;
}

// A data file error is reported again against the "path" field, so the message points at the
// override that named the asset. Other exceptions pass through. No return follows Fail, so it has
// to throw.
std::shared_ptr<path::TracerInfo> ReadPath(const data::AssetReader& o) {
  std::string name = o.String("path");
  try {
    return path::PathAssets::Get(name);
  } catch (const rt::DataFileException& e) {
    o.Fail("path", e.what());
  }
}

// Each pair becomes one key, in list order: [[0, 1], [2, 3]] gives factor 1 at time 0 and factor 3
// at time 2. An empty list is refused like a value of the wrong type.
rt::AnimationCurve ReadCurve(const data::AssetReader& o, const std::string& field) {
  const rt::Json& j = o.Raw(field);
  if (!j.isArray() || j.size() == 0)
    o.Fail(field, "expected [[time, factor], ...], found " + j.Dump());
  std::vector<rt::Keyframe> keys;
  for (size_t i = 0; i < j.size(); ++i) {
    const rt::Json& k = j.asArray()[i];
    // The size is tested before the elements are read, and the error names the entry, such as
    // speedCurve[1].
    if (!k.isArray() || k.size() != 2 || !k.asArray()[0].isNumber() || !k.asArray()[1].isNumber())
      o.Fail(field + "[" + std::to_string(i) + "]", "expected [time, factor], found " + k.Dump());
    keys.emplace_back(static_cast<float>(k.asArray()[0].asDouble()),
                      static_cast<float>(k.asArray()[1].asDouble()));
  }
  return rt::AnimationCurve(std::move(keys));
}

// Works by member name, so a mover needs these five fields but no common base.
// TransformOnTracerInfo is filled by hand below because its start flag is moveOnStart.
template <class M>
void Configure(M* m, const std::shared_ptr<path::TracerInfo>& info, float speed, bool loop,
               bool moving, bool byFirst) {
  m->_points = info;
  m->_movingSpeed = speed;
  m->_isLooping = loop;
  m->_isMoving = moving;
  m->_initializeByFirstPoint = byFirst;
}

// Overrides: "path" (asset name, required), "mover" ("StaticMove", "DynamicMove",
// "MoveOnPattern", "LocalMove" or "TransformOnTracerInfo"), "speed", "loop", "moving",
// "initializeByFirstPoint", "speedCurve" ([[time, factor], ...], DynamicMove), "size", "color".
void ApplyPlatform(rt::GameObject* go, const data::AssetReader& o) {
  rt::Vector3 size = o.Vec3("size", rt::Vector3::one());
  if (size.x <= 0 || size.y <= 0 || size.z <= 0) o.Fail("size", "every side must be positive");
  go->GetComponent<rt::BoxCollider>()->SetSize(size);
  rt::Transform* mesh = go->transform()->Find("Mesh");
  mesh->SetLocalScale(size);
  if (o.Has("color"))
    mesh->gameObject()->GetComponent<rt::MeshRenderer>()->material()->SetColor(
        o.ColorValue("color", rt::Color::white()));

  std::string mover = o.String("mover", "StaticMove");
  float speed = o.Float("speed", 10);
  if (speed < 0) o.Fail("speed", "must not be negative");
  bool loop = o.Bool("loop", true);
  bool moving = o.Bool("moving", true);
  bool byFirst = o.Bool("initializeByFirstPoint", true);
  // Refused before a component is added; otherwise the curve would be silently ignored by the
  // other movers.
  if (o.Has("speedCurve") && mover != "DynamicMove")
    o.Fail("speedCurve", "only a DynamicMove follows a speed curve");
  std::shared_ptr<path::TracerInfo> info = ReadPath(o);

  if (mover == "StaticMove") {
    Configure(go->AddComponent<path::StaticMove>(), info, speed, loop, moving, byFirst);
  } else if (mover == "DynamicMove") {
    auto* m = go->AddComponent<path::DynamicMove>();
    Configure(m, info, speed, loop, moving, byFirst);
    // Without the override the mover keeps the graph it was constructed with.
    if (o.Has("speedCurve")) m->_movingSpeedGraph = ReadCurve(o, "speedCurve");
  } else if (mover == "MoveOnPattern") {
    Configure(go->AddComponent<path::MoveOnPattern>(), info, speed, loop, moving, byFirst);
  } else if (mover == "LocalMove") {
    Configure(go->AddComponent<path::LocalMove>(), info, speed, loop, moving, byFirst);
  } else if (mover == "TransformOnTracerInfo") {
    auto* m = go->AddComponent<path::TransformOnTracerInfo>();
    m->_points = info;
    m->_movingSpeed = speed;
    m->_isLooping = loop;
    m->moveOnStart = moving;
    m->_initializeByFirstPoint = byFirst;
  } else {
    o.Fail("mover", "unknown mover '" + mover +
                        "' (StaticMove, DynamicMove, MoveOnPattern, LocalMove, "
                        "TransformOnTracerInfo)");
  }
}

}  // namespace

void RegisterPathPrefabs() {
  // A platform names no other level object, so it has no link fields and no link step.
  LevelPrefabs::Register("MovingPlatform", {MakePlatform, ApplyPlatform, {}, nullptr});
}

}  // namespace ragshot::content
