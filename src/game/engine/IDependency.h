#pragma once

namespace ragshot::engine::DI {

// An object that registers itself in DIContainer.
class IDependency {
 public:
  virtual ~IDependency() = default;
  virtual void Inject() = 0;
};

}  // namespace ragshot::engine::DI
