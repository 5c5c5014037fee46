#pragma once

#include <vector>

#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {
class Image;
class Text;
}  // namespace ragshot::rt

namespace ragshot::main::ui {

// A capture aid: Left Alt + H hides the whole interface, Left Alt + S brings it back. Images
// turn transparent (the aim mark stays), texts switch off.
class UIDisabler : public rt::Component {
 public:
  static constexpr const char* kKeepImage = "Target Image";

  void Update() override;
  void OnDestroy() override;

  void HideInterface();
  void ShowInterface();

  std::vector<float> _alphas;
  bool isHiden = false;
  // Shapes that switch off rather than fade; this UI draws its shapes as plain images.
  std::vector<rt::Ref<rt::Image>> _img1;
  std::vector<rt::Ref<rt::Image>> _img2;
  std::vector<rt::Ref<rt::Text>> _txt;
  // Rich texts; this UI's texts are all plain.
  std::vector<rt::Ref<rt::Text>> _txt2;
};

}  // namespace ragshot::main::ui
