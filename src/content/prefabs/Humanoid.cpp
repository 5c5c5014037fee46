/*
 * Turns the bone table into a jointed, dressed and animated figure, and makes the clips and
 * controllers that pose it. BuildHumanoid creates objects, bodies and colliders in table order,
 * then joints, then meshes, and last the animator. Bone order is the shared key: an index into
 * HumanoidBones() also picks the entry in the figure's bones and bodies. Clips reach bones through
 * paths made of the same names, so a renamed bone must also be renamed in the poses and in the
 * name tests that choose colours and extra parts.
 */
#include "content/prefabs/Humanoid.h"

#include "content/prefabs/FlyingPoses.h"
#include "game/character/Character.h"
#include "runtime/animation/AnimationClip.h"
#include "runtime/animation/Animator.h"
#include "runtime/animation/AnimatorController.h"
#include "runtime/core/Quaternion.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/CapsuleCollider.h"
#include "runtime/physics/CharacterJoint.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/physics/SphereCollider.h"
#include "runtime/render/Mesh.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::content {

namespace {

using Shape = HumanoidBone::Shape;

// Hangs a purely visual child under a bone. The caller must store the returned renderer as
// mainRenderer or in otherRenderers, otherwise FillCharacter will not pass it on.
rt::MeshRenderer* AddMesh(rt::Transform* bone, const char* name, rt::MeshPtr mesh,
                          const rt::Color& color, const rt::Vector3& position,
                          const rt::Quaternion& rotation = rt::Quaternion::identity(),
                          const rt::Vector3& scale = rt::Vector3::one()) {
  rt::GameObject* go = rt::GameObject::Create(name, bone);
  // The layer is read from the bone, so the bone must have its own before it is dressed.
  go->SetLayer(bone->gameObject()->layer());
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalRotation(rotation);
  go->transform()->SetLocalScale(scale);
  auto* renderer = go->AddComponent<rt::MeshRenderer>(std::move(mesh), color);
  renderer->material()->SetSmoothness(0.35f);
  return renderer;
}

// Colour of a limb bone: shirt sleeves, bare forearms, trousers.
rt::Color LimbColor(const std::string& bone, const HumanoidLook& look) {
  if (bone == "LeftArm" || bone == "RightArm") return look.shirt;
  if (bone == "LeftForeArm" || bone == "RightForeArm") return look.skin;
  // Just capsule bones ask for a colour here, so what is left over are the four leg bones.
  return look.pants;
}

// The look of one bone, on "Mesh" children sized to its collider.
void Dress(Humanoid& h, size_t index, const HumanoidLook& look) {
  // The same index must address the table and h.bones, so this runs after all the bones exist.
  const HumanoidBone& b = HumanoidBones()[index];
  rt::Transform* bone = h.bones[index];
  std::vector<rt::MeshRenderer*>& others = h.otherRenderers;
  const std::string name = b.name;
  switch (b.shape) {
    case Shape::Box: {
      // Two bones are boxes, the chest and the hips, and the name alone tells them apart.
      const bool chest = name == "Chest";
      // Slightly inside the collider, so the figure reads as rounded blocks.
      rt::MeshRenderer* r = AddMesh(bone, "Mesh", rt::Mesh::Box(), chest ? look.shirt : look.pants,
                                    b.center, rt::Quaternion::identity(), b.size * 0.96f);
      if (chest) {
        // The shirt goes to mainRenderer and stays out of otherRenderers, so no renderer is listed
        // twice. The neck piece sits at 0.17 + 0.32 * 0.5 = 0.33, just under the head bone's
        // origin at 0.36.
        h.mainRenderer = r;
        // A collar of skin where the neck meets the shirt.
        others.push_back(AddMesh(bone, "MeshNeck", rt::Mesh::Capsule(0.045f, 0.12f), look.skin,
                                 {0, b.center.y + b.size.y * 0.5f, 0}));
      } else {
        // The belt is 0.98 of the hips' width and depth against 0.96 for the trousers, so it
        // stands slightly proud of them instead of being buried inside.
        others.push_back(r);
        // A belt line.
        others.push_back(AddMesh(bone, "MeshBelt", rt::Mesh::Box(), look.shoes,
                                 {0, b.center.y + b.size.y * 0.42f, 0}, rt::Quaternion::identity(),
                                 {b.size.x * 0.98f, 0.035f, b.size.z * 0.98f}));
      }
      break;
    }
    case Shape::Sphere: {
      // Scales are diameters: radius 0.11 gives d = 0.22, and the skin is 0.209 wide. The hair is
      // a little wider than that but set back by 0.02, so its front ends about 0.088 ahead of the
      // head's centre and leaves the face bare.
      const float d = b.radius * 2;
      others.push_back(AddMesh(bone, "Mesh", rt::Mesh::Sphere(), look.skin, b.center,
                               rt::Quaternion::identity(), {d * 0.95f, d, d * 0.95f}));
      // Hair cap, a little behind and above; eyes on the face (+z is forward).
      others.push_back(AddMesh(bone, "MeshHair", rt::Mesh::Sphere(), look.hair,
                               b.center + rt::Vector3{0, 0.035f, -0.02f},
                               rt::Quaternion::identity(), {d * 1.0f, d * 0.8f, d * 0.98f}));
      // Left is -x, as for the bones. At 0.88 of the radius each eye's centre lies at z = 0.097,
      // almost exactly on the skin's surface there, so about half of it shows. A smaller factor
      // would sink the eyes into the head.
      for (float side : {-1.0f, 1.0f})
        others.push_back(AddMesh(bone, side < 0 ? "MeshEyeL" : "MeshEyeR", rt::Mesh::Sphere(),
                                 rt::Color::Hex(0x1b1b1b),
                                 b.center + rt::Vector3{side * 0.038f, 0.01f, b.radius * 0.88f},
                                 rt::Quaternion::identity(), {0.028f, 0.028f, 0.02f}));
      break;
    }
    case Shape::Capsule: {
      // The unit capsule mesh runs along y; arms run along x.
      rt::Quaternion along = b.direction == 0   ? rt::Quaternion::Euler(0, 0, 90)
                             : b.direction == 2 ? rt::Quaternion::Euler(90, 0, 0)
                                                : rt::Quaternion::identity();
      // Left and right arms can share one 90 degree turn because a capsule looks the same from
      // either end.
      others.push_back(AddMesh(bone, "Mesh", rt::Mesh::Capsule(b.radius, b.height),
                               LimbColor(name, look), b.center, along));
      if (name == "LeftForeArm" || name == "RightForeArm") {
        // The left forearm extends towards -x and the right one towards +x, so the hand's offset
        // changes sign: 0.28 + 0.02 puts it 0.3 from the elbow on either side.
        const float side = name == "LeftForeArm" ? -1.0f : 1.0f;
        others.push_back(AddMesh(bone, "MeshHand", rt::Mesh::Sphere(), look.skin,
                                 {side * (b.height + 0.02f), 0, 0}, rt::Quaternion::identity(),
                                 {0.1f, 0.08f, 0.09f}));
      } else if (name == "LeftLeg" || name == "RightLeg") {
        // The shoe's underside defines kSoleDepth: 0.1 down to the thigh, 0.44 to the knee, 0.42
        // to the shoe's centre and half its 0.07 height add up to 0.995. Change leg lengths or the
        // shoe's height or offset together with that constant, or figures placed by it will float
        // or sink.
        others.push_back(AddMesh(bone, "MeshShoe", rt::Mesh::Box(), look.shoes,
                                 {0, -b.height - 0.0f, 0.04f}, rt::Quaternion::identity(),
                                 {0.12f, 0.07f, 0.22f}));
      }
      break;
    }
  }
}

// The collider goes on the bone object itself, next to the Rigidbody, and uses the same centre and
// dimensions from the table that Dress starts from.
void AddCollider(rt::GameObject* go, const HumanoidBone& b) {
  switch (b.shape) {
    case Shape::Box: {
      auto* c = go->AddComponent<rt::BoxCollider>();
      c->SetCenter(b.center);
      c->SetSize(b.size);
      break;
    }
    case Shape::Sphere: {
      auto* c = go->AddComponent<rt::SphereCollider>();
      c->SetCenter(b.center);
      c->SetRadius(b.radius);
      break;
    }
    case Shape::Capsule: {
      auto* c = go->AddComponent<rt::CapsuleCollider>();
      c->SetCenter(b.center);
      c->SetRadius(b.radius);
      c->SetHeight(b.height);
      // The axis is numbered 0 for x, 1 for y and 2 for z, the numbering Dress uses to turn the
      // capsule mesh.
      c->SetDirection(b.direction);
      break;
    }
  }
}

std::shared_ptr<rt::AnimationClip> PoseClip(const std::string& state, const HumanoidPose& pose) {
  // A held pose: one key per bone at either end of a short clip, so fades between poses also
  // bring the bones a pose does not name back to rest.
  auto clip = std::make_shared<rt::AnimationClip>(state, 1.0f, false);
  const auto& bones = HumanoidBones();
  for (size_t i = 0; i < bones.size(); ++i) {
    // Each bone starts from rest and gets keys even when the pose leaves it out. Skipping those
    // would let a bone keep the rotation of the previous pose.
    rt::Quaternion q = rt::Quaternion::identity();
    // A name that matches no bone is silently ignored, and if a bone is listed twice the last
    // entry wins.
    for (const auto& [bone, euler] : pose)
      if (bone == bones[i].name) q = rt::Quaternion::Euler(euler);
    const std::string path = Humanoid::BonePath(static_cast<int>(i));
    // Equal keys at 0 and 1 hold the rotation steady over the clip's whole length.
    clip->AddRotationKey(path, 0, q);
    clip->AddRotationKey(path, 1, q);
  }
  return clip;
}

}  // namespace

