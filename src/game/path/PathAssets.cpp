/*
 * Loads path assets on demand into one process-wide map and hands out shared pointers, so callers
 * asking for the same name share one object.
 */
#include "game/path/PathAssets.h"

#include <cctype>
#include <map>

#include "runtime/core/Application.h"
#include "runtime/core/Exceptions.h"

namespace ragshot::path {

namespace {
// A function-local static is built on first use, so it does not depend on initialization order
// across files.
std::map<std::string, std::shared_ptr<TracerInfo>>& Cache() {
  static std::map<std::string, std::shared_ptr<TracerInfo>> c;
  return c;
}
}  // namespace

std::shared_ptr<TracerInfo> PathAssets::Get(const std::string& name) {
  auto& c = Cache();
  // Looked up before the name check, so an asset stored by Put is found under any name.
  if (auto it = c.find(name); it != c.end()) return it->second;
  if (!IsValidName(name))
    throw rt::DataFileException("assets/paths: '" + name + "' is not a path asset name");
  auto asset = TracerInfo::LoadFromFile(PathOf(name), "assets/paths/" + name + ".json");
  // Stored only after a successful load; a failed one is tried again on the next Get.
  c[name] = asset;
  return asset;
}

void PathAssets::Put(const std::string& name, std::shared_ptr<TracerInfo> asset) {
  Cache()[name] = std::move(asset);
}

void PathAssets::Clear() { Cache().clear(); }

std::string PathAssets::Folder() { return rt::Application::assetsPath() + "/paths"; }

std::string PathAssets::PathOf(const std::string& name, const std::string& folder) {
  return (folder.empty() ? Folder() : folder) + "/" + name + ".json";
}

bool PathAssets::IsValidName(const std::string& name) {
  if (name.empty() || name[0] == '.') return false;
  // Unsigned, because isalnum is undefined for negative char values.
  for (unsigned char ch : name)
    if (!std::isalnum(ch) && ch != ' ' && ch != '_' && ch != '-' && ch != '.') return false;
  return true;
}

}  // namespace ragshot::path
