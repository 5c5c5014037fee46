#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "game/data/AssetReader.h"

namespace ragshot::data {

// The shared designer data objects, each read once per process from
// <assets>/data/<name>.json when first used. A type registers how it is read; its IAwake
// operation runs right after. A missing or malformed file raises rt::DataFileException with
// one line naming the file and the field.
class AssetDatabase {
 public:
  template <class T>
  using Loader = std::function<std::shared_ptr<T>(const AssetReader&)>;

  template <class T>
  static void Register(Loader<T> loader) {
    loaders()[std::type_index(typeid(T))] =
        [loader](const AssetReader& r) -> std::shared_ptr<void> { return loader(r); };
  }

  // The asset `name` of type T, loaded now if it is not yet.
  template <class T>
  static std::shared_ptr<T> Get(const std::string& name) {
    auto key = std::make_pair(std::type_index(typeid(T)), name);
    auto& c = cache();
    if (auto it = c.find(key); it != c.end()) return std::static_pointer_cast<T>(it->second);
    auto asset = std::static_pointer_cast<T>(LoadRaw(std::type_index(typeid(T)), name));
    c[key] = asset;
    AwakeIfNeeded(asset.get());
    return asset;
  }

  // An asset its user can do without: a failure to load is one error line, "<who>: <reason>",
  // and a null.
  template <class T>
  static std::shared_ptr<T> TryGet(const std::string& name, const std::string& who) {
    try {
      return Get<T>(name);
    } catch (const std::exception& e) {
      LogUnavailable(who, e);
      return nullptr;
    }
  }

  // Puts an asset in place without a file (tests, tools).
  template <class T>
  static void Put(const std::string& name, std::shared_ptr<T> asset) {
    cache()[std::make_pair(std::type_index(typeid(T)), name)] = std::move(asset);
  }

  static std::string PathOf(const std::string& name);
  // Forgets every loaded asset (tests).
  static void Clear() { cache().clear(); }

 private:
  using RawLoader = std::function<std::shared_ptr<void>(const AssetReader&)>;
  static std::map<std::type_index, RawLoader>& loaders();
  static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& cache();
  static void LogUnavailable(const std::string& who, const std::exception& e);
  static std::shared_ptr<void> LoadRaw(std::type_index type, const std::string& name);
  template <class T>
  static void AwakeIfNeeded(T* asset);
};

}  // namespace ragshot::data

#include "game/core/CoreInterfaces.h"

namespace ragshot::data {
template <class T>
void AssetDatabase::AwakeIfNeeded(T* asset) {
  if constexpr (std::is_base_of_v<core::IAwake, T>) static_cast<core::IAwake*>(asset)->Awake();
}
}  // namespace ragshot::data
