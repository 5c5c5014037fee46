/*
 * Assembles a small scene in code and wires it to the game's static level state. The constructor
 * clears that static state, builds the animator controller and the level, then publishes the level
 * through LevelsManager. Figure creates an enemy under the level, giving it two body parts through
 * AddPart, while GiveItems hangs carried items on it through Item. State, AllKinematic and Lines
 * read back what happened. Because the level record, the enemy counter and the time scale are
 * static, two worlds must not be alive at once.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "game/character/Caring.h"
#include "game/character/Enemy.h"
#include "game/character/EnemyInteraction.h"
#include "game/character/HoldingEnemy.h"
#include "game/main/level/EnemyCounter.h"
#include "game/main/level/Level.h"
#include "game/main/level/LevelsManager.h"
#include "runtime/animation/AnimationClip.h"
#include "runtime/animation/Animator.h"
#include "runtime/animation/AnimatorController.h"
#include "runtime/app/Runtime.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/physics/SphereCollider.h"
#include "runtime/scene/GameObject.h"
#include "runtime/storage/PlayerPrefs.h"
#include "runtime/time/Time.h"
#include "support/TestWorld.h"

namespace ragshot::test {

// A headless world for enemy figures built by hand: two kinematic bodies on layer 6 (hips and
// head, each with a solid collider, a slightly larger trigger and an EnemyInteraction), an
// animator whose controller holds the states the enemies play, and a loaded level whose player
// stands at `playerAt`.
struct EnemyWorld {
  static constexpr const char* kStates[] = {"Idle",        "Surprised", "Run",  "LookAround",
                                            "Pistol Idle", "Shooting",  "Walk", "Phone"};

  // Declared first, so it is constructed before the constructor body creates objects and is
  // destroyed after the destructor body has run.
  TestWorld w;
  main::level::Level* level = nullptr;
  rt::Transform* player = nullptr;
  std::shared_ptr<rt::AnimatorController> controller;

  explicit EnemyWorld(const std::string& levelName = "Level 07",
                      rt::Vector3 playerAt = {0, 1.5f, -10}) {
    Reset();
    // Has to follow Reset, which sets the counter to 0.
    EnemyCounter::Initialize(50);
    controller = MakeController("Idle");
    auto* levelGo = rt::GameObject::Create(levelName);
    level = levelGo->AddComponent<main::level::Level>();
    auto* playerGo = rt::GameObject::Create("Player");
    playerGo->transform()->SetPosition(playerAt);
    player = playerGo->transform();
    level->player = player;
    main::level::LevelsManager::gameLevel.level = level;
  }
  // The time scale is static, so a test that slows time would slow the next one too. Reset drops
  // the static pointer to the level before `w` goes away.
  ~EnemyWorld() {
    rt::Time::SetTimeScale(1);
    Reset();
  }
  static void Reset() {
    main::level::LevelsManager::gameLevel = {};
    main::level::LevelsManager::isLevelLoaded = false;
    EnemyCounter::Initialize(0);
  }

  // Puts `first` in ahead of the rest and skips it in the loop, so no state is added twice. "Idle"
  // gives 8 states in all; a name outside kStates would give 9.
  static std::shared_ptr<rt::AnimatorController> MakeController(const std::string& first) {
    auto c = std::make_shared<rt::AnimatorController>("Test " + first);
    c->AddLayer("Base Layer");
    c->AddState(0, first, std::make_shared<rt::AnimationClip>(first, 1.0f, true));
    for (const char* s : kStates)
      if (first != s) c->AddState(0, s, std::make_shared<rt::AnimationClip>(s, 1.0f, true));
    c->AddParameter("Walking", rt::AnimatorControllerParameterType::Trigger);
    return c;
  }
  // A controller without layers or states, which carries just its name. Figure passes names that
  // MakeController also adds as states.
  static std::shared_ptr<rt::AnimatorController> Named(const std::string& state) {
    return std::make_shared<rt::AnimatorController>(state);
  }

  // A static box with its top at `top`.
  static rt::GameObject* Box(const std::string& name, const rt::Vector3& center,
                             const rt::Vector3& size, int layer) {
    auto* go = rt::GameObject::Create(name);
    go->SetLayer(layer);
    go->transform()->SetPosition(center);
    go->AddComponent<rt::BoxCollider>()->SetSize(size);
    return go;
  }
  // A height of 1 centred at -0.5 puts the top at y = 0. Layer 8 matches the ground mask that
  // Figure sets.
  static rt::GameObject* Ground(float width = 6, float depth = 6) {
    return Box("Ground", {0, -0.5f, 0}, {width, 1, depth}, 8);
  }

  // An enemy figure at `feet`; `configure` runs before Awake.
  template <class E = character::Enemy>
  E* Figure(const std::string& name, const rt::Vector3& feet,
            const std::type_identity_t<std::function<void(E*)>>& configure = nullptr,
            rt::Transform* parent = nullptr) {
    // The figure is wired inside the build bracket, so the enemy's Awake finds its animator,
    // controller and body parts already in place.
    w.runtime->BeginBuild();
    auto* root = rt::GameObject::Create(name, parent ? parent : level->transform());
    root->transform()->SetPosition(feet);
    E* e = root->AddComponent<E>();
    e->_animator = root->AddComponent<rt::Animator>();
    e->_animation = controller;
    e->_groundLayer = rt::LayerMask(1u << 8);
    e->_atention = Named("Surprised");
    e->_atentionRun = Named("Run");
    // With feet at y = 0 the hips trigger spans 0.8 to 1.2 and the head trigger 1.4 to 1.8, so the
    // parts do not overlap. Hips go first and take index 0 in _rigidbodies.
    AddPart(e, "Hips", {0, 1.0f, 0}, "Body");
    AddPart(e, "Head", {0, 1.6f, 0}, "Head");
    // Runs after the defaults, so a test can override them. type_identity_t keeps this parameter
    // out of deduction, which lets a lambda be passed while E comes from the explicit argument or
    // the default.
    if (configure) configure(e);
    w.runtime->EndBuild();
    return e;
  }

  static void AddPart(character::Enemy* e, const char* name, const rt::Vector3& at,
                      const char* part) {
    auto* go = rt::GameObject::Create(name, e->transform());
    go->SetLayer(6);
    go->transform()->SetLocalPosition(at);
    auto* rb = go->AddComponent<rt::Rigidbody>();
    // Kinematic and free of gravity, so the part stays where the figure puts it until the enemy
    // code changes that.
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    go->AddComponent<rt::BoxCollider>()->SetSize({0.35f, 0.35f, 0.25f});
    auto* trigger = go->AddComponent<rt::BoxCollider>();
    // Stands out 0.025 beyond the solid box on each side: (0.4 - 0.35) / 2.
    trigger->SetSize({0.4f, 0.4f, 0.3f});
    trigger->SetIsTrigger(true);
    auto* interaction = go->AddComponent<EnemyInteraction>();
    interaction->_enemy = e;
    interaction->_bodyPart = part;
    e->_rigidbodies.emplace_back(rb);
  }

  // A carried item under `parent` (hidden unless `active`).
  static Caring* Item(rt::Transform* parent, EnemyCaring kind, const rt::Vector3& local,
                      bool active = false) {
    auto* go = rt::GameObject::Create("Item", parent);
    go->SetLayer(15);
    go->transform()->SetLocalPosition(local);
    auto* rb = go->AddComponent<rt::Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    rb->SetConstraints(rt::RigidbodyConstraints::FreezeAll);
    go->AddComponent<rt::BoxCollider>()->SetSize({0.3f, 0.3f, 0.1f});
    auto* caring = go->AddComponent<Caring>();
    caring->_caring = kind;
    caring->_rigidbody = rb;
    auto* smoke = rt::GameObject::Create("Smoke", go->transform());
    smoke->SetActive(false);
    caring->_smoke = smoke;
    go->SetActive(active);
    return caring;
  }
  // The four carried items an enemy chooses from, in type order.
  static void GiveItems(character::Enemy* e) {
    // The list order fixes the indices in _caringItems, from 0 for MoneyCase to 3 for Baloon. The
    // items share one position and start hidden.
    for (EnemyCaring kind :
         {EnemyCaring::MoneyCase, EnemyCaring::Key, EnemyCaring::Pistol, EnemyCaring::Baloon})
      e->_caringItems.emplace_back(Item(e->transform(), kind, {0.3f, 1.2f, 0.3f}));
  }

  // Log lines that are exactly `text`.
  int Lines(const std::string& text) const {
    int n = 0;
    // The bound name `level` hides the member of the same name inside this loop.
    for (const auto& [level, line] : w.log) n += line == text ? 1 : 0;
    return n;
  }

  // The state playing, or the one being faded to.
  static std::string State(const character::Enemy* e) {
    rt::Animator* a = e->_animator.get();
    // During a fade the current state is still the old one, so the next state has to be asked for
    // first.
    if (a->IsInTransition(0)) return a->GetNextAnimatorStateInfo(0).name;
    return a->GetCurrentAnimatorStateInfo(0).name;
  }
  // Also true when the enemy has no rigidbodies.
  static bool AllKinematic(const character::Enemy* e) {
    for (const auto& rb : e->_rigidbodies)
      if (!rb->isKinematic()) return false;
    return true;
  }
};

}  // namespace ragshot::test
