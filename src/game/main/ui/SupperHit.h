#pragma once

#include <cstdint>
#include <memory>

#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot {
class GameSettings;
namespace character {
class Dummy;
}
namespace engine {
class CoinsData;
class SenserInfo;
}  // namespace engine
namespace metagame {
class Mission;
}
namespace rt {
class GameObject;
class Text;
}  // namespace rt
}  // namespace ragshot

namespace ragshot::main::ui {

// Counts the enemies one shot hits: every hit collects coins, every further hit of the same
// shot collects bonus, flashes the multi-hit counter, vibrates and counts for the missions.
class SupperHit : public rt::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  std::shared_ptr<GameSettings> _settings;
  std::shared_ptr<engine::CoinsData> _coinsData;
  std::shared_ptr<metagame::Mission> _x4Mission;
  std::shared_ptr<metagame::Mission> _superHitMission;
  rt::Ref<rt::GameObject> _contents;
  rt::Ref<rt::Text> _text;
  std::shared_ptr<engine::SenserInfo> _vibrationSencer;

  int32_t killsInShoot() const { return _killsInShoot; }

 private:
  void OnHitEnemy(character::Dummy* enemy);
  void ResetCalculation() { _killsInShoot = 0; }
  bool VibrationOn() const;

  int32_t _killsInShoot = 0;
  float _timer = 0;
  bool _isShowingMultiple = true;
  int hitSubscription_ = 0;
  int shootSubscription_ = 0;
};

}  // namespace ragshot::main::ui
