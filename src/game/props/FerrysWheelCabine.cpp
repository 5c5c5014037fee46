#include "game/props/FerrysWheelCabine.h"

#include "runtime/core/Quaternion.h"
#include "runtime/scene/Transform.h"

namespace ragshot {

void FerrysWheelCabine::Start() {
  _vectorUp = transform()->up();
  _vectorForward = transform()->forward();
  _cab = transform()->parent();
}

void FerrysWheelCabine::LateUpdate() {
  rt::Transform* cab = _cab.get();
  if (!cab) return;
  // Up first, then forward, as the cabin remembered them.
  cab->SetRotation(rt::Quaternion::FromToRotation(rt::Vector3::up(), _vectorUp));
  cab->SetRotation(rt::Quaternion::LookRotation(_vectorForward, cab->up()));
}

}  // namespace ragshot
