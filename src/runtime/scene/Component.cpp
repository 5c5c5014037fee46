/*
 * Holds the parts of Component that need the runtime: switching it on and off, passing its
 * routines to the scheduler, and naming its type for logs.
 */
#include "runtime/scene/Component.h"

#include <cxxabi.h>

#include <cstdlib>

#include "runtime/app/Runtime.h"

namespace ragshot::rt {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Under an inactive or dying object only the flag changes; no hook runs from here.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroying_) return;
  Runtime& rt = Runtime::Current();
  if (enabled) {
    if (rt.building()) {
      rt.DeferRegistration(this);  // OnEnable once the build closes
    } else {
      rt.RegisterComponent(this);
    }
    return;
  }
  // Routines may have been started before OnEnable (inside a build): they stop as well.
  rt.routines().StopAll(this);
  if (enableCalled_) {
    enableCalled_ = false;
    Runtime::Guard(this, "OnDisable", [&] { OnDisable(); });
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return Runtime::Current().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
  if (handle) Runtime::Current().routines().Stop(handle.id());
  // Emptied even when the routine had already ended, so the caller's handle does not keep a stale
  // id.
  handle = RoutineHandle();
}

void Component::StopAllRoutines() { Runtime::Current().routines().StopAll(this); }

// Uses the dynamic type, so a Camera gives "Camera" from "ragshot::rt::Camera". Template names
// stay whole, since their last "::" may lie inside an argument; if demangling fails, the raw name
// is used.
std::string Component::typeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = status == 0 && d ? d : mangled;
  // __cxa_demangle allocates with malloc, so the buffer is freed here after the copy; freeing null
  // does nothing.
  std::free(d);
  // Drop the namespaces for short log lines.
  if (auto pos = out.rfind("::"); pos != std::string::npos && out.find('<') == std::string::npos)
    out = out.substr(pos + 2);
  return out;
}

}  // namespace ragshot::rt
