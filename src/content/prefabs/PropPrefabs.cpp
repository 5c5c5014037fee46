#include "content/prefabs/PropPrefabs.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/levels/LevelPrefabs.h"
#include "game/character/PlayerMover.h"
#include "game/character/SpecialEventButton.h"
#include "game/physic/Layers.h"
#include "game/props/FallingBox.h"
#include "game/props/FerrisWheelTrigger.h"
#include "game/props/FerrysWheel.h"
#include "game/props/FerrysWheelCabine.h"
#include "game/props/Hummer.h"
#include "game/props/IronBall.h"
#include "game/props/PyrotechnicFirework.h"
#include "game/props/Spring.h"
#include "game/props/ThornPlatform.h"
#include "runtime/animation/ParticleSystem.h"
#include "runtime/app/Runtime.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/physics/SphereCollider.h"
#include "runtime/render/Camera.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::content {

namespace {

// Radians per degree: multiply degrees by it for sin and cos, divide the result of atan2 by it to
// get degrees.
constexpr float kDeg = 3.14159265f / 180.0f;

// Hazard stripes and warning red: what a player learns to read as "this one does something".
const rt::Color kWarning = rt::Color::Hex(0xf2c200);
const rt::Color kDark = rt::Color::Hex(0x2b2d31);
const rt::Color kSteel = rt::Color::Hex(0x6d737c);

// Adds one drawn piece without a collider, so looks never change what a prop hits. Position,
// angles and scale are local to the parent. The renderer is returned for callers that go on to set
// emission.
rt::MeshRenderer* Part(rt::Transform* parent, rt::MeshPtr mesh, const rt::Color& color,
                       const rt::Vector3& at, const rt::Vector3& scale,
                       const rt::Vector3& euler = {}, float smoothness = 0.3f) {
  rt::GameObject* go = rt::GameObject::Create("Mesh", parent);
  go->SetLayer(physic::Layers::IgnoreRaycast);
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalEulerAngles(euler);
  go->transform()->SetLocalScale(scale);
  auto* r = go->AddComponent<rt::MeshRenderer>(std::move(mesh), color);
  r->material()->SetSmoothness(smoothness);
  return r;
}

rt::GameObject* Child(const char* name, rt::Transform* parent,
                      int layer = physic::Layers::Default) {
  rt::GameObject* go = rt::GameObject::Create(name, parent);
  go->SetLayer(layer);
  return go;
}

// Being kinematic and without gravity, the body stays where its transform puts it, whatever
// touches it, until those flags are changed. The mass has no effect on its motion before then.
rt::Rigidbody* HeldBody(rt::GameObject* go, float mass) {
  auto* rb = go->AddComponent<rt::Rigidbody>();
  rb->SetMass(mass);
  rb->SetIsKinematic(true);
  rb->SetUseGravity(false);
  return rb;
}

// Figures feel a hazard through triggers: a slightly larger trigger box beside the solid one
// reaches whatever bone the solid strikes, limbs included.
constexpr float kReach = 1.15f;

void HazardBox(rt::GameObject* go, const rt::Vector3& center, const rt::Vector3& size,
               const rt::Vector3& trigger = {}) {
  std::vector<rt::BoxCollider*> boxes = go->GetComponents<rt::BoxCollider>();
  while (boxes.size() < 2) boxes.push_back(go->AddComponent<rt::BoxCollider>());
  boxes[0]->SetCenter(center);
  boxes[0]->SetSize(size);
  boxes[1]->SetCenter(center);
  boxes[1]->SetSize(trigger.sqrMagnitude() > 0 ? trigger : size * kReach);
  boxes[1]->SetIsTrigger(true);
}

// Written as !(v > 0) so that NaN is refused too: every comparison with NaN is false, and v <= 0
// would let it through. The default passes the same test.
float Positive(const data::AssetReader& o, const char* field, float def) {
  const float v = o.Float(field, def);
  if (!(v > 0)) o.Fail(field, "must be positive");
  return v;
}

// Zero is allowed here, for props that may hang without a rope or chain; NaN is still refused.
float NotNegative(const data::AssetReader& o, const char* field, float def) {
  const float v = o.Float(field, def);
  if (!(v >= 0)) o.Fail(field, "must not be negative");
  return v;
}

// One bad side is enough to refuse the whole vector, as the shape steps derive offsets and counts
// from each of them.
rt::Vector3 PositiveSize(const data::AssetReader& o, const char* field, const rt::Vector3& def) {
  const rt::Vector3 size = o.Vec3(field, def);
  if (!(size.x > 0 && size.y > 0 && size.z > 0)) o.Fail(field, "every side must be positive");
  return size;
}

// A rebuilt look replaces the old one.
rt::Transform* FreshLook(rt::Transform* on, const char* name = "Look") {
  if (rt::Transform* old = on->Find(name)) {
    // Detached before it is destroyed, so the parent no longer lists it and a later search by this
    // name can only meet the new one.
    old->SetParent(nullptr, false);
    rt::DestroyImmediate(old->gameObject());
  }
  return Child(name, on, physic::Layers::IgnoreRaycast)->transform();
}

// A rope or chain hanging `length` above a held prop's top, cut by nothing: the prop just
// drops out of it.
void Hanger(rt::Transform* look, float top, float length, bool chain) {
  // Zero length draws nothing; the caller's empty holder object stays and is replaced on the next
  // shaping.
  if (length <= 0) return;
  if (!chain) {
    // Cylinders are scaled by half their height, since the mesh is two units tall. This one runs
    // from `top` up to top + length.
    Part(look, rt::Mesh::Cylinder(), rt::Color::Hex(0x8a6d45), {0, top + length / 2, 0},
         {0.05f, length / 2, 0.05f});
    return;
  }
  // One link for each full 0.22 of length, and at least one. A length of 3 gives 13 links, the
  // last centred 2.75 above `top`; the remainder is left open.
  const int links = std::max(1, static_cast<int>(length / 0.22f));
  // Every other link is turned a quarter about the vertical, as in a real chain.
  for (int i = 0; i < links; ++i)
    Part(look, rt::Mesh::Box(), kDark, {0, top + 0.11f + 0.22f * static_cast<float>(i), 0},
         {0.06f, 0.2f, 0.06f}, {0, i % 2 == 0 ? 0.0f : 90.0f, 0}, 0.6f);
}

// ---------------------------------------------------------------- button

// Pivot at the middle of the base; the face looks along the object's up. The red cap is the
// armed look: it goes dark once the button has been pressed.
rt::GameObject* BuildButton(rt::Transform* parent) {
  rt::GameObject* go = Child("SpecialEventButton", parent, physic::Layers::SpecialButton);
  // One box stands for the whole button, from the base up to y = 0.5. The drawn parts have no
  // colliders, and the highest of them ends just below that.
  auto* box = go->AddComponent<rt::BoxCollider>();
  box->SetCenter({0, 0.25f, 0});
  box->SetSize({1.3f, 0.5f, 1.3f});
  auto* button = go->AddComponent<SpecialEventButton>();
  rt::Transform* look = Child("Look", go->transform(), physic::Layers::IgnoreRaycast)->transform();
  Part(look, rt::Mesh::Box(), kWarning, {0, 0.06f, 0}, {1.3f, 0.12f, 1.3f});
  // Stripes at x = -0.48, -0.16, 0.16 and 0.48. Their tops lie slightly above the plate's top at
  // 0.12, so they are not hidden in it.
  for (int i = 0; i < 4; ++i)
    Part(look, rt::Mesh::Box(), kDark, {-0.48f + 0.32f * static_cast<float>(i), 0.121f, -0.6f},
         {0.14f, 0.005f, 0.1f}, {0, 35, 0});
  Part(look, rt::Mesh::Cylinder(), kDark, {0, 0.2f, 0}, {1.0f, 0.08f, 1.0f}, {}, 0.5f);
  // Pressed: the dark cap stays.
  Part(look, rt::Mesh::Cylinder(), rt::Color::Hex(0x5a1414), {0, 0.29f, 0}, {0.78f, 0.02f, 0.78f});
  // The bright cap and its highlight share one object, so switching that off changes the whole
  // look. While on, the cap covers y 0.27 to 0.45 with radius 0.4 and fully encloses the dark cap,
  // which covers 0.27 to 0.31 with radius 0.39.
  rt::GameObject* on = Child("ButtonOn", go->transform(), physic::Layers::IgnoreRaycast);
  rt::MeshRenderer* cap = Part(on->transform(), rt::Mesh::Cylinder(), rt::Color::Hex(0xff2d2d),
                               {0, 0.36f, 0}, {0.8f, 0.09f, 0.8f}, {}, 0.8f);
  cap->material()->SetEmission(rt::Color::Hex(0x8a0f0f));
  Part(on->transform(), rt::Mesh::Cylinder(), rt::Color::Hex(0xff8a8a), {-0.12f, 0.452f, -0.12f},
       {0.22f, 0.005f, 0.22f})
      ->material()
      ->SetEmission(rt::Color::Hex(0x803030));
  button->_buttonOn = on;
  return go;
}

// "events" (ids of the props it runs, in order), "delay" (seconds between them).
void ApplyButton(rt::GameObject* go, const data::AssetReader& o) {
  // Only the delay is read here. The "events" ids refer to other level objects and wait for
  // LinkButton.
  go->GetComponent<SpecialEventButton>()->_delay = Positive(o, "delay", 0.75f);
}

// Turns ids into pointers, so the objects it names must already be in `objects`. The order of the
// list becomes the order of _executions. Without "events" the button keeps an empty list.
void LinkButton(rt::GameObject* go, const data::AssetReader& o, const LevelObjects& objects) {
  if (!o.Has("events")) return;
  auto* button = go->GetComponent<SpecialEventButton>();
  for (const std::string& id : o.StringArray("events")) {
    rt::GameObject* target = objects.Find(id);
    // The search covers children because props such as the falling box and the hammer keep their
    // component below the root. An unknown id and an object without a special event end in the
    // same error.
    SpecialEvent* event = target ? target->GetComponentInChildren<SpecialEvent>(true) : nullptr;
    if (!event) o.Fail("overrides.events", "the object '" + id + "' runs no special event");
    button->_executions.emplace_back(event);
  }
}

// ---------------------------------------------------------------- falling box, iron ball

// The holder's pivot is where the rope is tied; the box hangs `rope` below it. The box is a
// hazard: whoever it lands on goes down.
void ShapeFallingBox(rt::GameObject* go, const rt::Vector3& size, float rope,
                     const rt::Color& color, float mass) {
  rt::Transform* box = go->transform()->Find("Box");
  // The box's centre lies half its height below the end of the rope: rope 3 and height 1.2 give y
  // = -3.6, with the top face at -3.
  box->SetLocalPosition({0, -rope - size.y / 2, 0});
  HazardBox(box->gameObject(), {}, size);
  box->gameObject()->GetComponent<rt::Rigidbody>()->SetMass(mass);
  rt::Transform* look = FreshLook(box);
  Part(look, rt::Mesh::Box(), color, {}, size, {}, 0.2f);
  const rt::Color band = rt::Color(color.r * 0.55f, color.g * 0.55f, color.b * 0.55f, 1);
  // Taken from the shortest side, so the bands stay in proportion on long or flat boxes; a 1.2
  // cube gets 0.144.
  const float t = std::min({size.x, size.y, size.z}) * 0.12f;
  for (float sy : {-1.0f, 1.0f})
    Part(look, rt::Mesh::Box(), band, {0, sy * (size.y / 2 - t / 2), 0},
         {size.x * 1.02f, t, size.z * 1.02f});
  // The upright bands are put only on the -z face. The pieces on this face end at different
  // depths, 0.015 for the bands, 0.017 for the plate and 0.023 for its stripe, so none flickers
  // against another.
  for (float sx : {-1.0f, 1.0f})
    Part(look, rt::Mesh::Box(), band, {sx * (size.x / 2 - t / 2), 0, -size.z / 2 - 0.005f},
         {t, size.y, 0.02f});
  // A black-and-yellow warning plate on the face the player sees.
  Part(look, rt::Mesh::Box(), kWarning, {0, 0, -size.z / 2 - 0.012f},
       {size.x * 0.5f, size.y * 0.22f, 0.01f});
  Part(look, rt::Mesh::Box(), kDark, {0, 0, -size.z / 2 - 0.018f},
       {size.x * 0.12f, size.y * 0.22f, 0.01f}, {0, 0, 30});
  // The rope hangs on the holder and not on the box, so it stays behind when the box drops. It
  // runs from the box's top up to the pivot.
  rt::Transform* hanger = FreshLook(go->transform(), "Rope");
  Hanger(hanger, -rope, rope, false);
}

// The body and the prop component sit on the child, so a fall moves "Box" while the holder keeps
// its place. The body has to exist before the shaping, which sets its mass.
rt::GameObject* BuildFallingBox(rt::Transform* parent) {
  rt::GameObject* go = Child("FallingBox", parent);
  rt::GameObject* box = Child("Box", go->transform(), physic::Layers::Hazard);
  auto* prop = box->AddComponent<FallingBox>();
  prop->_rigidbody = HeldBody(box, 12);
  ShapeFallingBox(go, {1.2f, 1.2f, 1.2f}, 3, rt::Color::Hex(0x7a5230), 12);
  return go;
}

// "size", "rope" (length above the box; 0 for none), "color", "mass".
void ApplyFallingBox(rt::GameObject* go, const data::AssetReader& o) {
  // The shape is always set as a whole: a field left out takes the default given here, not the
  // current value. Keep these defaults equal to those in BuildFallingBox, or a level object with
  // no overrides would differ from the built one. All values are checked before anything is
  // changed.
  ShapeFallingBox(go, PositiveSize(o, "size", {1.2f, 1.2f, 1.2f}), NotNegative(o, "rope", 3),
                  o.ColorValue("color", rt::Color::Hex(0x7a5230)), Positive(o, "mass", 12));
}

void ShapeIronBall(rt::GameObject* go, float radius, float chain, float mass) {
  rt::Transform* ball = go->transform()->Find("Ball");
  ball->SetLocalPosition({0, -chain - radius, 0});
  // Relies on the two colliders that BuildIronBall adds, the solid one first and the trigger
  // second. Radius 0.6 gives a trigger radius of 0.69.
  std::vector<rt::SphereCollider*> spheres =
      ball->gameObject()->GetComponents<rt::SphereCollider>();
  spheres[0]->SetRadius(radius);
  spheres[1]->SetRadius(radius * kReach);
  ball->gameObject()->GetComponent<rt::Rigidbody>()->SetMass(mass);
  rt::Transform* look = FreshLook(ball);
  // The sphere mesh is one unit across, so its scale is the diameter.
  Part(look, rt::Mesh::Sphere(), rt::Color::Hex(0x3a3d42), {}, rt::Vector3::one() * radius * 2, {},
       0.75f);
  Part(look, rt::Mesh::Cylinder(), kDark, {0, radius * 0.95f, 0},
       {radius * 0.5f, radius * 0.12f, radius * 0.5f}, {}, 0.6f);
  rt::Transform* hanger = FreshLook(go->transform(), "Chain");
  Hanger(hanger, -chain, chain, true);
}

rt::GameObject* BuildIronBall(rt::Transform* parent) {
  rt::GameObject* go = Child("IronBall", parent);
  rt::GameObject* ball = Child("Ball", go->transform(), physic::Layers::Hazard);
  // Both spheres are added before the shaping, which indexes them without adding any.
  ball->AddComponent<rt::SphereCollider>();
  ball->AddComponent<rt::SphereCollider>()->SetIsTrigger(true);
  auto* prop = ball->AddComponent<IronBall>();
  prop->_rigidbody = HeldBody(ball, 40);
  ShapeIronBall(go, 0.6f, 3, 40);
  return go;
}

// "radius", "chain" (length above the ball; 0 for none), "mass".
void ApplyIronBall(rt::GameObject* go, const data::AssetReader& o) {
  // As with the falling box, fields left out return to these defaults, which must match the ones
  // in BuildIronBall.
  ShapeIronBall(go, Positive(o, "radius", 0.6f), NotNegative(o, "chain", 3),
                Positive(o, "mass", 40));
}

// ---------------------------------------------------------------- hammer

// Pivot at the foot of its post. The hammer's own object sits at the top of the post turned
// to the strike (its arm along local +x); the arm starts cocked and swings there when run.
void ShapeHummer(rt::GameObject* go, float height, float length, const rt::Vector3& strike,
                 const rt::Vector3& cocked) {
  rt::Transform* post = FreshLook(go->transform(), "Post");
  // The post stands back along z. Its front face is at 0.3, while the beam, centred on z = 0,
  // reaches only 0.07, so a swing about z passes in front of it.
  Part(post, rt::Mesh::Box(), kSteel, {0, height / 2, 0.45f}, {0.3f, height, 0.3f}, {}, 0.5f);
  Part(post, rt::Mesh::Box(), kWarning, {0, 0.1f, 0.45f}, {0.9f, 0.2f, 0.9f});
  Part(post, rt::Mesh::Cylinder(), kDark, {0, height, 0.2f}, {0.4f, 0.3f, 0.4f}, {90, 0, 0}, 0.6f);
  rt::Transform* hammer = go->transform()->Find("Hammer");
  hammer->SetLocalPosition({0, height, 0});
  hammer->SetLocalEulerAngles(strike);
  rt::Transform* arm = hammer->Find("Arm");
  arm->SetLocalPosition({});
  // The hammer is already turned to `strike`, so the arm's own rotation is the difference that
  // brings it back to `cocked`. With z angles of 225 and 90 the arm starts at -135 under its
  // parent, which looks like 90 from the holder, and zero local rotation is the strike.
  arm->SetLocalRotation(rt::Quaternion::Inverse(rt::Quaternion::Euler(strike)) *
                        rt::Quaternion::Euler(cocked));
  rt::Transform* look = FreshLook(arm);
  Part(look, rt::Mesh::Box(), rt::Color::Hex(0x8b5a2b), {length / 2, 0, 0}, {length, 0.14f, 0.14f});
  // The head across the arm's end, its striking faces along the swing.
  Part(look, rt::Mesh::Cylinder(), rt::Color::Hex(0x4a4f57), {length, 0, 0}, {0.75f, 0.6f, 0.75f},
       {}, 0.7f);
  for (float sy : {-1.0f, 1.0f})
    Part(look, rt::Mesh::Cylinder(), kWarning, {length, sy * 0.45f, 0}, {0.78f, 0.05f, 0.78f});
  // Only the head gets hazard boxes; the beam is drawn but hits nothing. The head has no body of
  // its own, so its colliders move with the arm's. The box matches the drawn cylinder: 0.75 across
  // and 1.2 long.
  rt::Transform* head = arm->Find("Head");
  head->SetLocalPosition({length, 0, 0});
  HazardBox(head->gameObject(), {}, {0.75f, 1.2f, 0.75f});
}

// The nesting carries the motion: "Hammer" holds the strike direction, "Arm" under it is the part
// that turns and has the body, and "Head" rides at its end. ShapeHummer looks all three up by
// name, so they are made first.
rt::GameObject* BuildHummer(rt::Transform* parent) {
  rt::GameObject* go = Child("Hummer", parent);
  rt::GameObject* hammer = Child("Hammer", go->transform());
  auto* prop = hammer->AddComponent<Hummer>();
  rt::GameObject* arm = Child("Arm", hammer->transform());
  prop->_target = arm->transform();
  prop->_targerRigidbody = HeldBody(arm, 30);
  Child("Head", arm->transform(), physic::Layers::HazardWorldUp);
  ShapeHummer(go, 3.2f, 2.6f, {0, 0, 225}, {0, 0, 90});
  return go;
}

// "height" (of the pivot), "length" (of the arm), "strike" and "cocked" (Euler angles of the
// arm, which points along +x: the swing goes from cocked to strike, each angle by its full
// difference), "duration".
void ApplyHummer(rt::GameObject* go, const data::AssetReader& o) {
  ShapeHummer(go, Positive(o, "height", 3.2f), Positive(o, "length", 2.6f),
              o.Vec3("strike", {0, 0, 225}), o.Vec3("cocked", {0, 0, 90}));
  // The component sits on the "Hammer" child, so it is searched for below the root.
  go->GetComponentInChildren<Hummer>(true)->_duration = Positive(o, "duration", 15);
}

// ---------------------------------------------------------------- spring

// Pivot at the middle of the base plate; it shoots along its forward (+z). Two scissor arms
// lie folded against the plate and snap straight; the board shoots out `reach` ahead and
// knocks whoever stands there along its push.
void ShapeSpring(rt::GameObject* go, float reach) {
  rt::Transform* base = FreshLook(go->transform(), "Base");
  Part(base, rt::Mesh::Box(), kSteel, {0, 0.45f, -0.15f}, {1.4f, 0.9f, 0.3f}, {}, 0.5f);
  Part(base, rt::Mesh::Box(), kWarning, {0, 0.05f, 0}, {1.8f, 0.1f, 0.7f});
  rt::Transform* spring = go->transform()->Find("Spring");
  // The arms mirror each other: `side` is -1 for the left and 1 for the right, and sets both the
  // offset and the direction of the fold.
  for (int i = 0; i < 2; ++i) {
    rt::Transform* arm = spring->Find(i == 0 ? "ArmLeft" : "ArmRight");
    const float side = i == 0 ? -1.0f : 1.0f;
    arm->SetLocalPosition({side * 0.45f, 0.6f, 0});
    // Folded flat against the plate, each arm turned the other way.
    arm->SetLocalEulerAngles({0, side * 80, 0});
    rt::Transform* look = FreshLook(arm);
    // The beam starts at the arm's pivot and runs `reach` along its z, so an arm turned back to
    // zero ends level with the destination point.
    Part(look, rt::Mesh::Box(), rt::Color::Hex(0xd04a2a), {0, 0, reach / 2}, {0.12f, 0.12f, reach},
         {}, 0.5f);
    // Four rings at 0.2, 0.4, 0.6 and 0.8 of the reach; at 2.5 they sit at 0.5, 1, 1.5 and 2.
    for (int c = 0; c < 4; ++c)
      Part(look, rt::Mesh::Cylinder(), kDark, {0, 0, reach * (0.2f + 0.2f * static_cast<float>(c))},
           {0.26f, 0.03f, 0.26f}, {90, 0, 0});
  }
  rt::Transform* board = go->transform()->Find("Board");
  board->SetLocalPosition({0, 0.6f, 0.25f});
  // Same height as the board's rest position, so the path between the two is straight along z:
  // from 0.25 to 2.5 by default, a travel of 2.25.
  go->transform()->Find("Destination")->SetLocalPosition({0, 0.6f, reach});
}

rt::GameObject* BuildSpring(rt::Transform* parent) {
  rt::GameObject* go = Child("Spring", parent);
  rt::GameObject* spring = Child("Spring", go->transform());
  auto* prop = spring->AddComponent<Spring>();
  // Left is added before right, and the names must match the ones ShapeSpring looks for.
  for (const char* name : {"ArmLeft", "ArmRight"})
    prop->_springParts.emplace_back(Child(name, spring->transform())->transform());
  // Its up points along the push, which is what a layer-18 hazard knocks along.
  rt::GameObject* board = Child("Board", go->transform(), physic::Layers::HazardUp);
  board->transform()->SetLocalEulerAngles({90, 0, 0});
  HeldBody(board, 20);
  // The board is tipped a quarter turn, so its thin y side of 0.25 lies along the push and its z
  // side of 1.3 stands upright. Its size does not depend on `reach`; ShapeSpring only places it.
  HazardBox(board, {}, {1.6f, 0.25f, 1.3f});
  Part(board->transform(), rt::Mesh::Box(), rt::Color::Hex(0xd04a2a), {}, {1.6f, 0.25f, 1.3f}, {},
       0.4f);
  Part(board->transform(), rt::Mesh::Box(), kWarning, {0, 0.13f, 0}, {1.2f, 0.01f, 0.9f});
  prop->_hittingPart = board->transform();
  prop->_destinationPoint = Child("Destination", go->transform())->transform();
  ShapeSpring(go, 2.5f);
  return go;
}

// "reach" (how far ahead the board ends), "duration".
void ApplySpring(rt::GameObject* go, const data::AssetReader& o) {
  ShapeSpring(go, Positive(o, "reach", 2.5f));
  go->GetComponentInChildren<Spring>(true)->_duration = Positive(o, "duration", 15);
}

// ---------------------------------------------------------------- thorn platform

// Pivot at the middle of the plate's top. Run, its thorns come out and it rides through its
// waypoints (offsets from where it stands) in `duration` seconds.
void ShapeThornPlatform(rt::GameObject* go, const rt::Vector3& size,
                        const std::vector<rt::Vector3>& waypoints) {
  rt::Transform* plate = go->transform()->Find("Platform");
  // Shifted down by half the thickness to keep the plate's top at the pivot: a thickness of 0.3
  // puts the centre at -0.15.
  plate->gameObject()->GetComponent<rt::BoxCollider>()->SetCenter({0, -size.y / 2, 0});
  plate->gameObject()->GetComponent<rt::BoxCollider>()->SetSize(size);
  rt::Transform* look = FreshLook(plate);
  Part(look, rt::Mesh::Box(), rt::Color::Hex(0x55595f), {0, -size.y / 2, 0}, size, {}, 0.4f);
  Part(look, rt::Mesh::Box(), kWarning, {0, 0.005f, -size.z / 2 + 0.1f}, {size.x, 0.01f, 0.12f});
  rt::Transform* thorn = plate->Find("Thorn");
  // The trigger covers the whole top of the plate from its surface up to 0.6, a little over the
  // tips of the spikes at 0.57. Gaps between spikes are therefore as dangerous as the spikes.
  thorn->gameObject()->GetComponent<rt::BoxCollider>()->SetCenter({0, 0.3f, 0});
  thorn->gameObject()->GetComponent<rt::BoxCollider>()->SetSize({size.x, 0.6f, size.z});
  rt::Transform* spikes = FreshLook(thorn);
  // One spike for each full 0.4 of a side and at least two, so a side of 3 gets 7 and a side of
  // 0.5 still gets 2.
  const int nx = std::max(2, static_cast<int>(size.x / 0.4f));
  const int nz = std::max(2, static_cast<int>(size.z / 0.4f));
  for (int i = 0; i < nx; ++i)
    for (int k = 0; k < nz; ++k) {
      // Spikes stand at the centres of equal cells and so never on the edge: a side of 1 with two
      // spikes puts them at -0.25 and 0.25.
      const float x =
          -size.x / 2 + size.x * (static_cast<float>(i) + 0.5f) / static_cast<float>(nx);
      const float z =
          -size.z / 2 + size.z * (static_cast<float>(k) + 0.5f) / static_cast<float>(nz);
      Part(spikes, rt::Mesh::Cylinder(), rt::Color::Hex(0xc8ccd2), {x, 0.25f, z},
           {0.09f, 0.25f, 0.09f}, {}, 0.8f);
      Part(spikes, rt::Mesh::Cylinder(), rt::Color::Hex(0xeef0f3), {x, 0.53f, z},
           {0.04f, 0.04f, 0.04f}, {}, 0.9f);
    }
  auto* mover = go->GetComponent<PlayerMover>();
  // The old waypoints are removed so that reshaping replaces the route and does not lengthen it.
  // Entries already gone are skipped, and the list is cleared only after the loop that reads it.
  for (const auto& t : mover->_wayPointsTransform)
    if (rt::Transform* w = t.get()) {
      w->SetParent(nullptr, false);
      rt::DestroyImmediate(w->gameObject());
    }
  mover->_wayPointsTransform.clear();
  for (const rt::Vector3& at : waypoints) {
    // Waypoints belong to the root and not to the plate; under the plate they would move along
    // with it and could never be reached.
    rt::GameObject* w = Child("Waypoint", go->transform());
    w->transform()->SetLocalPosition(at);
    mover->_wayPointsTransform.emplace_back(w->transform());
  }
}

rt::GameObject* BuildThornPlatform(rt::Transform* parent) {
  rt::GameObject* go = Child("ThornPlatform", parent);
  rt::GameObject* plate = Child("Platform", go->transform(), physic::Layers::Solid);
  HeldBody(plate, 50);
  plate->AddComponent<rt::BoxCollider>();
  // The thorns are a child of the plate and ride with it. They start inactive, so until the prop
  // brings them out the plate is plain solid ground with neither spikes nor trigger.
  rt::GameObject* thorn = Child("Thorn", plate->transform(), physic::Layers::HazardWorldUp);
  thorn->AddComponent<rt::BoxCollider>()->SetIsTrigger(true);
  thorn->SetActive(false);
  auto* mover = go->AddComponent<PlayerMover>();
  mover->_target = plate->transform();
  // The mover must not start by itself; the ride belongs to the prop, which gets the mover below.
  mover->playOnAwake = false;
  mover->_pathType = rt::PathType::Linear;
  mover->_lookAt = 0;
  auto* prop = go->AddComponent<ThornPlatform>();
  prop->_playerMover = mover;
  prop->_thorn = thorn;
  ShapeThornPlatform(go, {2, 0.3f, 2}, {{0, 1, 0}});
  return go;
}

// "size" (of the plate), "waypoints" ([[x, y, z], ...] from where it stands), "duration".
void ApplyThornPlatform(rt::GameObject* go, const data::AssetReader& o) {
  // The default route is a single point one unit up. A given list replaces it entirely, and an
  // empty one is refused so that there is always somewhere to go.
  std::vector<rt::Vector3> waypoints{{0, 1, 0}};
  if (o.Has("waypoints")) {
    const rt::Json& list = o.Raw("waypoints");
    if (!list.isArray() || list.size() == 0)
      o.Fail("waypoints", "expected a list of [x, y, z] offsets");
    waypoints.clear();
    for (const rt::Json& p : list.asArray()) {
      // The length is tested first, which makes the three element reads valid. The whole list is
      // checked before the platform is reshaped.
      const bool ok = p.isArray() && p.size() == 3 && p.asArray()[0].isNumber() &&
                      p.asArray()[1].isNumber() && p.asArray()[2].isNumber();
      if (!ok) o.Fail("waypoints", "expected [x, y, z], found " + p.Dump());
      waypoints.push_back({static_cast<float>(p.asArray()[0].asDouble()),
                           static_cast<float>(p.asArray()[1].asDouble()),
                           static_cast<float>(p.asArray()[2].asDouble())});
    }
  }
  ShapeThornPlatform(go, PositiveSize(o, "size", {2, 0.3f, 2}), waypoints);
  go->GetComponent<ThornPlatform>()->_duration = Positive(o, "duration", 0.5f);
}

// ---------------------------------------------------------------- Ferris wheel

// Pivot at the foot of the stand, under the hub. The wheel turns about the world x axis (it
// faces across the level) and, knocked loose, rolls off along world +z. Its rim is a hazard.
void ShapeFerrisWheel(rt::GameObject* go, float radius, int cabins) {
  // The hub is raised by more than the radius so that the rim clears the ground; radius 3.5 puts
  // it at 3.85.
  const float hub = radius + 0.35f;
  rt::Transform* stand = FreshLook(go->transform(), "Stand");
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * 1.1f;
    const float spread = radius * 0.55f;
    // Length and tilt of a leg come from the triangle of hub height and spread. At radius 3.5 the
    // spread is 1.925, the leg about 4.3 long and the tilt about 26.6 degrees.
    const float leg = std::sqrt(hub * hub + spread * spread);
    const float lean = std::atan2(spread, hub) / kDeg;
    for (float fz : {-1.0f, 1.0f})
      Part(stand, rt::Mesh::Box(), rt::Color::Hex(0xe8e8ea), {x, hub / 2, fz * spread / 2},
           {0.22f, leg, 0.22f}, {fz * lean, 0, 0}, 0.5f);
    Part(stand, rt::Mesh::Box(), kWarning, {x, 0.1f, 0}, {0.5f, 0.2f, spread * 1.3f});
  }
  rt::Transform* wheel = go->transform()->Find("Wheel");
  wheel->SetLocalPosition({0, hub, 0});
  // Turned so its own z (the axle) lies along world x.
  wheel->SetLocalEulerAngles({0, 90, 0});
  // FreshLook removes a single child, but the wheel has many with the same name, so the search
  // repeats until it finds none. Detaching each one is what moves the loop on. The arms below are
  // cleared in the same way.
  for (rt::Transform* old = wheel->Find("Rim"); old; old = wheel->Find("Rim")) {
    old->SetParent(nullptr, false);
    rt::DestroyImmediate(old->gameObject());
  }
  for (rt::Transform* old = wheel->Find("Arm"); old; old = wheel->Find("Arm")) {
    old->SetParent(nullptr, false);
    rt::DestroyImmediate(old->gameObject());
  }
  rt::Transform* look = FreshLook(wheel);
  Part(look, rt::Mesh::Cylinder(), kDark, {}, {0.7f, 1.3f, 0.7f}, {90, 0, 0}, 0.6f);
  const int segments = 16;
  // The rim is made of straight pieces. Each is as long as the chord of a sixteenth of the circle
  // plus 4 percent, so neighbours overlap and leave no gap: about 1.42 at radius 3.5.
  const float chord = 2 * radius * std::sin(3.14159265f / segments) * 1.04f;
  const rt::Color lights[] = {rt::Color::Hex(0xff4d6d), rt::Color::Hex(0xffd166),
                              rt::Color::Hex(0x4cc9f0)};
  for (int i = 0; i < segments; ++i) {
    // The half step puts a piece's middle between two joints: the first is at 11.25 degrees, the
    // next at 33.75.
    const float a = (static_cast<float>(i) + 0.5f) * 360.0f / segments;
    const rt::Vector3 at{radius * std::cos(a * kDeg), radius * std::sin(a * kDeg), 0};
    rt::GameObject* rim = Child("Rim", wheel, physic::Layers::HazardWorldUp);
    rim->transform()->SetLocalPosition(at);
    // Turned a further 90 degrees, the piece's long x side follows the circle and its y side
    // points at the hub. The tall y of the trigger box thus reaches inward and outward from the
    // rim.
    rim->transform()->SetLocalEulerAngles({0, 0, a + 90});
    // A fast wheel must be felt a step before its rim strikes: the trigger reaches well out.
    HazardBox(rim, {}, {chord, 0.3f, 1.0f}, {chord, 1.6f, 1.4f});
    for (float z : {-0.45f, 0.45f})
      Part(rim->transform(), rt::Mesh::Box(), rt::Color::Hex(0xf4f4f6), {0, 0, z},
           {chord, 0.2f, 0.12f}, {}, 0.5f);
    Part(rim->transform(), rt::Mesh::Sphere(), lights[i % 3], {0, 0.14f, 0.5f},
         {0.16f, 0.16f, 0.16f})
        ->material()
        ->SetEmission(lights[i % 3]);
  }
  // Each beam spans the full diameter, so eight of them make sixteen spokes. Their angles are
  // multiples of 22.5 degrees, which is where the rim pieces join.
  for (int i = 0; i < segments / 2; ++i) {
    const float a = static_cast<float>(i) * 360.0f / segments;
    for (float z : {-0.45f, 0.45f})
      Part(look, rt::Mesh::Box(), rt::Color::Hex(0xd9dbe0), {0, 0, z}, {radius * 2, 0.08f, 0.08f},
           {0, 0, a}, 0.5f);
  }
  const rt::Color cabinColors[] = {rt::Color::Hex(0x3a86ff), rt::Color::Hex(0xff006e),
                                   rt::Color::Hex(0xfb5607), rt::Color::Hex(0x8338ec)};
  // Cabins are spread evenly, 45 degrees apart for eight. With none the loop does not run, so the
  // division by `cabins` is never reached.
  for (int i = 0; i < cabins; ++i) {
    const float a = static_cast<float>(i) * 360.0f / static_cast<float>(cabins);
    rt::GameObject* arm = Child("Arm", wheel);
    arm->transform()->SetLocalPosition(
        {radius * std::cos(a * kDeg), radius * std::sin(a * kDeg), 0});
    // The cab hangs from the rim; the cabin under it keeps it level.
    rt::GameObject* cab = Child("Cab", arm->transform());
    rt::GameObject* keeper = Child("Cabin", cab->transform());
    keeper->AddComponent<FerrysWheelCabine>();
    rt::Transform* body = keeper->transform();
    const rt::Color c = cabinColors[i % 4];
    // The cabin is drawn below its pivot, from -0.3 down to -1.2, and the thin bar fills the gap
    // up to 0. It therefore appears to hang from the point on the rim where the arm is.
    Part(body, rt::Mesh::Box(), c, {0, -0.75f, 0}, {1.1f, 0.9f, 1.4f}, {}, 0.4f);
    Part(body, rt::Mesh::Box(), rt::Color::Hex(0x1d2733), {0, -0.6f, 0}, {1.12f, 0.35f, 1.2f}, {},
         0.8f);
    Part(body, rt::Mesh::Box(), rt::Color::Hex(0xf4f4f6), {0, -0.15f, 0}, {0.08f, 0.3f, 0.08f});
  }
  // Kept at the hub's height, which changes with the radius.
  go->transform()->Find("Trigger")->SetLocalPosition({0, hub, 0});
}

