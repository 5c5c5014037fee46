#pragma once

#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {
class GameObject;
}

namespace ragshot {

// Fireworks that go off for two seconds when the level is won.
class PyrotechnicFirework : public rt::Component {
 public:
  void OnEnable() override;
  void OnDestroy() override;

  rt::Ref<rt::GameObject> _firework;

  static constexpr float kShowSeconds = 2;  // game time the show stays up

 private:
  void OnWin();
  rt::Routine Show();
  int winSubscription_ = 0;
};

}  // namespace ragshot
