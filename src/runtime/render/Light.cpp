/*
 * Keeps a process-wide list of enabled lights, in the order they were enabled, and scans it for
 * the main directional one.
 */
#include "runtime/render/Light.h"

#include <algorithm>

namespace ragshot::rt {

namespace {
std::vector<Light*>& Enabled() {
  static std::vector<Light*> list;
  return list;
}
}  // namespace

void Light::OnEnable() {
  if (!listed_) Enabled().push_back(this);
  listed_ = true;
}

void Light::OnDisable() {
  if (listed_) std::erase(Enabled(), this);
  listed_ = false;
}

const std::vector<Light*>& Light::enabledLights() { return Enabled(); }

Light* Light::mainDirectional() {
  // The strict comparison keeps the earliest enabled light when intensities tie.
  Light* best = nullptr;
  for (Light* l : Enabled())
    if (l->type() == LightType::Directional && (!best || l->intensity() > best->intensity()))
      best = l;
  return best;
}

}  // namespace ragshot::rt
