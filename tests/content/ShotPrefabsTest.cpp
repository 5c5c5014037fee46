/*
 * Builds the fired human and plain humanoid figures from their prefabs and checks them both as
 * assembled objects and as bodies moving under physics. Each test makes its own ShotContent first,
 * because its constructor writes the game data and registers the prefabs that the lookups need.
 * The figure is then instantiated or built, and the world is stepped by hand until the state to
 * check is reached. The time scale, current level and enemy counter are static, so the fixture
 * resets them for each test.
 */
#include <gtest/gtest.h>

#include "content/ContentWorld.h"
#include "content/prefabs/Humanoid.h"
#include "content/prefabs/ShotPrefabs.h"
#include "game/character/BulletCharacter.h"
#include "game/character/BulletCharacterInteraction.h"
#include "game/character/CharacterAudio.h"
#include "game/character/HitEffect.h"
#include "game/core/TimeManager.h"
#include "game/main/level/EnemyCounter.h"
#include "game/main/level/LevelsManager.h"
#include "runtime/animation/Animator.h"
#include "runtime/animation/ParticleSystem.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/CharacterJoint.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Prefabs.h"

namespace ragshot {
namespace {

using rt::Vector3;

struct ShotContent : test::ContentWorld {
  ShotContent() {
    WriteGameData({"city"});
    Write("levels/city/01.json", "{" + test::LevelSettings() + R"(, "objects": []})");
    Write("data/SoundInfo.json", R"({"_id": 0})");
    Write("data/GameStatistics.json", R"({"_id": 0, "missionGroups": 8})");
    content::RegisterShotPrefabs();
    // These three outlive a test, so they get known values before a prefab can read them.
    TimeManager::SetTimeScale(1);
    main::level::LevelsManager::gameLevel = {};
    EnemyCounter::Initialize(3);
  }
  // Hands the static time scale back at 1 to whatever runs next in the same process.
  ~ShotContent() { TimeManager::SetTimeScale(1); }

