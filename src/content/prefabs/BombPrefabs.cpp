/*
 * Builds the bombs with the passengers inside them, and records the rest poses those passengers
 * sit in. A table of shapes drives the building: registration stores one builder per row, and a
 * builder makes the root with its trigger box, the shell, the blast and one passenger per seat.
 * Passengers take their pose from a recorded asset, applied bone by bone. Recording goes the other
 * way: an animator poses a figure, the runtime runs briefly, and the result becomes the asset's
 * text. Both ways start from the same passenger options.
 */
#include "content/prefabs/BombPrefabs.h"

#include <cmath>
#include <exception>
#include <memory>

#include "content/data/DataAssets.h"
#include "content/levels/LevelPrefabs.h"
#include "content/prefabs/BlastEffects.h"
#include "content/prefabs/MeshPart.h"
#include "content/prefabs/ShotPrefabs.h"
#include "game/character/Bomb.h"
#include "game/character/BombCharacter.h"
#include "game/character/BombCharacterInteraction.h"
#include "game/character/CharToRecorddEFAULTsTATE.h"
#include "game/character/DefaultPosition.h"
#include "game/data/AssetDatabase.h"
#include "game/metagame/GameStatistics.h"
#include "game/physic/Layers.h"
#include "runtime/animation/Animator.h"
#include "runtime/animation/AnimatorController.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/CapsuleCollider.h"
#include "runtime/physics/CharacterJoint.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::content {