// The values are positional, in the field order skin, shirt, pants, shoes, hair, so reordering the
// fields of HumanoidLook would silently swap colours.
HumanoidLook HumanoidLook::Of(HumanoidRole role) {
  const rt::Color skin = rt::Color::Hex(0xf1c27d);
  switch (role) {
    case HumanoidRole::Fired:
      return {skin, rt::Color::Hex(0xf5b700), rt::Color::Hex(0x2b4c7e), rt::Color::Hex(0x222222),
              rt::Color::Hex(0x5a3825)};
    case HumanoidRole::Hostage:
      return {rt::Color::Hex(0xe0ac69), rt::Color::Hex(0x2e86de), rt::Color::Hex(0xc8b88a),
              rt::Color::Hex(0x4a3b2a), rt::Color::Hex(0x2b1d0e)};
    case HumanoidRole::Boss:
      return {rt::Color::Hex(0xc68642), rt::Color::Hex(0x6c3483), rt::Color::Hex(0x1c1c1c),
              rt::Color::Hex(0x111111), rt::Color::Hex(0x111111)};
    case HumanoidRole::Passenger:
      return {skin, rt::Color::Hex(0x27ae60), rt::Color::Hex(0x34495e), rt::Color::Hex(0x222222),
              rt::Color::Hex(0x8d5524)};
    case HumanoidRole::Enemy:
    // A value outside the enum gets the enemy's colours too.
    default:
      return {rt::Color::Hex(0xe0ac69), rt::Color::Hex(0xc0392b), rt::Color::Hex(0x2c3e50),
              rt::Color::Hex(0x111111), rt::Color::Hex(0x1b1b1b)};
  }
}

