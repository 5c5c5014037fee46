/*
 * Turns drag movement into a clamped yaw and pitch on a Transform, one call per drag step; the
 * angles are read back from the Transform each time, not stored here.
 */
#include "game/character/CharacterMovement.h"

#include "game/engine/Maths.h"
#include "runtime/core/Mathf.h"
#include "runtime/scene/Transform.h"

namespace ragshot {

CharacterMovement::CharacterMovement(float verticalAngle, float horizontalAngle, float sencivity,
                                     rt::Transform* transform)
    : _verticalAngle(verticalAngle),
      _horizontalAngle(horizontalAngle),
      _sencivity(sencivity),
      _transform(transform) {}

void CharacterMovement::Rotate(const input::InputInfo& data) {
  rt::Vector3 delta = data.lastDaltaDrag();
  Rotate(delta.x, delta.y);
}

// The allowed yaw is two bands, 0 to h and 360 - h to 360. With h = 45, -5 becomes 355, 200
// becomes 315 and 60 becomes 45.
float CharacterMovement::ClampYaw(float yaw, float h) {
  if (yaw < 0) return rt::Mathf::Clamp(yaw + 360.0f, 360.0f - h, 360.0f);
  if (yaw >= 180 && yaw <= 1000) return rt::Mathf::Clamp(yaw, 360.0f - h, 360.0f);
  return rt::Mathf::Clamp(yaw > h ? yaw + 360.0f : yaw, 0.0f, h);
}

void CharacterMovement::Rotate(float dx, float dy) {
  rt::Transform* t = _transform.get();
  if (!t) return;
  rt::Vector3 e = t->localEulerAngles();
  // Pitch is taken before the first write below, which sets it to zero.
  float pitch = e.x - dy * _sencivity;
  float yaw = e.y + dx * _sencivity;
  t->SetLocalEulerAngles({0, ClampYaw(yaw, _horizontalAngle), 0});
  // The limits are signed, so an engine angle of 350 has to count as -10 here, or it would be cut
  // to the upper limit.
  pitch = rt::Mathf::Clamp(engine::Maths::ResetAngle(pitch), -_verticalAngle, _verticalAngle);
  t->SetLocalEulerAngles({pitch, t->localEulerAngles().y, 0});
}

}  // namespace ragshot