rt::GameObject* BuildFerrisWheel(rt::Transform* parent) {
  rt::GameObject* go = Child("FerrisWheel", parent);
  auto* prop = go->AddComponent<FerrysWheel>();
  // The wheel carries the body, and the rim pieces added under it are its colliders. The stand and
  // the trigger are children of the root, so they stay when the wheel rolls away.
  rt::GameObject* wheel = Child("Wheel", go->transform(), physic::Layers::HazardWorldUp);
  prop->_target = wheel->transform();
  prop->_rigidbody = HeldBody(wheel, 200);
  rt::GameObject* trigger = Child("Trigger", go->transform());
  trigger->AddComponent<FerrisWheelTrigger>()->_ferrysWheel = prop;
  ShapeFerrisWheel(go, 3.5f, 8);
  return go;
}

// "radius" (of the rim), "cabins".
void ApplyFerrisWheel(rt::GameObject* go, const data::AssetReader& o) {
  const int cabins = o.Int("cabins", 8);
  // Zero is a valid count and leaves a bare wheel.
  if (cabins < 0 || cabins > 24) o.Fail("cabins", "must be within 0..24");
  ShapeFerrisWheel(go, Positive(o, "radius", 3.5f), cabins);
}

// ---------------------------------------------------------------- fireworks

