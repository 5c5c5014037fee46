#pragma once

#include <vector>

#include "game/core/LiveHandle.h"
#include "game/engine/IDependency.h"
#include "runtime/core/Exceptions.h"

namespace ragshot::engine::DI {

// An ordered list of dependencies that can all be asked to register themselves.
class InjectorDependencies {
 public:
  InjectorDependencies() = default;
  // Copies the list in order, absent entries included.
  explicit InjectorDependencies(const std::vector<IDependency*>* dependencies);
  // Keeps, in order, the design-time objects that are dependencies.
  template <class U>
  explicit InjectorDependencies(const std::vector<U*>* objects) {
    if (!objects) throw rt::ArgumentNullException(kNullMessage);
    for (U* o : *objects)
      if (auto* d = dynamic_cast<IDependency*>(o)) m_Dependencies.emplace_back(d);
  }

  void AddDependency(IDependency* dependency);
  void AddDependencies(const std::vector<IDependency*>* dependencies);

  int Count() const { return static_cast<int>(m_Dependencies.size()); }
  // Null for an absent entry or a destroyed scene object.
  IDependency* operator[](int index) const;

  // Inject() on every present, live entry in order.
  void InjectAll();

  static constexpr const char* kNullMessage = "The dependencies has a null value!.";

 private:
  std::vector<core::LiveHandle<IDependency>> m_Dependencies;
};

}  // namespace ragshot::engine::DI
