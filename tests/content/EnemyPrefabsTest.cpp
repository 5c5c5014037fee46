/*
 * Builds levels from JSON text and inspects the figures that come out: ragdoll bodies, aim
 * capsule, carried item, animations, routes and tasks. The fixture writes the shared data files
 * first, then Build wraps a fragment of objects in a complete level and instantiates it under a
 * holder object. Further tests feed in overrides that must be refused, let the level swap its
 * placeholder enemies for concrete types, and wait for a pistol carrier to shoot. Errors turns
 * logged error lines into test failures.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/ContentWorld.h"
#include "content/levels/LevelFile.h"
#include "content/prefabs/EnemyPrefabs.h"
#include "game/character/Caring.h"
#include "game/character/EnemyInteraction.h"
#include "game/character/EnemyRaycastInteraction.h"
#include "game/character/HoldingEnemy.h"
#include "game/character/PistolBullet.h"
#include "runtime/core/Exceptions.h"
#include "runtime/physics/CapsuleCollider.h"
#include "runtime/physics/Rigidbody.h"

namespace ragshot {
namespace {

using character::Enemy;
using content::LevelFile;
using test::LevelSettings;

// A label handed to the parser along with the text; the level itself comes from Level() and is not
// read from this path.
const char* kFile = "assets/levels/forest/05.json";

// Puts the given objects after a ground whose top is at y = 0, so figures placed at height 0 stand
// on it. The ground entry ends in a comma, so the argument needs at least one object, with commas
// between objects but none at the end.
std::string Level(const std::string& objects) {
  return "{" + LevelSettings() + R"(, "objects": [
      {"id": "ground", "prefab": "Ground", "position": [0, -0.5, 0], "overrides": {"size": [30, 1, 30]}},
      )" +
         objects + "]}";
}

struct EnemyTemplates : ::testing::Test {
  test::ContentWorld world;
  void SetUp() override {
    world.WriteGameData({"forest"});
    world.Write("data/CoinsData.json", R"({"_id": 0, "initCoins": 0})");
    world.Write("data/SoundInfo.json", R"({"_id": 0})");
    // This level can stay empty, because the figures under test come from Build.
    world.Write("levels/forest/01.json", "{" + LevelSettings() + R"(, "objects": []})");
  }
  rt::GameObject* Build(const std::string& objects) {
    auto* holder = rt::GameObject::Create("Levels");
    return LevelFile::Parse(Level(objects), kFile).Instantiate(holder->transform());
  }
  // Returns the number of error lines logged but reports each distinct text once: an error
  // repeated over 90 frames returns 90 and adds one failure. Calling it already fails the test
  // when there are errors, even if the result is ignored.
  int Errors() const {
    int n = 0;
    std::set<std::string> lines;
    for (const auto& [level, line] : world.w.log)
      if (level == rt::LogLevel::Error) {
        ++n;
        lines.insert(line);
      }
    for (const std::string& line : lines) ADD_FAILURE() << line;
    return n;
  }
};

TEST_F(EnemyTemplates, EveryFigureIsAKinematicRagdollWithPartsAimAndFooting) {
  const std::vector<std::string> names = {"Enemy",      "EnemySuit", "EnemyBruiser", "EnemyAgent",
                                          "EnemyElite", "Hostage",   "HoldingEnemy"};
  std::string objects;
  // The seven figures stand 2 apart from x = -6 to x = 6, well inside the ground's 15 to either
  // side. The comma goes before each object but the first, as Level expects.
  for (size_t i = 0; i < names.size(); ++i)
    objects += (i ? "," : "") + std::string(R"({"id": "f)") + std::to_string(i) +
               R"(", "prefab": ")" + names[i] + R"(", "position": [)" +
               std::to_string(static_cast<int>(i) * 2 - 6) + ", 0, 5]}";
  rt::GameObject* root = Build(objects);
  // Time has to pass before the checks, so that being alive means the figure kept its footing, not
  // just that it was created alive.
  world.w.StepSeconds(1.5);
  EXPECT_EQ(Errors(), 0);
  auto figures = root->GetComponentsInChildren<Enemy>(true);
  ASSERT_EQ(figures.size(), names.size());
  for (Enemy* e : figures) {
    SCOPED_TRACE(e->gameObject()->name());
    EXPECT_FALSE(e->isDead());  // stands on the ground
    EXPECT_EQ(e->IsBad(), e->gameObject()->name() != "Hostage");
    ASSERT_EQ(e->_rigidbodies.size(), 11u);
    for (const auto& rb : e->_rigidbodies) {
      EXPECT_TRUE(rb->isKinematic());
      EXPECT_EQ(rb->gameObject()->layer(), 6);
    }
    // A set, because several bodies may carry the same part name and the test asks only that head
    // and legs can be hit.
    std::set<std::string> parts;
    for (auto* part : e->GetComponentsInChildren<EnemyInteraction>(true)) {
      EXPECT_EQ(part->enemy(), e);
      parts.insert(part->bodyPart());
    }
    EXPECT_TRUE(parts.count("Head"));
    EXPECT_TRUE(parts.count("Legs"));
    auto* aim = e->GetComponentInChildren<EnemyRaycastInteraction>(true);
    ASSERT_NE(aim, nullptr);
    EXPECT_EQ(aim->enemy(), e);
    EXPECT_EQ(aim->gameObject()->layer(), 12);
    // The figure's capsule must be the very one on the aim object, which lies on its own layer,
    // 12, apart from the ragdoll bodies on 6.
    EXPECT_EQ(e->_capsuleCollider.get(), aim->GetComponent<rt::CapsuleCollider>());
    // A holding enemy skips the first-frame set-up of the others: it never responds.
    if (!dynamic_cast<character::HoldingEnemy*>(e)) {
      EXPECT_FALSE(e->defaultAnimationName().empty());
    }
  }
  // The plain Enemy is a placeholder that lists the types it can turn into. The order matters: the
  // elite comes last, and the re-roll test below expects it not to be drawn.
  auto* placeholder = root->transform()->Find("Enemy")->gameObject()->GetComponent<Enemy>();
  ASSERT_EQ(placeholder->_enemysTypes.size(), 4u);
  EXPECT_EQ(placeholder->_enemysTypes.back().name(), "EnemyElite");
  EXPECT_EQ(placeholder->_caringItems.size(), 4u);
  EXPECT_EQ(placeholder->_pistolBulet.name(), "PistolBullet");
}

TEST_F(EnemyTemplates, OverridesSetItemsAnimationsRoutesAndTasks) {
  // Routes name waypoints by their id within the same level. Objects are looked up afterwards by
  // prefab name, except the one whose "name" entry makes it Robber.
  rt::GameObject* root = Build(R"(
      {"id": "w1", "prefab": "EnemyWaypoint", "position": [0, 0, 8]},
      {"id": "w2", "prefab": "EnemyWaypoint", "position": [2, 0, 8]},
      {"id": "e1", "prefab": "EnemySuit", "position": [0, 0, 5], "overrides": {
          "item": "MoneyCase", "coins": 250, "animation": "Phone", "shootDelay": 2,
          "route1": ["w1", "w2"], "route2": "w1",
          "tasks": [{"animation": "Guard", "duration": 3}]}},
      {"id": "e2", "prefab": "EnemyAgent", "position": [3, 0, 5], "overrides": {
          "item": "Pistol", "attentionRun": ""}},
      {"id": "h1", "prefab": "HoldingEnemy", "position": [-3, 0, 5], "name": "Robber",
          "overrides": {"item": "Baloon", "ground": false}})");
  EXPECT_EQ(Errors(), 0);
  world.w.Step();
  auto* e1 = root->transform()->Find("EnemySuit")->gameObject()->GetComponent<Enemy>();
  ASSERT_NE(e1->caringItem(), nullptr);
  EXPECT_EQ(e1->caringItem()->caring(), EnemyCaring::MoneyCase);
  EXPECT_EQ(e1->caringItem()->_coinsInside, 250);
  EXPECT_EQ(e1->defaultAnimationName(), "Phone");
  EXPECT_FLOAT_EQ(e1->_shootDelay, 2);
  // Two routes give two tasks. The single entry under "tasks" supplies animation and duration for
  // the first, and route2 shows that a lone id works as well as a list.
  ASSERT_EQ(e1->tasks().size(), 2u);
  ASSERT_EQ(e1->tasks()[0].Path.size(), 2u);
  // Index 1 is w2 at x = 2, so the path keeps the order in which the ids were written.
  EXPECT_EQ(e1->tasks()[0].Path[1]->position(), rt::Vector3(2, 0, 8));
  EXPECT_EQ(e1->tasks()[0].Animation->name(), "Guard");
  EXPECT_FLOAT_EQ(e1->tasks()[0].Duration, 3);
  EXPECT_EQ(e1->tasks()[1].Path.size(), 1u);
  auto* e2 = root->transform()->Find("EnemyAgent")->gameObject()->GetComponent<Enemy>();
  EXPECT_EQ(e2->caringItem()->caring(), EnemyCaring::Pistol);
  EXPECT_EQ(e2->_atentionRun, nullptr);
  auto* holder =
      root->transform()->Find("Robber")->gameObject()->GetComponent<character::HoldingEnemy>();
  ASSERT_NE(holder->heldItem(), nullptr);
  EXPECT_EQ(holder->heldItem()->caring(), EnemyCaring::Baloon);
  // A layer mask of 0 selects no layer at all, which is how "ground": false reaches the component.
  EXPECT_EQ(holder->_groundLayer.value, 0u);
}

TEST_F(EnemyTemplates, BadOverridesAndDanglingRoutesAreRefused) {
  // One refused object and the pieces of text its error must contain: which object, which field
  // and, for some, the offending value.
  struct Case {
    std::string object;
    std::vector<std::string> mentions;
  };
  for (const Case& c : std::vector<Case>{
           {R"({"id": "e", "prefab": "Enemy", "overrides": {"route1": ["ghost"]}})",
            {"object 'e'", "overrides.route1", "ghost"}},
           {R"({"id": "e", "prefab": "Enemy", "overrides": {"item": "Sword"}})",
            {"object 'e'", "item", "Sword"}},
           {R"({"id": "e", "prefab": "Enemy", "overrides": {"animation": "Dance"}})",
            {"object 'e'", "animation", "Dance"}},
           {R"({"id": "e", "prefab": "Enemy", "overrides": {"tasks": [{"duration": 0}]}})",
            {"object 'e.tasks[0]'", "duration"}},
           {R"({"id": "e", "prefab": "HoldingEnemy", "overrides": {"item": "None"}})",
            {"object 'e'", "item"}},
       }) {
    SCOPED_TRACE(c.object);
    try {
      // Must throw. Any exception other than DataFileException escapes the catch below and fails
      // the test as well.
      Build(c.object);
      ADD_FAILURE() << "accepted";
    } catch (const rt::DataFileException& e) {
      for (const std::string& m : c.mentions)
        EXPECT_NE(std::string(e.what()).find(m), std::string::npos) << e.what();
    }
  }
}

TEST_F(EnemyTemplates, TheLevelRerollsItsPlaceholdersIntoTheFirstThreeTypes) {
  std::string objects;
  for (int i = 0; i < 12; ++i)
    objects += (i ? "," : "") + std::string(R"({"id": "e)") + std::to_string(i) +
               R"(", "prefab": "Enemy", "position": [)" + std::to_string(i * 2 - 12) +
               R"(, 0, 6], "overrides": {"item": "Key"}})";
  rt::GameObject* root = Build(objects);
  auto* level = root->GetComponent<main::level::Level>();
  // Build alone leaves the placeholders as they are, which the first test relies on; after
  // Initialize the level's list holds their replacements.
  level->Initialize(nullptr, {});
  ASSERT_EQ(level->Enemys().size(), 12u);
  std::set<std::string> seen;
  for (Enemy* e : level->Enemys()) {
    seen.insert(e->gameObject()->name());
    // The override was given to the placeholder, so the key has to be carried over to the figure
    // that took its place.
    EXPECT_EQ(e->itemType(), EnemyCaring::Key);
  }
  EXPECT_EQ(seen.count("EnemyElite"), 0u);
  EXPECT_EQ(seen.count("Enemy"), 0u);
  // The draw is random, so the test asks for two types and not three. With three equally likely
  // types, twelve figures of one type would come up about once in 177,000 runs.
  EXPECT_GE(seen.size(), 2u);
  world.w.StepSeconds(1);
  for (Enemy* e : level->Enemys()) EXPECT_FALSE(e->isDead());
}

TEST_F(EnemyTemplates, APistolCarrierFiresTheBulletTemplateAtThePlayer) {
  // At z = 8 and turned by 180 degrees, the figure faces back towards the origin.
  rt::GameObject* root = Build(R"(
      {"id": "e", "prefab": "EnemyBruiser", "position": [0, 0, 8], "rotation": [0, 180, 0],
       "overrides": {"item": "Pistol"}})");
  auto* e = root->GetComponentInChildren<Enemy>();
  world.w.Step();
  e->MakeAtentionHigh();
  // Ends a tenth of a second after the summed delays, while the bullet still exists and the muzzle
  // flash has not yet gone out.
  world.w.StepSeconds(1.5 + 4 + 0.1);
  auto bullets = rt::FindObjectsOfType<PistolBullet>();
  ASSERT_EQ(bullets.size(), 1u);
  EXPECT_EQ(bullets[0]->enemy(), e);
  EXPECT_EQ(Errors(), 0);
  // It reads on screen: a halo and a tracer streak on the bullet, a flash at the muzzle that
  // is gone a moment later.
  EXPECT_NE(bullets[0]->transform()->Find("Halo"), nullptr);
  EXPECT_NE(bullets[0]->transform()->Find("Tracer"), nullptr);
  EXPECT_NE(rt::GameObject::Find("MuzzleFlash"), nullptr);
  world.w.StepSeconds(0.3);
  EXPECT_EQ(rt::GameObject::Find("MuzzleFlash"), nullptr);
}

}  // namespace
}  // namespace ragshot