// Every burst has faded out before the show is hidden, so none is cut off mid-air.
constexpr float kBurstLifetime = 1.2f;
constexpr float kLastBurst = PyrotechnicFirework::kShowSeconds - kBurstLifetime;

rt::ParticleSystem* Rocket(rt::Transform* parent, const rt::Vector3& at, const rt::Color& a,
                           const rt::Color& b, float delay, uint32_t seed) {
  rt::GameObject* go = Child("Burst", parent, physic::Layers::IgnoreRaycast);
  go->transform()->SetLocalPosition(at);
  auto* ps = go->AddComponent<rt::ParticleSystem>();
  ps->simulationSpace = rt::ParticleSystemSimulationSpace::World;
  ps->duration = PyrotechnicFirework::kShowSeconds;
  ps->looping = false;
  ps->startLifetime = {0.8f, kBurstLifetime};
  ps->startSpeed = {4, 7};
  ps->startSize = {0.25f, 0.45f};
  ps->startColor = {a, b};
  ps->gravityModifier = 0.35f;
  ps->rateOverTime = 0;
  ps->bursts = {{delay, 70, 1, 0.01f}};
  ps->shape = rt::ParticleSystemShapeType::Sphere;
  ps->radius = 0.2f;
  ps->colorOverLifetimeEnabled = true;
  ps->colorOverLifetimeEnd = rt::Color(1, 1, 1, 0);
  ps->randomSeed = seed;
  return ps;
}

