#include "content/ui/StoreIcons.h"

#include <memory>

#include "content/prefabs/Humanoid.h"
#include "game/engine/store/ProductSO.h"
#include "game/engine/store/StoreContainer.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Quaternion.h"
#include "runtime/render/RenderSystem.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Prefabs.h"
#include "runtime/scene/Transform.h"
#include "runtime/ui/Sprite.h"

namespace ragshot::content::ui {

using engine::store::ProductSO;
using engine::store::StoreType;

namespace {

constexpr int kSkinWidth = 208, kSkinHeight = 256;
constexpr int kShapeSize = 256;
// Far below any level, so the model meets nothing while it is drawn.
const rt::Vector3 kStudio(0, -600, 0);
// In front of a figure that faces +z, a little to its side and above.
const rt::Vector3 kSkinCamera(0.9f, 0.45f, 3.8f);
const rt::Vector3 kShapeCamera(1.9f, 1.5f, 2.7f);

// Arms down, as a figure stands for its picture.
void StandUp(rt::GameObject* root) {
  for (const auto& [bone, euler] : BaseHumanoidPose(poses::kIdle)) {
    const int index = Humanoid::BoneIndex(bone);
    if (index < 0) continue;
    if (rt::Transform* t = root->transform()->Find(Humanoid::BonePath(index)))
      t->SetLocalRotation(rt::Quaternion::Euler(euler));
  }
}

void Draw(ProductSO& product, StoreType type, rt::RenderSystem* render) {
  const bool skin = type == StoreType::Skin;
  const int w = skin ? kSkinWidth : kShapeSize;
  const int h = skin ? kSkinHeight : kShapeSize;
  if (!render || !render->hasDevice()) {
    product._sprite = rt::Sprite::FromTexture(std::make_shared<rt::Texture>(w, h));
  } else {
    // An inactive studio: the template's components never wake, only its looks are drawn.
    rt::GameObject* studio = rt::GameObject::Create("IconStudio");
    studio->SetActive(false);
    studio->transform()->SetPosition(kStudio);
    rt::GameObject* model = rt::Instantiate(product.prefab(), studio->transform());
    if (model) {
      model->transform()->SetLocalPosition({0, 0, 0});
      model->transform()->SetLocalRotation(rt::Quaternion::identity());
      if (skin) StandUp(model);
    }
    rt::TexturePtr texture =
        model ? render->RenderToTexture(model, w, h, skin ? kSkinCamera : kShapeCamera,
                                        rt::Color::clear(), skin ? 30.0f : 34.0f)
              : std::make_shared<rt::Texture>(w, h);
    product._sprite = rt::Sprite::FromTexture(texture);
    rt::Runtime::Current().DestroyImmediate(studio);
  }
  // The next-skin widget shows the same picture darkened behind the filling one.
  product._backSprite = product._sprite;
}

}  // namespace

void DrawProductIcons(engine::store::StoreContainer& container) {
  rt::RenderSystem* render = rt::RenderSystem::Get();
  for (auto* group : {&container.m_SkinsStore, &container.m_ShapeStore})
    for (auto& store : group->stores) {
      if (!store) continue;
      for (auto& p : store->_products)
        if (auto* product = dynamic_cast<ProductSO*>(p.get()); product && !product->_sprite)
          Draw(*product, group->type, render);
    }
}

}  // namespace ragshot::content::ui