  // The box is one unit thick and centred at y -0.5, so its top face is at y 0 and a height in
  // these tests is a height above the floor.
  static rt::GameObject* Ground() {
    rt::GameObject* go = rt::GameObject::Create("Ground");
    go->SetLayer(8);
    go->transform()->SetPosition({0, -0.5f, 0});
    go->AddComponent<rt::BoxCollider>()->SetSize({80, 1, 80});
    return go;
  }
};

// Largest distance between a joint's two anchor points.
float MaxJointGap(const content::Humanoid& h) {
  float gap = 0;
  const auto& bones = content::HumanoidBones();
  // Starts at 1 because the first bone is the root; the later ones each hang from a parent.
  for (size_t i = 1; i < bones.size(); ++i) {
    // localPos is the bone's offset in its parent's space, so the parent's current pose turns it
    // into the point where the joint ought to be. The distance from there to the bone is how far
    // the joint has come apart.
    Vector3 onParent =
        h.bones[static_cast<size_t>(bones[i].parent)]->TransformPoint(bones[i].localPos);
    gap = std::max(gap, Vector3::Distance(onParent, h.bones[i]->position()));
  }
  return gap;
}

TEST(ShotPrefabs, FiredHumanTemplateIsALoadedKinematicFigureWithItsEffectsAndSounds) {
  ShotContent c;
  rt::GameObject* go = rt::Instantiate(rt::Prefab("BulletCharacter"));
  ASSERT_NE(go, nullptr);
  c.w.Step();
  auto* b = go->GetComponent<BulletCharacter>();
  ASSERT_NE(b, nullptr);
  // Fatal, since the checks below lean on these bodies: one per bone, the hips included.
  ASSERT_EQ(b->_rigidbodies.size(), 11u);
  EXPECT_EQ(b->_rigidbody()->gameObject()->name(), "Hips");
  for (const auto& rb : b->_rigidbodies) {
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_FALSE(rb->useGravity());
  }
  auto* interaction = go->GetComponentInChildren<BulletCharacterInteraction>();
  ASSERT_NE(interaction, nullptr);
  EXPECT_EQ(interaction->_bulletCharacter.get(), b);
  EXPECT_TRUE(interaction->GetComponent<rt::Collider>()->isTrigger());
  // The trigger reports the hips' body as its own, so it travels with the figure.
  EXPECT_EQ(interaction->GetComponent<rt::Collider>()->attachedRigidbody(), b->_rigidbody());
  ASSERT_TRUE(b->_hitEffect);
  EXPECT_TRUE(b->_hitEffect->_particleSystem);
  EXPECT_FALSE(b->_hitEffect->_particleSystem->isPlaying());
  ASSERT_TRUE(b->_wave && b->_smoke);
  EXPECT_FALSE(b->_wave->activeSelf());
  EXPECT_FALSE(b->_smoke->activeSelf());
  ASSERT_TRUE(b->_audio);
  EXPECT_EQ(b->_audio->_shootSound.size(), 2u);
  EXPECT_EQ(b->_audio->_hitSounds.size(), 3u);
  EXPECT_EQ(b->_audio->_deathSounds.size(), 2u);
  for (float t = 0; t <= 1.0f; t += 0.05f) EXPECT_GT(b->_lastShootSpeed.Evaluate(t), 0.3f) << t;
  EXPECT_TRUE(b->gameSettings());
  EXPECT_TRUE(b->_gameStatistics);
  ASSERT_TRUE(b->_meshRenderer);
  EXPECT_GE(b->_otherMeshRenderers.size(), 15u);
  ASSERT_TRUE(b->_animator);
  EXPECT_TRUE(b->_animator->GetCurrentAnimatorStateInfo(0).IsName(content::poses::kFlySuperman));
  EXPECT_FALSE(c.w.Logged("BulletCharacter:"));

  // Loaded by the player in a chosen pose: held still a quarter second later.
  b->Initialize({0, 1.5f, 0}, content::poses::kFlyStar);
  // 0.3 s passes the quarter second after which the pose is frozen, with a little to spare.
  c.w.StepSeconds(0.3);
  EXPECT_TRUE(b->_animator->GetCurrentAnimatorStateInfo(0).IsName(content::poses::kFlyStar));
  EXPECT_FLOAT_EQ(b->_animator->speed(), 0);
}

TEST(ShotPrefabs, FiredHumanStrikesAWallGoesRagdollAndVanishesWhenAskedTo) {
  ShotContent c;
  ShotContent::Ground();
  rt::GameObject* wall = rt::GameObject::Create("Wall");
  wall->SetLayer(10);
  wall->transform()->SetPosition({0, 2, 20});
  // Four high and centred at y 2, the wall stands on the ground from 0 to 4, with its near face at
  // z 19.5. A straight line from (0, 1.5, 0) to (0, 2, 40) meets that face at a height of about
  // 1.74, well inside it.
  wall->AddComponent<rt::BoxCollider>()->SetSize({6, 4, 1});
  rt::GameObject* go = rt::Instantiate(rt::Prefab("BulletCharacter"));
  auto* b = go->GetComponent<BulletCharacter>();
  // Turns false once the object is destroyed, which the raw pointer could not tell; the last wait
  // depends on it.
  rt::Ref<rt::GameObject> ref = go;
  b->Initialize({0, 1.5f, 0}, content::poses::kFlySuperman);
  c.w.StepSeconds(0.5);
  // The target lies behind the wall, so the flight has to meet the wall first.
  b->SetTarget({0, 2, 40});
  b->Shoot();
  EXPECT_TRUE(b->_wave->activeSelf());
  ASSERT_TRUE(c.w.StepUntil([&] { return b->isRagdoll; }, 600));
  EXPECT_FALSE(b->_wave->activeSelf());
  EXPECT_FALSE(b->_animator->enabled());
  // The hips are still on the near side of the wall's centre, so the body did not pass through.
  EXPECT_LT(b->_rigidbody()->transform()->position().z, 20);
  b->StartMakeDestroy();
  ASSERT_TRUE(c.w.StepUntil([&] { return !ref; }, 1200));
}

TEST(ShotPrefabs, EveryBasePoseFallsAsOneFigureAndComesToRest) {
  for (const char* pose : {content::poses::kIdle, content::poses::kFlySuperman,
                           content::poses::kFlyCannonball, content::poses::kFlyStar}) {
    SCOPED_TRACE(pose);
    // A new world for each pose, so no figure or sleeping body is carried into the next round.
    ShotContent c;
    ShotContent::Ground();
    content::Humanoid h = content::BuildHumanoid(nullptr, "Figure");
    h.root->transform()->SetPosition({0, 1.6f, 0});
    // Adds nothing to Character, so the fall is tested without the behaviour of a bullet or an
    // enemy.
    struct Figure : character::Character {};
    auto* f = h.root->AddComponent<Figure>();
    h.FillCharacter(*f);
    h.animator->Play(pose, 0);
    c.w.Step(3);
    EXPECT_LT(MaxJointGap(h), 1e-3f);  // posed, the bones still meet
    // The animator must be off before the bodies take over, or it would keep writing the pose over
    // what physics does to the bones.
    h.animator->SetEnabled(false);
    f->MakeRagdoll({1, 0, 2}, 1);
    float worst = 0;
    bool rest = false;
    // Ends at the first frame in which the whole figure sleeps, or after 600 frames. The worst gap
    // is kept over the whole fall, so a joint that opens briefly and closes again still counts.
    for (int frame = 0; frame < 600 && !rest; ++frame) {
      c.w.Step();
      worst = std::max(worst, MaxJointGap(h));
      rest = true;
      for (rt::Rigidbody* rb : h.bodies) rest = rest && rb->IsSleeping();
    }
    // Looser than the posed limit of 0.001, because joints under load give a little while the
    // figure tumbles.
    EXPECT_LT(worst, 0.08f);
    // Bodies that were kinematic fall asleep too.
    EXPECT_TRUE(rest);
    // The ground's top is at y 0, so a head below that would mean the figure sank through.
    EXPECT_GT(h.Bone("Head")->position().y, 0.0f);
  }
}

TEST(ShotPrefabs, HumanoidNamesItsBonesAndTakesNewPoses) {
  ShotContent c;
  content::HumanoidOptions options;
  options.role = content::HumanoidRole::Enemy;
  options.layer = 6;
  content::Humanoid h = content::BuildHumanoid(nullptr, "Enemy", options);
  // This and the next two checks pin the index order of bones and bodies, which other code may use
  // by number. An unknown name gives null, and there is one joint fewer than bones because the
  // root has no parent.
  EXPECT_EQ(content::Humanoid::BonePath(4), "Hips/Chest/LeftArm/LeftForeArm");
  EXPECT_EQ(h.Bone("Head"), h.bones[2]);
  EXPECT_EQ(h.Body("RightLeg"), h.bodies[10]);
  EXPECT_EQ(h.Bone("Tail"), nullptr);
  EXPECT_EQ(h.joints.size(), 10u);
  for (rt::Transform* bone : h.bones) EXPECT_EQ(bone->gameObject()->layer(), 6);
  // The pose is added to a finished figure and names just two bones. The arms turn by opposite
  // signs because they mirror each other.
  content::AddHumanoidPose(*h.controller, "HandsUp",
                           {{"LeftArm", {0, 0, -80}}, {"RightArm", {0, 0, 80}}});
  c.w.Step();
  h.animator->Play("HandsUp", 0);
  c.w.Step(2);
  EXPECT_GT(h.Bone("LeftForeArm")->position().y, h.Bone("LeftArm")->position().y + 0.25f);
  EXPECT_NE(h.mainRenderer->material()->color(),
            content::HumanoidLook::Of(content::HumanoidRole::Fired).shirt);
}

}  // namespace
}  // namespace ragshot
