/*
 * Cameras and brains add themselves here when enabled and leave when disabled, and the lists hold
 * plain pointers that this class does not own. One late pass per frame updates the camera poses
 * and then the brains, which call back into PickLive to choose what to show.
 */
#include "runtime/vcam/VirtualCameraSystem.h"

#include <algorithm>
#include <memory>

#include "runtime/app/Runtime.h"
#include "runtime/time/Time.h"
#include "runtime/vcam/CameraBrain.h"
#include "runtime/vcam/VirtualCamera.h"

namespace ragshot::rt {

VirtualCameraSystem& VirtualCameraSystem::Instance() {
  Runtime& rt = Runtime::Current();
  // The system is created on first use, and this path needs a current runtime; TryInstance returns
  // null instead of creating anything.
  if (auto* s = rt.GetSystem<VirtualCameraSystem>()) return *s;
  return *rt.AddSystem(std::make_unique<VirtualCameraSystem>(), SystemOrder::kVirtualCamera);
}

VirtualCameraSystem* VirtualCameraSystem::TryInstance() {
  Runtime* rt = Runtime::TryCurrent();
  return rt ? rt->GetSystem<VirtualCameraSystem>() : nullptr;
}

uint64_t VirtualCameraSystem::NextStamp() {
  static uint64_t stamp = 0;
  // The first stamp is 1, so a camera that was never activated, with stamp 0, ranks below its
  // equals. The counter is shared by all runtimes in the process.
  return ++stamp;
}

void VirtualCameraSystem::Register(VirtualCamera* cam) {
  // Registering twice keeps a single entry, so a camera is not updated twice in a frame.
  if (std::find(cameras_.begin(), cameras_.end(), cam) == cameras_.end()) cameras_.push_back(cam);
}
void VirtualCameraSystem::Unregister(VirtualCamera* cam) { std::erase(cameras_, cam); }
void VirtualCameraSystem::Register(CameraBrain* brain) {
  if (std::find(brains_.begin(), brains_.end(), brain) == brains_.end()) brains_.push_back(brain);
}
void VirtualCameraSystem::Unregister(CameraBrain* brain) { std::erase(brains_, brain); }

VirtualCamera* VirtualCameraSystem::PickLive() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* c : cameras_) {
    if (!c->isActive()) continue;
    // Among priority 10 with stamp 3, priority 10 with stamp 5 and priority 5 with stamp 9, the
    // second wins: the stamp only breaks ties.
    if (!best || c->priority() > best->priority() ||
        (c->priority() == best->priority() && c->activationStamp() > best->activationStamp()))
      best = c;
  }
  return best;
}

void VirtualCameraSystem::PostLateUpdate(float dt) {
  // Iterating over a copy keeps the loop valid if an update registers or unregisters cameras.
  for (VirtualCamera* c : std::vector<VirtualCamera*>(cameras_))
    if (c->isActive()) Runtime::Guard(c, "UpdateState", [&] { c->UpdateState(dt); });
  const float unscaled = Time::unscaledDeltaTime();
  // Brains run after all cameras, so they read this frame's poses. Their activation event can run
  // listeners that change the list, hence the copy.
  for (CameraBrain* b : std::vector<CameraBrain*>(brains_))
    if (b->isActiveAndEnabled())
      Runtime::Guard(b, "ManualUpdate", [&] { b->ManualUpdate(dt, unscaled); });
}

}  // namespace ragshot::rt
