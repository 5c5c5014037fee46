#pragma once

#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"
#include "runtime/ui/Sprite.h"

namespace ragshot::rt {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace ragshot::rt

namespace ragshot::main::ui {

class KeyPrizePanel;

enum class BoxStatue { Open = 0, Close = 1 };

// One of the nine boxes of the key-prize screen: a key opens it and shows what it held.
class BoxPrizeItem : public rt::Component {
 public:
  void Initialize(KeyPrizePanel* panel, int id);
  void DefinePrize(rt::SpritePtr picture, bool hasValue, int amount);
  void OnClickOpen();

  rt::Button* _openButton = nullptr;
  rt::Image* _prizeImage = nullptr;
  rt::Text* _value = nullptr;
  rt::Ref<rt::GameObject> _closedObject;
  rt::Ref<rt::GameObject> _openedObject;
  int id = 0;
  BoxStatue statue = BoxStatue::Close;

 private:
  KeyPrizePanel* _myPanel = nullptr;
};

}  // namespace ragshot::main::ui
