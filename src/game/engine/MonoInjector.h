#pragma once

#include <vector>

#include "game/core/CoreInterfaces.h"
#include "runtime/scene/Component.h"

namespace ragshot::main::DI {

// Registers the designer's dependency objects when its scene object is created. It must be
// created before any component that reads the registry on creation.
class MonoInjector : public rt::Component {
 public:
  void Awake() override;

  // Design-time objects; those that are not dependencies are ignored.
  std::vector<core::IAsset*> m_Dependencies;
};

}  // namespace ragshot::main::DI