namespace {

namespace L = physic::Layers;

// Set on the bomb's root, so the sizes and seat positions below are before scaling: the capsule's
// box, 2.6 long, comes out as 2.6 * 0.65 = 1.69 under an unscaled parent.
constexpr float kBombScale = 0.65f;

// Passengers lie along the flight, head first, in one of the rest poses.
struct Seat {
  // Relative to the bomb's root, with z along the flight.
  rt::Vector3 position;
  float roll;  // degrees about the flight axis
  // Selects the recorded asset through RestPoseAsset: "Tuck" loads "DefaultPositionTuck".
  const char* pose;
};

// One row of the shape table, holding everything in which the bombs differ. BuildBomb treats all
// rows alike; only MakeShell branches, on the look.
struct BombShape {
  // Used as the template name, as the root object's name and in BombShapeNames, so a rename
  // reaches all three.
  const char* name;
  std::vector<Seat> seats;
  rt::Vector3 box;  // the shell's trigger box
  bool distribute;
  rt::Color color, trim;
  // A new look needs its own case in MakeShell: the switch has no default, so without one the
  // shell would be an empty object.
  enum class Look { Capsule, Barrel, Rocket, Ball } look;
};

// Built on the first call and kept for the rest of the run; the registered builders hold pointers
// to its rows, so it must not be rebuilt or grown later. In the groups of three, the rolls 0, 120
// and -120 follow the seats' places around the flight axis, which turns the same side of each
// passenger to the middle: the top seat (0, 0.3) turned by 120 degrees lands near (-0.26, -0.15),
// close to the seat at (-0.28, -0.16). The capsule's lower pair is turned by 180 for the same
// reason.
const std::vector<BombShape>& Shapes() {
  static const std::vector<BombShape> shapes = {
      {"BombCapsule",
       {{{-0.3f, 0.18f, 0}, 0, "Huddle"},
        {{0.3f, 0.18f, 0}, 0, "Huddle"},
        {{-0.3f, -0.18f, 0}, 180, "Huddle"},
        {{0.3f, -0.18f, 0}, 180, "Huddle"}},
       {1.3f, 1.3f, 2.6f},
       true,
       rt::Color::Hex(0x3d5a80),
       rt::Color::Hex(0xf2c14e),
       BombShape::Look::Capsule},
      {"BombBarrel",
       {{{0, 0.3f, 0.1f}, 0, "Tuck"},
        {{-0.28f, -0.16f, -0.1f}, 120, "Tuck"},
        {{0.28f, -0.16f, -0.1f}, -120, "Tuck"}},
       {1.5f, 1.5f, 2.3f},
       true,
       rt::Color::Hex(0x8e5a2b),
       rt::Color::Hex(0x3b2a1a),
       BombShape::Look::Barrel},
      {"BombRocket",
       {{{0, 0.24f, 0.2f}, 0, "Dive"},
        {{-0.21f, -0.12f, -0.2f}, 120, "Dive"},
        {{0.21f, -0.12f, -0.2f}, -120, "Dive"}},
       {1.0f, 1.0f, 3.2f},
       false,
       rt::Color::Hex(0xe5e5e5),
       rt::Color::Hex(0xd62828),
       BombShape::Look::Rocket},
      {"BombBall",
       {{{0, 0.3f, 0.1f}, 0, "Tuck"},
        {{-0.28f, -0.16f, -0.1f}, 120, "Tuck"},
        {{0.28f, -0.16f, -0.1f}, -120, "Tuck"}},
       {1.6f, 1.6f, 1.6f},
       true,
       rt::Color::Hex(0x2b2d42),
       rt::Color::Hex(0xff9f1c),
       BombShape::Look::Ball},
  };
  return shapes;
}

// The shell's look along z (the flight).
rt::GameObject* MakeShell(rt::Transform* parent, const BombShape& s) {
  rt::GameObject* shell = rt::GameObject::Create("Shell", parent);
  rt::Transform* t = shell->transform();
  const rt::Vector3 lying{90, 0, 0};  // unit meshes run along y
  switch (s.look) {
    case BombShape::Look::Capsule:
      MeshPart(t, "MeshBody", rt::Mesh::Capsule(0.65f, 2.5f), s.color, {}, {1, 1, 1}, lying);
      for (float z : {-0.6f, 0.0f, 0.6f})
        MeshPart(t, "MeshRing", rt::Mesh::Cylinder(), s.trim, {0, 0, z}, {1.34f, 0.04f, 1.34f},
                 lying);
      MeshPart(t, "MeshFin", rt::Mesh::Box(), s.trim, {0, 0.7f, -1.05f}, {0.06f, 0.5f, 0.55f});
      break;
    case BombShape::Look::Barrel:
      MeshPart(t, "MeshBody", rt::Mesh::Cylinder(), s.color, {}, {1.5f, 1.1f, 1.5f}, lying);
      // Hoops are 1.54 wide on a body of 1.5, so they stand out from it; at equal width the two
      // surfaces would coincide and flicker.
      for (float z : {-0.85f, -0.3f, 0.3f, 0.85f})
        MeshPart(t, "MeshHoop", rt::Mesh::Cylinder(), s.trim, {0, 0, z}, {1.54f, 0.05f, 1.54f},
                 lying);
      break;
    case BombShape::Look::Rocket:
      MeshPart(t, "MeshBody", rt::Mesh::Cylinder(), s.color, {0, 0, -0.2f}, {1.0f, 1.4f, 1.0f},
               lying);
      MeshPart(t, "MeshNose", rt::Mesh::Sphere(), s.trim, {0, 0, 1.2f}, {1.0f, 1.0f, 1.2f});
      // Four fins around the tail. The extra 90 degrees turns each fin's 0.4 side outward: at a =
      // 0 the fin sits at x = 0.6 and its y side lies along x, reaching from 0.4 to 0.8.
      for (float a : {0.0f, 90.0f, 180.0f, 270.0f}) {
        const float r = a * 0.0174533f;
        MeshPart(t, "MeshFin", rt::Mesh::Box(), s.trim,
                 {0.6f * std::cos(r), 0.6f * std::sin(r), -1.45f}, {0.05f, 0.4f, 0.6f},
                 {0, 0, a + 90});
      }
      break;
    case BombShape::Look::Ball:
      // The cartoon bomb: a round shell with a burning fuse on top.
      MeshPart(t, "MeshBody", rt::Mesh::Sphere(), s.color, {}, {1.7f, 1.7f, 1.7f});
      MeshPart(t, "MeshCap", rt::Mesh::Cylinder(), s.color, {0, 0.85f, 0}, {0.45f, 0.12f, 0.45f});
      MeshPart(t, "MeshFuse", rt::Mesh::Cylinder(), rt::Color::Hex(0xc9b79c), {0, 1.1f, 0.08f},
               {0.07f, 0.16f, 0.07f}, {20, 0, 0});
      MeshPart(t, "MeshSpark", rt::Mesh::Sphere(), s.trim, {0, 1.28f, 0.15f}, {0.2f, 0.2f, 0.2f})
          ->material()
          ->SetEmission(s.trim);
      break;
  }
  // Painted metal: a little shinier than the default.
  for (auto* r : shell->GetComponentsInChildren<rt::MeshRenderer>(true))
    r->material()->SetSmoothness(0.5f);
  return shell;
}

// Entries are matched to bones by index alone, so the recorded list has to follow the order in
// which BuildHumanoid lists the bones. The loop ends at the shorter list, and bones past it keep
// the pose they were built with. Values are local, so the bomb's scale and the seat's turn do not
// affect them.
void PoseFromAsset(Humanoid& figure, const DefaultPosition& rest) {
  for (size_t k = 0; k < figure.bones.size() && k < rest.defPos.defaultPositions.size(); ++k) {
    figure.bones[k]->SetLocalPosition(rest.defPos.defaultPositions[k]);
    figure.bones[k]->SetLocalEulerAngles(rest.defPos.defaultRotations[k]);
  }
}

// Gives the passenger a trigger on a separate object under the hips, so it travels with the body
// once physics moves the figure. The layer is copied from the hips explicitly, and the interaction
// component on the same object is given the passenger it belongs to.
void AddTrigger(rt::Transform* hips, BombCharacter* passenger) {
  rt::GameObject* go = rt::GameObject::Create("Trigger", hips);
  go->SetLayer(hips->gameObject()->layer());
  auto* c = go->AddComponent<rt::CapsuleCollider>();
  c->SetIsTrigger(true);
  c->SetCenter({0, 0.05f, 0});
  c->SetRadius(0.28f);
  c->SetHeight(1.4f);
  c->SetDirection(1);
  go->AddComponent<BombCharacterInteraction>()->_bombCharacter = passenger;
}

// The common setup for the templates and for recording, so a pose recorded on one figure fits the
// other. Only the name passed to the controller differs.
HumanoidOptions PassengerOptions(const std::string& name) {
  HumanoidOptions options;
  options.role = HumanoidRole::Passenger;
  options.layer = L::Default;
  options.controller = HumanoidController(name);
  return options;
}

// A passenger sitting in its recorded rest pose. Its animator is switched off: the pose holds
// until the burst, and the figure is physics only from then on.
BombCharacter* BuildPassenger(rt::Transform* parent, const std::string& pose,
                              rt::Transform* centre) {
  Humanoid figure = BuildHumanoid(parent, "BombCharacter", PassengerOptions("BombCharacter"));
  auto* passenger = figure.root->AddComponent<BombCharacter>();
  figure.FillCharacter(*passenger);
  for (rt::CharacterJoint* j : figure.joints) passenger->_characterJoints.emplace_back(j);
  // When the asset cannot be had, the passenger is still built and simply keeps the figure's
  // initial pose.
  passenger->_defaultPosition =
      data::AssetDatabase::TryGet<DefaultPosition>(RestPoseAsset(pose), "Bomb");
  if (passenger->_defaultPosition) PoseFromAsset(figure, *passenger->_defaultPosition);
  figure.animator->SetEnabled(false);
  // The bomb's root for a passenger in a seat, null for the "BombCharacter" template, which has no
  // bomb around it.
  passenger->_bombCenter = centre;
  AddTrigger(figure.Bone("Hips"), passenger);
  return passenger;
}

// Assembles one bomb from its table row. The Bomb component is given its parts through its fields:
// body, box, shell, blast, sound and passengers. A part added here has to be handed over in the
// same way for Bomb to use it.
rt::GameObject* BuildBomb(rt::Transform* parent, const BombShape& s) {
  rt::GameObject* root = rt::GameObject::Create(s.name, parent);
  root->SetLayer(L::IgnoreRaycast);
  // Small passengers: a full shell at the gun would hide the level while aiming.
  root->transform()->SetLocalScale({kBombScale, kBombScale, kBombScale});
  auto* bomb = root->AddComponent<Bomb>();
  auto* rb = root->AddComponent<rt::Rigidbody>();
  // Kinematic and without gravity, so forces and falling do not move the shell; its motion has to
  // be set by code.
  rb->SetIsKinematic(true);
  rb->SetUseGravity(false);
  bomb->_rigidbodies.emplace_back(rb);
  auto* box = root->AddComponent<rt::BoxCollider>();
  box->SetIsTrigger(true);
  box->SetSize(s.box);
  bomb->_boxCollider.emplace_back(box);
  bomb->isDistributeOnFly = s.distribute;
  bomb->_shell = MakeShell(root->transform(), s);
  rt::GameObject* burst = blast::MakeBlast(root->transform(), 1.0f, s.color);
  bomb->_burstEffect = burst;
  bomb->_explosionSound = blast::BlastSound();
  bomb->_gameStatistics =
      data::AssetDatabase::TryGet<metagame::GameStatistics>(assets::kGameStatistics, "Bomb");
  AddCharacterAudio(*bomb);
  for (const Seat& seat : s.seats) {
    rt::GameObject* holder = rt::GameObject::Create("Seat", root->transform());
    holder->transform()->SetLocalPosition(seat.position);
    // Lying along the flight, head first, turned about it by the seat's roll.
    holder->transform()->SetLocalEulerAngles({0, 0, seat.roll});
    BombCharacter* passenger = BuildPassenger(holder->transform(), seat.pose, root->transform());
    // Laying the figure down is a separate turn on the passenger, inside the holder's roll. The 90
    // degrees bring its up axis onto the flight axis first, and the roll then spins the lying
    // figure about that axis.
    passenger->transform()->SetLocalEulerAngles({90, 0, 0});
    // Each passenger goes into both lists, in seat order, so they start out with the same
    // contents.
    bomb->_bombCharacters.emplace_back(passenger);
    bomb->_bombCharactersList.emplace_back(passenger);
  }
  return root;
}

}  // namespace

