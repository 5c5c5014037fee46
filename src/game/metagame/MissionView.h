#pragma once

#include "runtime/scene/Component.h"
#include "runtime/ui/Sprite.h"

namespace ragshot::rt {
class Button;
class Image;
class Text;
}  // namespace ragshot::rt

namespace ragshot::metagame {

class Mission;

// One row of the missions screen: the current task, its progress and its claim button.
class MissionView : public rt::Component {
 public:
  void Start() override;

  // Throws rt::ArgumentNullException "Mission is has null value!!" without a mission.
  void Initialize(Mission* mission);
  void Refresh();
  void OnClickClaim();

  Mission* mission() const { return _mission; }
  bool isHasClaims() const { return _isHasClaims; }

  rt::Button* _claim = nullptr;
  rt::SpritePtr _activeButton;
  rt::SpritePtr _disactiveButton;
  rt::Image* _money = nullptr;
  rt::Text* _claimText = nullptr;
  rt::Image* _background = nullptr;
  rt::SpritePtr _activeBackground;
  rt::SpritePtr _disactiveBackground;
  rt::Text* _levelText = nullptr;
  rt::Text* _titleText = nullptr;
  rt::Text* _amountText = nullptr;

 private:
  Mission* _mission = nullptr;
  bool _isHasClaims = false;
};

}  // namespace ragshot::metagame
