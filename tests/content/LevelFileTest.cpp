/*
 * Tests how level text becomes scene objects, and how bad text is refused. Parse catches what can
 * be seen without building, such as missing fields, unknown prefabs and dangling ids, while
 * Instantiate catches bad override values and must then undo what it has built. Most tests
 * assemble their JSON with Level() and give it to Parse under a made-up file name, so nothing is
 * read from disk. The last test writes real files to check the folder listing and the templates
 * made from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentWorld.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelPrefabs.h"
#include "runtime/core/Exceptions.h"
#include "runtime/physics/BoxCollider.h"

namespace ragshot {
namespace {

using content::LevelFile;
using test::LevelSettings;

// Only a name handed to Parse. Errors must begin with it, and the built root takes its number from
// it, hence Level 03.
const char* kFile = "assets/levels/forest/03.json";

// A template whose "target" override names another object of the level.
struct Watcher : rt::Component {
  rt::GameObject* target = nullptr;
};

void RegisterWatcher() {
  // The list with target marks that override as holding an object id. This lets Parse refuse an
  // unknown id before anything is built, as the dangling reference case expects.
  content::LevelPrefabs::Register(
      "Watcher",
      {[](rt::Transform* p) {
         auto* go = rt::GameObject::Create("Watcher", p);
         go->AddComponent<Watcher>();
         return go;
       },
       nullptr,
       {"target"},
       [](rt::GameObject* go, const data::AssetReader& o, const content::LevelObjects& objects) {
         // The override is optional; without it target stays null.
         if (o.Has("target")) go->GetComponent<Watcher>()->target = objects.Resolve(o, "target");
       }});
}

// Joins the pieces as they are, so rest must bring its own leading comma, as in , "level": {...},
// and settings must be a complete "settings" member.
std::string Level(const std::string& objects, const std::string& rest = "",
                  const std::string& settings = LevelSettings()) {
  return "{" + settings + R"(, "objects": [)" + objects + "]" + rest + "}";
}

// Compared before and after a failed build to show that no object stayed in the scene.
int ObjectCount() {
  int n = 0;
  rt::Runtime::Current().activeScene().ForEachObject(true, [&](rt::GameObject*) { ++n; });
  return n;
}

struct LevelFiles : ::testing::Test {
  test::ContentWorld world;
  // The world member already exists when this runs, so Watcher is added to whatever that world has
  // set up.
  void SetUp() override { RegisterWatcher(); }
};

TEST_F(LevelFiles, AGoodFileBuildsItsObjectsWithTransformsParentsAndReferences) {
  LevelFile f =
      LevelFile::Parse(Level(R"({"id": "ground", "prefab": "Ground", "position": [0, -0.5, 0],
                "overrides": {"size": [20, 1, 40], "color": "#336633"}},
               {"id": "shelf", "prefab": "Block", "position": [1, 2, 3], "rotation": [0, 90, 0],
                "scale": [2, 2, 2], "name": "Shelf"},
               {"id": "e1", "prefab": "Enemy", "parent": "shelf", "position": [0, 1, 0]},
               {"id": "h1", "prefab": "Hostage", "active": false},
               {"id": "eye", "prefab": "Watcher", "overrides": {"target": "h1"}},
               {"id": "pivot", "prefab": "Block"})",
                             R"(, "level": {"player": "pivot"})",
                             LevelSettings(R"(, "isBoss": true, "camerasNames": ["Cam1"])")),
                       kFile);
  EXPECT_EQ(f.objectCount(), 6u);
  EXPECT_TRUE(f.settings().isBoss);
  EXPECT_EQ(f.settings().camerasNames, (std::vector<std::string>{"Cam1"}));
  auto* holder = rt::GameObject::Create("Levels");
  rt::GameObject* root = f.Instantiate(holder->transform());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "Level 03");
  auto* level = root->GetComponent<main::level::Level>();
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->settings().isBoss);
  // The name field replaces the default name. Objects without one are found below under their
  // prefab's name.
  rt::Transform* shelf = root->transform()->Find("Shelf");
  ASSERT_NE(shelf, nullptr);
  EXPECT_NEAR(shelf->position().y, 2, 1e-5f);
  EXPECT_NEAR(shelf->eulerAngles().y, 90, 1e-3f);
  rt::Transform* enemy = shelf->Find("Enemy");
  ASSERT_NE(enemy, nullptr);
  EXPECT_NEAR(enemy->position().y, 4, 1e-4f);  // 2 + 1 scaled by 2
  // Find must return inactive children too, or this lookup would fail before the active flag is
  // checked.
  rt::Transform* hostage = root->transform()->Find("Hostage");
  ASSERT_NE(hostage, nullptr);
  EXPECT_FALSE(hostage->gameObject()->activeSelf());
  EXPECT_EQ(root->transform()->Find("Watcher")->gameObject()->GetComponent<Watcher>()->target,
            hostage->gameObject());
  // Only pivot is still called Block, since the other Block in the file was renamed to Shelf.
  EXPECT_EQ(level->player, root->transform()->Find("Block"));
  auto* ground = root->transform()->Find("Ground");
  EXPECT_EQ(ground->gameObject()->GetComponent<rt::BoxCollider>()->size(), rt::Vector3(20, 1, 40));
}

// Parse alone must throw in each of these cases; no object is built here.
TEST_F(LevelFiles, BadFilesAreRefusedWithOneLineNamingFileObjectAndField) {
  struct Case {
    const char* what;
    std::string text;
    // Each of these must appear somewhere in the message.
    std::vector<std::string> mentions;
  };
  // A valid object placed first, so the bad one comes second and an object without an id is
  // reported as objects[1].
  const std::string ok = R"({"id": "a", "prefab": "Block"})";
  const std::vector<Case> cases = {
      {"unknown prefab",
       Level(ok + R"(, {"id": "d1", "prefab": "Dragon"})"),
       {"object 'd1'", "field 'prefab'", "Dragon"}},
      {"dangling reference",
       Level(ok + R"(, {"id": "w", "prefab": "Watcher",
           "overrides": {"target": "ghost"}})"),
       {"object 'w'", "field 'overrides.target'", "ghost"}},
      {"dangling parent",
       Level(ok + R"(, {"id": "b", "prefab": "Block", "parent": "nope"})"),
       {"object 'b'", "field 'parent'", "nope"}},
      {"dangling level reference",
       Level(ok, R"(, "level": {"player": "ghost"})"),
       {"object 'level'", "field 'player'", "ghost"}},
      {"wrong type",
       Level(ok + R"(, {"id": "b", "prefab": "Block", "position": "here"})"),
       {"object 'b'", "field 'position'"}},
      {"wrong vector size",
       Level(ok + R"(, {"id": "b", "prefab": "Block", "scale": [1, 2]})"),
       {"object 'b'", "field 'scale'"}},
      {"wrong settings type",
       Level(ok, "", LevelSettings(R"(, "isBoss": 1)")),
       {"object 'settings'", "field 'isBoss'"}},
      {"wrong reference type",
       Level(ok + R"(, {"id": "w", "prefab": "Watcher",
           "overrides": {"target": 5}})"),
       {"object 'w'", "field 'target'"}},
      {"missing prefab",
       Level(ok + R"(, {"id": "b"})"),
       {"object 'b'", "field 'prefab'", "missing"}},
      {"missing id",
       Level(ok + R"(, {"prefab": "Block"})"),
       {"objects[1]", "field 'id'", "missing"}},
      {"missing setting",
       "{" + std::string(R"("settings": {"verticalAngle": 20},
           "objects": [])") +
           "}",
       {"object 'settings'", "field 'horizontalAngle'", "missing"}},
      {"missing objects", "{" + LevelSettings() + "}", {"field 'objects'", "missing"}},
      {"duplicate id", Level(ok + "," + ok), {"object 'a'", "field 'id'", "twice"}},
      {"not JSON", "{\"settings\": ", {"not valid JSON"}},
  };
  for (const Case& c : cases) {
    try {
      LevelFile::Parse(c.text, kFile);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const rt::DataFileException& e) {
      std::string message = e.what();
      // Searching backwards from position 0 can match only at the very start, so this tests for a
      // prefix.
      EXPECT_EQ(message.rfind(kFile, 0), 0u) << c.what << ": " << message;
      EXPECT_EQ(message.find('\n'), std::string::npos) << c.what << ": " << message;
      for (const std::string& m : c.mentions)
        EXPECT_NE(message.find(m), std::string::npos) << c.what << ": " << message;
    }
  }
}

TEST_F(LevelFiles, ABadValueFoundWhileBuildingLeavesNothingBehind) {
  struct Case {
    const char* what;
    std::string objects;
    std::string mention;
  };
  const std::vector<Case> cases = {
      {"size of the wrong type", R"({"id": "g", "prefab": "Ground", "overrides": {"size": "big"}})",
       "field 'size'"},
      {"bad flag", R"({"id": "e", "prefab": "Enemy", "overrides": {"badGuy": "yes"}})",
       "field 'badGuy'"},
      {"negative size", R"({"id": "g", "prefab": "Block", "overrides": {"size": [1, -1, 1]}})",
       "field 'size'"},
      {"bad name", R"({"id": "g", "prefab": "Block", "name": 7})", "field 'name'"},
  };
  auto* holder = rt::GameObject::Create("Levels");
  // One step is run before the baseline counts are taken, so the new holder has already been
  // through a frame.
  world.w.Step();
  const int before = ObjectCount();
  const size_t components = world.w.runtime->liveComponentCount();
  for (const Case& c : cases) {
    // The valid Enemy comes first, so something has already been built when the second object
    // fails and there is work to undo. The text itself must pass Parse, which is called outside
    // the try block.
    std::string text = Level(R"({"id": "first", "prefab": "Enemy"},)" + c.objects);
    LevelFile f = LevelFile::Parse(text, kFile);
    try {
      f.Instantiate(holder->transform());
      ADD_FAILURE() << c.what << ": built";
    } catch (const rt::DataFileException& e) {
      std::string message = e.what();
      EXPECT_NE(message.find(kFile), std::string::npos) << message;
      EXPECT_NE(message.find(c.mention), std::string::npos) << c.what << ": " << message;
    }
    EXPECT_EQ(ObjectCount(), before) << c.what;
    EXPECT_EQ(holder->transform()->childCount(), 0) << c.what;
    // The building state must end even when an exception leaves Instantiate, or it would carry
    // over into the next case.
    EXPECT_FALSE(world.w.runtime->building());
  }
  // Objects are counted right after each failure, but components only after two more steps, which
  // leaves time for any deferred destruction.
  world.w.Step(2);
  EXPECT_EQ(world.w.runtime->liveComponentCount(), components);
  EXPECT_TRUE(rt::FindObjectsOfType<main::level::Level>(true).empty());
  EXPECT_TRUE(rt::FindObjectsOfType<character::Enemy>(true).empty());
}

TEST_F(LevelFiles, TemplatesAreTheFolderFilesInIndexOrder) {
  // Written in reverse order, so the sorted result cannot come from the order of creation. The
  // text file must be left out.
  world.Write("levels/forest/02.json", Level(R"({"id": "b", "prefab": "Block"})"));
  world.Write("levels/forest/01.json", Level(R"({"id": "e", "prefab": "Enemy"})"));
  world.Write("levels/forest/notes.txt", "not a level");
  auto names = content::RegisterLevelTemplates("forest");
  // A template name is built from the folder and the file name without its extension, and it works
  // as a prefab name below.
  EXPECT_EQ(names, (std::vector<std::string>{"level:forest/01", "level:forest/02"}));
  rt::GameObject* go = rt::Instantiate(rt::Prefab(names[0]));
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->name(), "Level 01");
  EXPECT_NE(go->GetComponentInChildren<character::Enemy>(), nullptr);
  // A folder that does not exist gives an empty list and no exception.
  EXPECT_TRUE(content::ListLevelFiles("nowhere").empty());
}

}  // namespace
}  // namespace ragshot