// Derived from the table once, so the names and their order cannot drift from the registered
// shapes.
const std::vector<std::string>& BombShapeNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const BombShape& s : Shapes()) out.emplace_back(s.name);
    return out;
  }();
  return names;
}

const std::vector<std::string>& PassengerPoseNames() {
  // Listed by hand: a new pose needs an entry here, a branch in PassengerPose and a recorded
  // asset.
  static const std::vector<std::string> names = {"Huddle", "Tuck", "Dive"};
  return names;
}

// Bone rotations in degrees. Left and right limbs share x and have opposite y and z, which mirrors
// them: in "Huddle" the arms are (0, 30, 80) and (0, -30, -80). An unknown name gives an empty
// pose, not an error.
HumanoidPose PassengerPose(const std::string& pose) {
  // Mild bends only: the joints re-anchor to the rest pose at the burst, so their limits are
  // measured from it.
  if (pose == "Huddle")
    return {{"Chest", {10, 0, 0}},       {"Head", {10, 0, 0}},        {"LeftArm", {0, 30, 80}},
            {"RightArm", {0, -30, -80}}, {"LeftForeArm", {0, 30, 0}}, {"RightForeArm", {0, -30, 0}},
            {"LeftUpLeg", {-20, 0, 0}},  {"RightUpLeg", {-20, 0, 0}}, {"LeftLeg", {30, 0, 0}},
            {"RightLeg", {30, 0, 0}}};
  if (pose == "Tuck")
    return {{"Chest", {15, 0, 0}},       {"Head", {15, 0, 0}},        {"LeftArm", {0, 55, 70}},
            {"RightArm", {0, -55, -70}}, {"LeftForeArm", {0, 60, 0}}, {"RightForeArm", {0, -60, 0}},
            {"LeftUpLeg", {-35, 0, 0}},  {"RightUpLeg", {-35, 0, 0}}, {"LeftLeg", {45, 0, 0}},
            {"RightLeg", {45, 0, 0}}};
  if (pose == "Dive")
    return {{"Head", {-15, 0, 0}},    {"LeftArm", {0, 0, -75}},  {"RightArm", {0, 0, 75}},
            {"LeftUpLeg", {5, 0, 0}}, {"RightUpLeg", {5, 0, 0}}, {"LeftLeg", {10, 0, 0}},
            {"RightLeg", {10, 0, 0}}};
  return {};
}

