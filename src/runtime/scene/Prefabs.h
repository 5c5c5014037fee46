#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/core/Quaternion.h"
#include "runtime/core/Vector3.h"

namespace ragshot::rt {

class GameObject;
class Transform;

// A template registered by name: a function that builds a fresh hierarchy under `parent`.
using PrefabBuilder = std::function<GameObject*(Transform* parent)>;

// A reference to a registered template, as designers put in fields ("_bulletPrefab").
class Prefab {
 public:
  Prefab() = default;
  Prefab(std::string name) : name_(std::move(name)) {}
  Prefab(const char* name) : name_(name) {}
  const std::string& name() const { return name_; }
  explicit operator bool() const { return !name_.empty(); }
  bool operator==(const Prefab&) const = default;

 private:
  std::string name_;
};

class Prefabs {
 public:
  static void Register(const std::string& name, PrefabBuilder builder);
  static bool Has(const std::string& name);
  static std::vector<std::string> names();
  static void Clear();
};

// Builds a registered template. Awake/OnEnable run after the builder (and the pose) are done.
// An unknown name logs one line and returns null.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Deep copy of a live object: its hierarchy and every component that can be copied.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);

}  // namespace ragshot::rt
