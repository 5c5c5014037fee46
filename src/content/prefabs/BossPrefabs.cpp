/*
 * Builds the boss as a level template, together with the markers it can jump to. The root stays
 * unscaled and holds two children: the enlarged figure, which carries the boss logic and a hit
 * part on each bone, and a canvas with the health bar. Each part stores the name of the reaction
 * state it triggers, and the animator controller defines those states. Level files can then set
 * the health, and link jump points once all objects of the level exist.
 */
#include "content/prefabs/BossPrefabs.h"

#include <exception>
#include <memory>
#include <string>

#include "content/data/DataAssets.h"
#include "content/levels/LevelPrefabs.h"
#include "content/prefabs/Humanoid.h"
#include "content/prefabs/ShotPrefabs.h"
#include "content/ui/UiKit.h"
#include "game/character/BossEnemy.h"
#include "game/character/BossPart.h"
#include "game/character/HealthBar.h"
#include "game/character/ScreenFollow.h"
#include "game/data/AssetDatabase.h"
#include "game/metagame/GameStatistics.h"
#include "game/physic/Layers.h"
#include "runtime/animation/Animator.h"
#include "runtime/animation/AnimatorController.h"
#include "runtime/core/Log.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"

namespace ragshot::content {

namespace {

// Also scales the lift that puts the soles on the ground and the health bar's height over the
// head, so all three change together.
constexpr float kBossScale = 2.2f;
// BossOf finds the figure by this name, so building and lookup must share it.
constexpr const char* kFigure = "Figure";

// The reaction each part plays, by bone.
const char* ReactionOf(const std::string& bone) {
  // Exact names are tested first, then any bone with "Arm" in its name; whatever is left counts as
  // legs. "LeftForeArm" gives "HitArm" and "RightUpLeg" gives "HitLegs". The results must be
  // states of BossController, and a bone added outside these groups would react as a leg.
  if (bone == "Head") return "HitHead";
  if (bone == "Hips" || bone == "Chest") return "HitBody";
  if (bone.find("Arm") != std::string::npos) return "HitArm";
  return "HitLegs";
}

// Makes a new controller for each boss, with a standing pose, four hit reactions and the jump. The
// transitions only lead back to "Idle"; none leads into a reaction or the jump, so those states
// have to be played by name.
std::shared_ptr<rt::AnimatorController> BossController() {
  auto c = std::make_shared<rt::AnimatorController>("Boss");
  // A wide stance, fists up.
  AddHumanoidPose(*c, "Idle",
                  {{"LeftArm", {0, 35, 45}},
                   {"RightArm", {0, -35, -45}},
                   {"LeftForeArm", {0, 100, 0}},
                   {"RightForeArm", {0, -100, 0}},
                   {"LeftUpLeg", {0, 0, -12}},
                   {"RightUpLeg", {0, 0, 12}}});
  AddHumanoidPose(*c, "HitHead",
                  {{"Chest", {-15, 0, 0}},
                   {"Head", {-35, 0, 0}},
                   {"LeftArm", {0, 0, 20}},
                   {"RightArm", {0, 0, -20}},
                   {"LeftUpLeg", {0, 0, -12}},
                   {"RightUpLeg", {0, 0, 12}}});
  AddHumanoidPose(*c, "HitBody",
                  {{"Chest", {30, 0, 0}},
                   {"Head", {15, 0, 0}},
                   {"LeftArm", {0, 60, 70}},
                   {"RightArm", {0, -60, -70}},
                   {"LeftForeArm", {0, 60, 0}},
                   {"RightForeArm", {0, -60, 0}},
                   {"LeftUpLeg", {-20, 0, -10}},
                   {"RightUpLeg", {-20, 0, 10}},
                   {"LeftLeg", {30, 0, 0}},
                   {"RightLeg", {30, 0, 0}}});
  // Both arms share this lopsided pose, since ReactionOf does not tell left from right: a hit on
  // the right arm also swings the left one. "HitLegs" works the same way, with the left leg
  // raised.
  AddHumanoidPose(*c, "HitArm",
                  {{"Chest", {0, 25, 0}},
                   {"LeftArm", {0, -40, 10}},
                   {"RightArm", {0, -35, -45}},
                   {"RightForeArm", {0, -100, 0}},
                   {"LeftUpLeg", {0, 0, -12}},
                   {"RightUpLeg", {0, 0, 12}}});
  AddHumanoidPose(*c, "HitLegs",
                  {{"Chest", {20, 0, 0}},
                   {"LeftArm", {0, 0, 30}},
                   {"RightArm", {0, 0, -30}},
                   {"LeftUpLeg", {-45, 0, -8}},
                   {"LeftLeg", {70, 0, 0}},
                   {"RightUpLeg", {0, 0, 15}}});
  // Crouched to leap.
  AddHumanoidPose(*c, BossEnemy::kJumpState,
                  {{"Chest", {35, 0, 0}},
                   {"Head", {-25, 0, 0}},
                   {"LeftArm", {0, -30, 60}},
                   {"RightArm", {0, 30, -60}},
                   {"LeftUpLeg", {-70, 0, -10}},
                   {"RightUpLeg", {-70, 0, 10}},
                   {"LeftLeg", {95, 0, 0}},
                   {"RightLeg", {95, 0, 0}}});
  c->layers()[0].defaultState = "Idle";
  // Without these a boss that was hit would stay in its reaction pose. A new reaction state has to
  // be added to this list too.
  for (const char* reaction : {"HitHead", "HitBody", "HitArm", "HitLegs"})
    c->AddTransition(0, {reaction, "Idle", {}, 0.3f, true, 1.0f});
  // Up out of the crouch as the leap begins.
  c->AddTransition(0, {BossEnemy::kJumpState, "Idle", {}, 0.35f, true, 1.15f});
  return c;
}

// A screen-space bar that rides over the boss's head.
HealthBar* MakeHealthBar(rt::Transform* parent, rt::Transform* head) {
  // The canvas hangs beside the figure, not under it, so the figure's scale and movement do not
  // carry over to the bar.
  rt::GameObject* go = rt::GameObject::Create("BossHealthCanvas", parent);
  go->AddComponent<rt::RectTransform>();
  auto* canvas = go->AddComponent<rt::Canvas>();
  canvas->SetReferenceResolution({1080, 1920});
  canvas->SetSortingOrder(-1);  // under the game's screens
  go->AddComponent<ui::CanvasFit>();
  rt::RectTransform* bar = ui::Place("Bar", go->transform(), {0, 0}, {0, 0}, {300, 40});
  ui::Card(bar, rt::Color(0.08f, 0.08f, 0.1f, 0.85f), rt::Color(1, 1, 1, 0.9f), 12, 4);
  rt::RectTransform* fillNode = ui::Fill("Fill", bar->transform(), 7);
  rt::Image* fill = ui::AddImage(fillNode, rt::Sprite::Solid(), ui::palette::kRed);
  fill->SetType(rt::Image::Type::Filled);
  fill->SetFillMethod(rt::Image::FillMethod::Horizontal);
  fill->SetFillOrigin(0);
  fill->SetFillAmount(1);
  rt::RectTransform* label = ui::Place("Label", bar->transform(), {0.5f, 1}, {0, 26}, {300, 40});
  ui::Label(label, "BOSS", 30, rt::Color::white());
  auto* healthBar = bar->gameObject()->AddComponent<HealthBar>();
  // HealthBar is given the fill image alone; the card behind it and the label stay as they are
  // when health changes.
  healthBar->_healthbar = fill;
  // The follower sits on the bar itself, so the fill and the label, being its children, move
  // along.
  auto* follow = bar->gameObject()->AddComponent<ScreenFollow>();
  follow->_target = head;
  // Scaled by hand because the figure's scale does not reach this offset: 0.75 * 2.2 = 1.65 above
  // the head.
  follow->_offset = {0, 0.75f * kBossScale, 0};
  return healthBar;
}

rt::GameObject* BuildBoss(rt::Transform* parent) {
  rt::GameObject* root = rt::GameObject::Create("Boss", parent);
  HumanoidOptions options;
  options.role = HumanoidRole::Boss;
  options.layer = physic::Layers::BossPart;
  options.controller = BossController();
  Humanoid figure = BuildHumanoid(root->transform(), kFigure, options);
  // Scaling stretches the distance from the figure's origin to its soles as well, so the lift is
  // multiplied by the same factor; otherwise the feet would sink below the root's height.
  figure.root->transform()->SetLocalPosition({0, Humanoid::kSoleDepth * kBossScale, 0});
  figure.root->transform()->SetLocalScale({kBossScale, kBossScale, kBossScale});
  // The same factor for each body keeps the proportions between the limbs while making the whole
  // harder to push.
  for (rt::Rigidbody* rb : figure.bodies) rb->SetMass(rb->mass() * 6);
  auto* boss = figure.root->AddComponent<BossEnemy>();
  figure.FillCharacter(*boss);
  boss->_animator = figure.animator;
  boss->_gameStatistics =
      data::AssetDatabase::TryGet<metagame::GameStatistics>(assets::kGameStatistics, "Boss");
  AddCharacterAudio(*boss);
  // One part per bone, all pointing to the same boss, so a hit anywhere reaches it with the
  // reaction of the bone that was struck.
  for (size_t i = 0; i < figure.bones.size(); ++i) {
    auto* part = figure.bones[i]->gameObject()->AddComponent<BossPart>();
    part->_boss = boss;
    part->_name = ReactionOf(figure.bones[i]->gameObject()->name());
  }
  boss->_healthBar = MakeHealthBar(root->transform(), figure.Bone("Head"));
  return root;
}

// Expects a root made by BuildBoss: the figure child must exist under its own name.
BossEnemy* BossOf(rt::GameObject* root) {
  return root->transform()->Find(kFigure)->gameObject()->GetComponent<BossEnemy>();
}

// Without the field the boss keeps its built-in health. Values from 1 to 20 are accepted; 0 or 21
// is refused with the field's name.
void ApplyBoss(rt::GameObject* root, const data::AssetReader& o) {
  if (!o.Has("healthPoints")) return;
  const int hp = o.Int("healthPoints");
  if (hp < 1 || hp > 20) o.Fail("healthPoints", "must be within 1..20");
  BossOf(root)->_healthPoints = hp;
}

// Runs after the whole level is built, so a point may come later in the file than the boss.
// Without the field the list is left alone. With it, the old list is dropped and the points are
// added in file order; an id given twice is added twice, and an empty array leaves no points.
void LinkBoss(rt::GameObject* root, const data::AssetReader& o, const LevelObjects& objects) {
  if (!o.Has("jumpPoints")) return;
  BossEnemy* boss = BossOf(root);
  boss->_jumpPoints.clear();
  for (const std::string& id : o.StringArray("jumpPoints")) {
    rt::GameObject* point = objects.Find(id);
    if (!point) o.Fail("jumpPoints", "no object has the id '" + id + "'");
    boss->_jumpPoints.emplace_back(point->transform());
  }
}

}  // namespace

void RegisterBossPrefabs() {
  // Declares "jumpPoints" as a field of object ids; the name must match the one LinkBoss reads.
  LevelPrefabs::Register("Boss", {BuildBoss, ApplyBoss, {"jumpPoints"}, LinkBoss});
  // A bare object: only its transform is used, as a place to jump to.
  LevelPrefabs::Register(
      "BossJumpPoint", {[](rt::Transform* p) { return rt::GameObject::Create("BossJumpPoint", p); },
                        nullptr,
                        {},
                        nullptr});
}

}  // namespace ragshot::content
