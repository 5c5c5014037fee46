#pragma once

#include <memory>
#include <vector>

#include "runtime/scene/Component.h"
#include "runtime/scene/Prefabs.h"

namespace ragshot {
class GameSettings;
}
namespace ragshot::main::level {
class LevelsData;
}
namespace ragshot::rt {
class Image;
}

namespace ragshot::main::ui {

class LevelInfoUI;

// The strip of the designed levels around the current one (ten to a strip) with the
// environment's picture; gone once levels are picked at random.
class LevelsProgress : public rt::Component {
 public:
  void Awake() override;

  const std::vector<LevelInfoUI*>& slots() const { return slots_; }
  // The first level number of the strip holding `playerLevel`.
  static int FirstLevelOfStrip(int playerLevel, int length);

  std::shared_ptr<GameSettings> _gameSettings;
  std::shared_ptr<level::LevelsData> _levelsData;
  rt::Prefab _levelsImagesPrefab;
  rt::Transform* _contents = nullptr;
  int _levelsLenght = 10;
  rt::Image* _environmentImage = nullptr;

 private:
  std::vector<LevelInfoUI*> slots_;
};

}  // namespace ragshot::main::ui
