#pragma once

#include "runtime/core/Object.h"
#include "runtime/routine/Routine.h"
#include "runtime/scene/Component.h"

namespace ragshot {
class MainCharacterHealth;
}
namespace ragshot::rt {
class Image;
}

namespace ragshot::main::ui {

// The red flash when an enemy bullet hits the player: the red screen fades in and back out,
// one step of opacity per physics step; the camera jolts too.
class PlayerGetDamagePanel : public rt::Component {
 public:
  void Start() override;
  void OnDestroy() override;

  void OnGetDamage();

  rt::Image* _redScreen = nullptr;
  float _increaseCoeff = 0.01f;

 private:
  rt::Routine FlashRoutine();

  rt::Ref<MainCharacterHealth> health_;
  int subscription_ = 0;
  float step_ = 0;
  rt::RoutineHandle flash_;
};

}  // namespace ragshot::main::ui
