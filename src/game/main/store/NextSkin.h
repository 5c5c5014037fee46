#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/main/ui/Panel.h"
#include "game/main/ui/ScreenLinks.h"
#include "runtime/core/Object.h"

namespace ragshot::engine {
class SenserInfo;
}
namespace ragshot::engine::store {
class ProductSO;
class Store;
}  // namespace ragshot::engine::store
namespace ragshot::main {
class GameData;
}
namespace ragshot::main::level {
class LevelsData;
}
namespace ragshot::rt {
class Image;
class Text;
}  // namespace ragshot::rt

namespace ragshot::main::store {

// The win screen's progress towards the next skin: the target's picture fills up as this
// level's share is added to the saved bar. A full bar marks the skin as due, and the next
// level offers it.
class NextSkin : public ui::Panel, public ui::INextSkinProgress {
 public:
  // The share of one win by player level (the table index is the level minus 2): one skin after
  // the second level, one over the next three, one over five, then one every ten.
  static constexpr std::array<float, 20> values = {0.5f, 0.5f, 0.33f, 0.33f, 0.34f, 0.2f, 0.2f,
                                                   0.2f, 0.2f, 0.2f,  0.1f,  0.1f,  0.1f, 0.1f,
                                                   0.1f, 0.1f, 0.1f,  0.1f,  0.1f,  0.1f};
  // A due skin is given without a video up to this player level.
  static constexpr int FreeReward = 25;
  static constexpr float kStartDelay = 0.7f;    // seconds before the bar moves
  static constexpr float kTickSeconds = 0.05f;  // between animation steps
  static constexpr int kTickVibration = 50;     // ms

  void Start() override;

  rt::Routine StartProgressAfterTime();
  rt::Routine CountAndProgress();
  bool IsFreeSkin() const;
  bool SkinIsFilled();
  static float GetProgressValue(int playerLevel);
  void CompleteProgress() override;

  std::shared_ptr<engine::store::Store> _store;
  std::shared_ptr<level::LevelsData> _levelData;
  std::shared_ptr<GameData> _gameData;
  rt::Image* _backNextSkin = nullptr;
  rt::Image* _nextSkin = nullptr;
  rt::Image* _progressToNextSkin = nullptr;
  rt::Text* _valueToNextSkin = nullptr;
  float _speedMove = 1;
  int _soundEveryFrames = 5;
  std::shared_ptr<engine::SenserInfo> _vibrateSenser;
  std::vector<rt::Ref<rt::Component>> _onReceiveSkin;
  // Disabled when the bar is full (what the won line replaces).
  std::vector<rt::Ref<rt::Component>> _hideOnReceive;

  float _initSkinPercent = -1;
  float _speed = 0;
  engine::store::ProductSO* _product = nullptr;
  float _nextProgress = 0;
  float _currentProgress = 0;
  int _framesOnProgress = 0;

 private:
  int PlayerLevel() const;
  void ShowValue(float value);
  void SetBar(float value);
  void Finish();
  rt::RoutineHandle animation_;
};

}  // namespace ragshot::main::store
