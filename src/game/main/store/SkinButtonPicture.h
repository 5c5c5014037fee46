#pragma once

#include "game/engine/store/IProductUpdated.h"
#include "runtime/scene/Component.h"
#include "runtime/ui/Sprite.h"

namespace ragshot::rt {
class Image;
}

namespace ragshot::main::store {

// The picture on the store button: the worn skin, changed as soon as another skin is selected
// (not at the next level).
class SkinButtonPicture : public rt::Component, public engine::store::IProductUpdated {
 public:
  void Awake() override;
  void OnDestroy() override;
  void ProductUpdated(engine::store::IProduct* product, engine::store::StoreType type, int storeID,
                      engine::store::ProductStatue statue) override;
  // Shows `sprite`; none hides the picture.
  void Show(const rt::SpritePtr& sprite);

  rt::Image* _picture = nullptr;

 private:
  bool subscribed_ = false;
};

}  // namespace ragshot::main::store
