#pragma once

#include <iterator>
#include <ranges>
#include <vector>

#include "game/engine/ObjectsPovider.h"
#include "game/engine/SingletonPovider.h"
#include "runtime/core/Exceptions.h"

namespace ragshot::engine::DI {

// A process-wide registry keyed by type, so shared objects find each other without scene
// references. Objects are not owned.
class DIContainer {
 public:
  template <class T>
  static void RegisterAsSingle(T* value) {
    if (!value) throw rt::MissingReferenceException("eventObject has a null value!...");
    SingletonPovider<T>::value = core::LiveHandle<T>(value);
  }

  // Null when nothing was registered (or the registered scene object is gone).
  template <class TType>
  static TType* GetAsSingle() {
    return SingletonPovider<TType>::value.get();
  }

  template <class TType>
  static void ResetSingleton() {
    SingletonPovider<TType>::value = nullptr;
  }

  // Appends `value` unless it is registered already.
  template <class TType>
  static void Register(TType* value) {
    core::LiveHandle<TType> handle(value);
    for (auto& h : ObjectsPovider<TType>::Values)
      if (h.SameAs(handle)) return;
    ObjectsPovider<TType>::Values.push_back(handle);
  }

  // Appends every element, duplicates included.
  template <class TType, class Range>
  static void RegisterRange(const Range* collection) {
    if (!collection)
      throw rt::ArgumentNullException("Value cannot be null. (Parameter 'collection')");
    for (TType* v : *collection) ObjectsPovider<TType>::Values.emplace_back(v);
  }

  // A copy of the registered objects; a destroyed scene object reads as null.
  template <class TType>
  static std::vector<TType*> Bind() {
    std::vector<TType*> out;
    out.reserve(ObjectsPovider<TType>::Values.size());
    for (auto& h : ObjectsPovider<TType>::Values) out.push_back(h.get());
    return out;
  }

  template <class TType>
  static void Clear() {
    ObjectsPovider<TType>::Values.clear();
  }

  // An indexed list gives its first present element; any other sequence gives its first
  // element only, and none when that one is absent.
  template <class TSource, class Seq>
  static TSource* AsSingleton(const Seq* source) {
    if (!source) throw rt::ArgumentNullException("Value cannot be null. (Parameter 'source')");
    if constexpr (std::ranges::random_access_range<const Seq>) {
      for (TSource* e : *source)
        if (e) return e;
      return nullptr;
    } else {
      auto it = std::ranges::begin(*source);
      if (it == std::ranges::end(*source)) return nullptr;
      TSource* first = *it;
      return first;
    }
  }
};

}  // namespace ragshot::engine::DI
