#pragma once

#include <memory>
#include <vector>

#include "game/main/IKeyAmountUpdated.h"
#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot::main {
class GameData;
}
namespace ragshot::rt {
class GameObject;
class Toggle;
}  // namespace ragshot::rt

namespace ragshot::main::ui {

// The key counter that pops up while keys are picked up, for a while after each key.
class FoundKeyPanel : public rt::Component, public IKeyAmountUpdated {
 public:
  static constexpr float kShowSeconds = 2.5f;

  void Awake() override;
  void OnDestroy() override;
  void KeyAmountUpdated(int amount) override;

  std::shared_ptr<GameData> _gameData;
  rt::Ref<rt::GameObject> _keyPanel;
  std::vector<rt::Toggle*> _keys;
  int _newKeys = 0;

 private:
  rt::Routine HideLater();
  bool subscribed_ = false;
};

}  // namespace ragshot::main::ui