int Humanoid::BoneIndex(const std::string& name) {
  const auto& bones = HumanoidBones();
  for (size_t i = 0; i < bones.size(); ++i)
    if (name == bones[i].name) return static_cast<int>(i);
  return -1;
}

// Walks from the bone up to the hips, putting each parent's name in front: 4 gives LeftForeArm,
// then LeftArm/LeftForeArm, and ends as Hips/Chest/LeftArm/LeftForeArm. A negative index gives an
// empty path; other indexes must lie within the table.
std::string Humanoid::BonePath(int bone) {
  std::string path;
  for (int b = bone; b >= 0; b = HumanoidBones()[static_cast<size_t>(b)].parent)
    path = path.empty() ? std::string(HumanoidBones()[static_cast<size_t>(b)].name)
                        : std::string(HumanoidBones()[static_cast<size_t>(b)].name) + "/" + path;
  return path;
}

rt::Transform* Humanoid::Bone(const std::string& name) const {
  int i = BoneIndex(name);
  // The size test covers a Humanoid that has not been built yet, whose lists are empty, so a known
  // name gives null there as well.
  return i < 0 || static_cast<size_t>(i) >= bones.size() ? nullptr : bones[static_cast<size_t>(i)];
}

rt::Rigidbody* Humanoid::Body(const std::string& name) const {
  int i = BoneIndex(name);
  return i < 0 || static_cast<size_t>(i) >= bodies.size() ? nullptr
                                                          : bodies[static_cast<size_t>(i)];
}

