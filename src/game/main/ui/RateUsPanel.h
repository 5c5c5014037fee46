#pragma once

#include <memory>
#include <vector>

#include "game/main/ui/Panel.h"
#include "runtime/ui/Sprite.h"

namespace ragshot::apps {
class AppsSettings;
}
namespace ragshot::rt {
class Animator;
class Button;
}  // namespace ragshot::rt

namespace ragshot::main::ui {

// Asks for a rating: a row of stars and a "later" button. The top rating opens the game's
// store page.
class RateUsPanel : public Panel {
 public:
  struct StarInfo {
    int id = 0;
    RateUsPanel* panel = nullptr;
    rt::Button* button = nullptr;
  };

  static constexpr float kCloseDelay = 0.7f;

  void Start() override;
  // Each showing asks afresh: every star unlit and tappable.
  void Show() override;
  void OnClickButton(int id);

  rt::Animator* _starsMoving = nullptr;
  std::vector<StarInfo> _starsInfo;
  rt::SpritePtr _onSprite;
  rt::SpritePtr _offSprite;
  rt::Button* _later = nullptr;
  // Where the links come from; unset: the settings the app started with.
  std::shared_ptr<apps::AppsSettings> _appsSettings;

 private:
  void Report(int rating);
  rt::Routine CloseLater(int rating);
  bool answered_ = false;
};

}  // namespace ragshot::main::ui
