/*
 * Listens for store product updates from Awake until OnDestroy and puts the sprite of a newly
 * selected skin on the button's image.
 */
#include "game/main/store/SkinButtonPicture.h"

#include "game/engine/store/ProductSO.h"
#include "game/engine/store/Store.h"
#include "runtime/ui/Image.h"

namespace ragshot::main::store {

using engine::store::ProductStatue;
using engine::store::StoreType;

void SkinButtonPicture::Awake() {
  engine::store::Store::productUpdated().Subscribe(this);
  subscribed_ = true;
}

void SkinButtonPicture::OnDestroy() {
  // The flag makes a repeated call, or a destroy without Awake, skip the unsubscribe.
  if (subscribed_) engine::store::Store::productUpdated().Unsubscribe(this);
  subscribed_ = false;
}

void SkinButtonPicture::ProductUpdated(engine::store::IProduct* product, StoreType type,
                                       int /*storeID*/, ProductStatue statue) {
  if (statue != ProductStatue::Selected || type != StoreType::Skin) return;
  // A null product, or one that is not a ProductSO, fails the cast and leaves the current picture
  // in place.
  if (auto* so = dynamic_cast<engine::store::ProductSO*>(product)) Show(so->_sprite);
}

void SkinButtonPicture::Show(const rt::SpritePtr& sprite) {
  if (!_picture) return;
  _picture->SetSprite(sprite);
  _picture->SetEnabled(sprite != nullptr);
}

}  // namespace ragshot::main::store