// Both lists are cleared first, so filling a character again replaces the earlier figure's parts
// instead of adding to them.
void Humanoid::FillCharacter(character::Character& character) const {
  character._rigidbodies.clear();
  for (rt::Rigidbody* rb : bodies) character._rigidbodies.emplace_back(rb);
  character._meshRenderer = mainRenderer;
  character._otherMeshRenderers.clear();
  for (rt::MeshRenderer* r : otherRenderers) character._otherMeshRenderers.emplace_back(r);
}

Humanoid BuildHumanoid(rt::Transform* parent, const std::string& name,
                       const HumanoidOptions& options) {
  Humanoid h;
  // The look is copied here, so the caller's object only has to live until this call returns.
  const HumanoidLook look = options.look ? *options.look : HumanoidLook::Of(options.role);
  h.root = rt::GameObject::Create(name, parent);
  h.root->SetLayer(options.layer);
  const auto& bones = HumanoidBones();
  for (const HumanoidBone& b : bones) {
    // Relies on the table listing parents before children: LeftForeArm (4) needs LeftArm (3) to be
    // in h.bones already. A bone placed ahead of its parent would read past the end of the list.
    rt::Transform* up = b.parent < 0 ? h.root->transform() : h.bones[static_cast<size_t>(b.parent)];
    rt::GameObject* go = rt::GameObject::Create(b.name, up);
    go->SetLayer(options.layer);
    go->transform()->SetLocalPosition(b.localPos);
    h.bones.push_back(go->transform());
    auto* rb = go->AddComponent<rt::Rigidbody>();
    rb->SetMass(b.mass);
    // When the option is off, the bodies keep the component's own defaults for both settings.
    if (options.kinematic) {
      rb->SetIsKinematic(true);
      rb->SetUseGravity(false);
    }
    h.bodies.push_back(rb);
    AddCollider(go, b);
  }
  for (size_t i = 0; i < bones.size(); ++i) {
    const HumanoidBone& b = bones[i];
    // The hips have nothing to hang from, which is why joints holds one entry fewer than bones and
    // bone i's joint is at i - 1.
    if (b.parent < 0) continue;
    auto* j = h.bones[i]->gameObject()->AddComponent<rt::CharacterJoint>();
    j->SetConnectedBody(h.bodies[static_cast<size_t>(b.parent)]);
    j->SetAxis(b.axis);
    j->SetSwingAxis(b.swingAxis);
    // The limits are relative to the axes set above, and left and right can differ in sign: the
    // left forearm twists from -10 to 145, the right one from -145 to 10. Forearms and lower legs
    // have 0 for both swings, so the twist is the only range the table gives them.
    j->SetLowTwistLimit({b.lowTwist});
    j->SetHighTwistLimit({b.highTwist});
    j->SetSwing1Limit({b.swing1});
    j->SetSwing2Limit({b.swing2});
    h.joints.push_back(j);
  }
  for (size_t i = 0; i < bones.size(); ++i) Dress(h, i, look);
  // A controller passed in is shared, not copied, so a pose later added to it is added for each
  // figure using it.
  h.controller = options.controller ? options.controller : HumanoidController(name);
  // The animator must sit on the root because BonePath starts at Hips, one level below it.
  h.animator = h.root->AddComponent<rt::Animator>();
  h.animator->SetRuntimeAnimatorController(h.controller);
  return h;
}

