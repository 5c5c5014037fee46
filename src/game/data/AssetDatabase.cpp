/*
 * Loads designer data by type and name: on a cache miss LoadRaw finds the type's registered
 * loader, parses the JSON file and returns the object type-erased. A type must be registered
 * before its first load. A failed load throws before Get caches anything, so the next Get tries
 * again.
 */
#include "game/data/AssetDatabase.h"

#include <fstream>
#include <sstream>

#include "runtime/core/Application.h"
#include "runtime/core/Exceptions.h"
#include "runtime/core/Log.h"

namespace ragshot::data {

std::map<std::type_index, AssetDatabase::RawLoader>& AssetDatabase::loaders() {
  // Built on the first call, so registering from another source file's static initializer works.
  static std::map<std::type_index, RawLoader> l;
  return l;
}

std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& AssetDatabase::cache() {
  static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> c;
  return c;
}

void AssetDatabase::LogUnavailable(const std::string& who, const std::exception& e) {
  rt::Log::Error(who + ": " + e.what());
}

std::string AssetDatabase::PathOf(const std::string& name) {
  return rt::Application::assetsPath() + "/data/" + name + ".json";
}

std::shared_ptr<void> AssetDatabase::LoadRaw(std::type_index type, const std::string& name) {
  if (!AssetReader::IsValidName(name))
    throw rt::DataFileException("'" + name + "' is not a data asset name");
  std::string path = PathOf(name);
  std::string file = "assets/data/" + name + ".json";
  auto it = loaders().find(type);
  if (it == loaders().end())
    throw rt::DataFileException(file + ": no reader is registered for this kind of asset");
  std::ifstream in(path);
  if (!in) throw rt::DataFileException(file + ": the file is missing");
  std::stringstream ss;
  ss << in.rdbuf();
  std::string error;
  auto json = rt::Json::TryParse(ss.str(), &error);
  if (!json) throw rt::DataFileException(file + ": not valid JSON: " + error);
  // The parsed JSON dies on return and the reader only points to it, so a loader must copy out
  // whatever it keeps.
  return it->second(AssetReader(*json, file));
}

}  // namespace ragshot::data
