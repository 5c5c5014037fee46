/*
 * Stores level templates by name in one function-local map and resolves object ids for the link
 * step. Templates must be registered before a level that uses them is parsed.
 */
#include "content/levels/LevelPrefabs.h"

namespace ragshot::content {

namespace {
std::map<std::string, LevelPrefab>& Registry() {
  static std::map<std::string, LevelPrefab> r;
  return r;
}
}  // namespace

rt::GameObject* LevelObjects::Resolve(const data::AssetReader& r, const std::string& field) const {
  std::string id = r.String(field);
  auto it = objects_.find(id);
  if (it == objects_.end()) r.Fail(field, "no object has the id '" + id + "'");
  return it->second;
}

void LevelPrefabs::Register(const std::string& name, LevelPrefab prefab) {
  // The builder must be read before the next line moves the prefab away.
  rt::Prefabs::Register(name, prefab.build);
  Registry()[name] = std::move(prefab);
}

// Map nodes stay put, so the pointer survives later registrations.
const LevelPrefab* LevelPrefabs::Find(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : &it->second;
}

std::vector<std::string> LevelPrefabs::names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Registry()) out.push_back(k);
  return out;
}

}  // namespace ragshot::content