// Rotations are relative to the parent bone, so pitches about x add up along the spine: in the
// cannonball pose 60 at the hips, 25 at the chest and 20 at the head tip the head by 105 degrees.
HumanoidPose BaseHumanoidPose(const std::string& state) {
  const std::string s = state;
  // Arms rest straight out to the sides, so 75 about z brings the left arm down and the right one
  // needs -75.
  if (s == poses::kIdle)
    return {{"LeftArm", {0, 0, 75}},      {"RightArm", {0, 0, -75}}, {"LeftForeArm", {0, -10, 0}},
            {"RightForeArm", {0, 10, 0}}, {"LeftUpLeg", {0, 0, -3}}, {"RightUpLeg", {0, 0, 3}}};
  // The opposite signs raise the arms past the head, and the hips' 90 degree pitch then makes that
  // direction point ahead.
  if (s == poses::kFlySuperman)
    return {{"Hips", {90, 0, 0}},      {"Chest", {-8, 0, 0}},    {"Head", {-25, 0, 0}},
            {"LeftArm", {0, 0, -70}},  {"RightArm", {0, 0, 70}}, {"LeftUpLeg", {8, 0, -6}},
            {"RightUpLeg", {8, 0, 6}}, {"LeftLeg", {12, 0, 0}},  {"RightLeg", {5, 0, 0}}};
  if (s == poses::kFlyCannonball)
    return {{"Hips", {60, 0, 0}},          {"Chest", {25, 0, 0}},       {"Head", {20, 0, 0}},
            {"LeftArm", {0, 60, 20}},      {"RightArm", {0, -60, -20}}, {"LeftForeArm", {0, 70, 0}},
            {"RightForeArm", {0, -70, 0}}, {"LeftUpLeg", {-70, 0, -8}}, {"RightUpLeg", {-70, 0, 8}},
            {"LeftLeg", {75, 0, 0}},       {"RightLeg", {75, 0, 0}}};
  if (s == poses::kFlyStar)
    return {{"Hips", {90, 0, 0}},     {"Head", {-20, 0, 0}},      {"LeftArm", {0, 0, -25}},
            {"RightArm", {0, 0, 25}}, {"LeftUpLeg", {0, 0, -22}}, {"RightUpLeg", {0, 0, 22}}};
  // The empty result is what sends AnyHumanoidPose on to the flying table.
  return {};
}

std::shared_ptr<rt::AnimatorController> HumanoidController(const std::string& name) {
  auto controller = std::make_shared<rt::AnimatorController>(name);
  for (const char* state :
       {poses::kIdle, poses::kFlySuperman, poses::kFlyCannonball, poses::kFlyStar})
    AddHumanoidPose(*controller, state, BaseHumanoidPose(state));
  // These come after the base states so that Idle stays first. An entry reusing a base name would
  // replace that state's clip.
  for (const auto& [state, pose] : FlyingPoses()) AddHumanoidPose(*controller, state, pose);
  return controller;
}

void AddHumanoidPose(rt::AnimatorController& controller, const std::string& state,
                     const HumanoidPose& pose, int layer) {
  // Layers are filled in from the bottom until the index exists, so asking for layer 2 on an empty
  // controller adds three.
  while (static_cast<int>(controller.layers().size()) <= layer)
    controller.AddLayer(controller.layers().empty() ? "Base Layer"
                                                    : "Layer " + std::to_string(layer));
  auto& states = controller.layers()[static_cast<size_t>(layer)].states;
  for (auto& s : states)
    if (s.name == state) {
      // Only the motion is swapped, so the state keeps its place in the list, and with it the
      // default state if it is the first.
      s.motion = PoseClip(state, pose);
      return;
    }
  controller.AddState(layer, state, PoseClip(state, pose));
}

}  // namespace ragshot::content
