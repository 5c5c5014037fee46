#pragma once

#include "game/input/InputInfo.h"
#include "runtime/core/Object.h"

namespace ragshot::rt {
class Transform;
}

namespace ragshot {

// The drag-to-rotation rule of the player: yaw within +-horizontal limit of the rest direction,
// pitch within +-vertical limit, never any roll.
class CharacterMovement {
 public:
  CharacterMovement(float verticalAngle, float horizontalAngle, float sencivity,
                    rt::Transform* transform);

  void Rotate(const input::InputInfo& data);
  // Pointer movement in pixels.
  void Rotate(float dx, float dy);

  // The yaw rule alone, on engine angles (0..360 plus the drag).
  static float ClampYaw(float yaw, float horizontalAngle);

 private:
  float _verticalAngle;
  float _horizontalAngle;
  float _sencivity;
  rt::Ref<rt::Transform> _transform;
};

}  // namespace ragshot
