/*
 * Lends the component's own list to a local injector and registers it in one call.
 */
#include "game/engine/MonoInjector.h"

#include "game/engine/InjectorDependencies.h"

namespace ragshot::main::DI {

void MonoInjector::Awake() {
  engine::DI::InjectorDependencies dependencies(&m_Dependencies);
  dependencies.InjectAll();
}

}  // namespace ragshot::main::DI
