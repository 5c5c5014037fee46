/*
 * Gives each placement without an icon a picture of a throwaway humanoid, built far from the
 * level, posed bone by bone and rendered into a texture. The sprite is stored in the placement's
 * own info, which also marks it as done, so a second call redraws nothing. Without a render device
 * a blank sprite fills the same field.
 */
#include "content/ui/PlacementIcons.h"

#include "content/prefabs/FlyingPoses.h"
#include "content/prefabs/Humanoid.h"
#include "game/metagame/PlacementSettings.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Quaternion.h"
#include "runtime/render/RenderSystem.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Transform.h"
#include "runtime/ui/Sprite.h"

namespace ragshot::content::ui {

namespace {
constexpr int kIconSize = 256;
// Far below the level, so the figure never meets anything while it is drawn.
const rt::Vector3 kStudio(0, -400, 0);
// Above and to the side of a figure lying along +z: its spread limbs and its bent legs show.
const rt::Vector3 kCamera(1.5f, 1.9f, -0.8f);
}  // namespace

void DrawPlacementIcons(metagame::PlacementSettings& settings) {
  rt::RenderSystem* render = rt::RenderSystem::Get();
  const bool drawn = render && render->hasDevice();
  for (int id = 0; id < settings.totalPlacements(); ++id) {
    metagame::PlacementInfo* info = settings.GetPacementInfo(id);
    if (info->sprite) continue;
    if (!drawn) {
      // A blank sprite still counts as an icon, so later calls skip this id as well.
      info->sprite = rt::Sprite::FromTexture(std::make_shared<rt::Texture>(kIconSize, kIconSize));
      continue;
    }
    rt::GameObject* studio = rt::GameObject::Create("PoseStudio");
    studio->transform()->SetPosition(kStudio);
    HumanoidOptions options;
    options.role = HumanoidRole::Fired;
    Humanoid figure = BuildHumanoid(studio->transform(), "Pose " + info->animationName, options);
    const auto& bones = HumanoidBones();
    // Start from straight bones: one the pose does not list then stays at identity instead of
    // keeping the rotation the builder gave it.
    for (size_t i = 0; i < bones.size(); ++i)
      figure.bones[i]->SetLocalRotation(rt::Quaternion::identity());
    // A bone the figure lacks is skipped.
    for (const auto& [bone, euler] : AnyHumanoidPose(info->animationName))
      if (rt::Transform* t = figure.Bone(bone)) t->SetLocalRotation(rt::Quaternion::Euler(euler));
    rt::TexturePtr texture =
        render->RenderToTexture(figure.root, kIconSize, kIconSize, kCamera, rt::Color::clear(), 34);
    info->sprite = rt::Sprite::FromTexture(texture);
    // Remove the figure before the next pass builds another one on the same spot.
    rt::Runtime::Current().DestroyImmediate(studio);
  }
}

}  // namespace ragshot::content::ui