// The show goes off where the player is looking when the level is won: a pivot set high over
// the far end of a level sits above the win view (which frames the player's figure), so on each
// enable the show moves into the upper half of the main camera's view, standing upright and
// facing it, near enough for the bursts to span a portrait screen.
class ShowInView : public rt::Component {
 public:
  void OnEnable() override {
    rt::Camera* cam = rt::Camera::main();
    if (!cam) return;
    const rt::Transform* view = cam->transform();
    const float halfHeight = kDistance * std::tan(cam->fieldOfView() * 0.5f * kDeg);
    rt::Transform* t = transform();
    t->SetPosition(view->position() + view->forward() * kDistance +
                   view->up() * (halfHeight * kHeight));
    rt::Vector3 flat = view->forward();
    flat.y = 0;
    if (flat.sqrMagnitude() > 1e-4f) t->SetRotation(rt::Quaternion::LookRotation(flat));
  }

 private:
  static constexpr float kDistance = 16;  // m from the camera
  static constexpr float kHeight = 0.3f;  // of the half view height above its centre
};

// Pivot of the show (the level places it); the bursts follow each other through its first
// moments and all have faded when it hides.
rt::GameObject* BuildFirework(rt::Transform* parent) {
  rt::GameObject* go = Child("PyrotechnicFirework", parent);
  rt::GameObject* show = Child("Firework", go->transform(), physic::Layers::IgnoreRaycast);
  show->AddComponent<ShowInView>();
  Rocket(show->transform(), {-3, 1, 0}, rt::Color::Hex(0xff4d6d), rt::Color::Hex(0xffd166), 0, 1);
  Rocket(show->transform(), {3, 2, 1}, rt::Color::Hex(0x4cc9f0), rt::Color::Hex(0xffffff),
         kLastBurst * 0.3f, 2);
  Rocket(show->transform(), {0, 3.5f, 2}, rt::Color::Hex(0x80ffdb), rt::Color::Hex(0xffd166),
         kLastBurst * 0.55f, 3);
  Rocket(show->transform(), {-2, 0, 1}, rt::Color::Hex(0xc77dff), rt::Color::Hex(0xff9e00),
         kLastBurst * 0.8f, 4);
  Rocket(show->transform(), {2.5f, -0.5f, 0}, rt::Color::Hex(0xffbe0b), rt::Color::Hex(0xff006e),
         kLastBurst, 5);
  show->SetActive(false);
  go->AddComponent<PyrotechnicFirework>()->_firework = show;
  return go;
}

}  // namespace

void RegisterPropPrefabs() {
  // The only prop with a link step: "events" is listed as the field that holds ids of other
  // objects.
  LevelPrefabs::Register("SpecialEventButton", {BuildButton, ApplyButton, {"events"}, LinkButton});
  LevelPrefabs::Register("FallingBox", {BuildFallingBox, ApplyFallingBox, {}, nullptr});
  LevelPrefabs::Register("IronBall", {BuildIronBall, ApplyIronBall, {}, nullptr});
  LevelPrefabs::Register("Hummer", {BuildHummer, ApplyHummer, {}, nullptr});
  LevelPrefabs::Register("Spring", {BuildSpring, ApplySpring, {}, nullptr});
  LevelPrefabs::Register("ThornPlatform", {BuildThornPlatform, ApplyThornPlatform, {}, nullptr});
  LevelPrefabs::Register("FerrisWheel", {BuildFerrisWheel, ApplyFerrisWheel, {}, nullptr});
  // The firework has no settings, so it is registered without an overrides step.
  LevelPrefabs::Register("PyrotechnicFirework", {BuildFirework, nullptr, {}, nullptr});
}

}  // namespace ragshot::content