std::string RestPoseAsset(const std::string& pose) { return "DefaultPosition" + pose; }

// The pose is added as a state and made the default before the figure is built, so the animator
// enters it without being told to play anything. Unlike BuildPassenger, this leaves the animator
// on.
Humanoid BuildPosedPassenger(rt::Transform* parent, const std::string& pose) {
  HumanoidOptions options = PassengerOptions("Passenger" + pose);
  AddHumanoidPose(*options.controller, pose, PassengerPose(pose));
  options.controller->layers()[0].defaultState = pose;
  return BuildHumanoid(parent, "Passenger" + pose, options);
}

// Needs a current runtime and advances it, so everything else living in that runtime moves on by
// the same frames.
std::string RecordRestPose(const std::string& pose) {
  rt::Runtime& runtime = rt::Runtime::Current();
  Humanoid figure = BuildPosedPassenger(nullptr, pose);
  auto* recorder = figure.root->AddComponent<CharToRecorddEFAULTsTATE>();
  for (rt::Rigidbody* rb : figure.bodies) recorder->_rigidbodies.emplace_back(rb);
  runtime.RunFrames(2);  // the animator poses the bones
  recorder->Record();
  // The text is taken before the figure is destroyed, because the recorder is a component of that
  // figure and goes with it.
  std::string json = recorder->_defaultPosition->ToJson();
  runtime.DestroyNow(figure.root);
  return json;
}

// Registers the pose reader that BuildPassenger's lookup relies on, then the templates. None of
// them takes overrides or references to other level objects, hence the empty slots.
void RegisterBombPrefabs() {
  data::AssetDatabase::Register<DefaultPosition>([](const data::AssetReader& r) {
    return std::make_shared<DefaultPosition>(DefaultPosition::Read(r));
  });
  for (const BombShape& s : Shapes()) {
    // The builder runs long after this loop, so it captures the address of the table row, which
    // stays valid, and not the loop variable.
    const BombShape* shape = &s;
    LevelPrefabs::Register(
        s.name, {[shape](rt::Transform* p) { return BuildBomb(p, *shape); }, nullptr, {}, nullptr});
  }
  LevelPrefabs::Register(
      "BombCharacter",
      {[](rt::Transform* p) { return BuildPassenger(p, "Huddle", nullptr)->gameObject(); },
       nullptr,
       {},
       nullptr});
}

}  // namespace ragshot::content
