/*
 * Checks how buttons, executors and props are built from level files. Each test wraps a few JSON
 * objects in a minimal level, parses the text and instantiates it under a holder object. Broken
 * wiring has to end in one error line that names the file, the object and the field; correct
 * wiring is checked on the built components and then by running the executor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentWorld.h"
#include "content/levels/LevelFile.h"
#include "content/prefabs/ExecutorPrefabs.h"
#include "content/prefabs/PropPrefabs.h"
#include "game/InspectorProgramming/Executor.h"
#include "game/character/SpecialEventButton.h"
#include "game/props/FallingBox.h"
#include "game/props/SpecialEvent.h"
#include "runtime/core/Exceptions.h"

namespace ragshot {
namespace {

using content::LevelFile;
using test::LevelSettings;

// Given to Parse as the name to report. The level text itself is passed in directly.
const char* kFile = "assets/levels/city/21.json";

// Takes comma-separated JSON objects without the surrounding brackets.
std::string Level(const std::string& objects) {
  return "{" + LevelSettings() + R"(, "objects": [)" + objects + "]}";
}

struct PropFiles : ::testing::Test {
  test::ContentWorld world;
  void SetUp() override {
    content::RegisterPropPrefabs();
    content::RegisterExecutorPrefabs();
  }
};

const std::string kBox = R"({"id": "box", "prefab": "FallingBox"})";
// A plain block has no action, no prop event and no MakeAction, which makes it an existing but
// unsuitable target in several cases.
const std::string kBlock = R"({"id": "wall", "prefab": "Block"})";

// Refused as the file is read or as it is built: either way one line naming file, object, field.
TEST_F(PropFiles, ABadButtonOrExecutorIsRefusedWithOneLineNamingFileObjectAndField) {
  // A case passes when its level is refused and the message contains all of its mentions; "what"
  // merely labels a failure.
  struct Case {
    const char* what;
    std::string objects;
    std::vector<std::string> mentions;
  };
  // Wraps the given overrides in an executor with the id "wiring", the name expected in the
  // messages.
  auto executor = [](const std::string& overrides) {
    return R"({"id": "wiring", "prefab": "Executor", "overrides": {)" + overrides + "}}";
  };
  // List positions in field names count from 0, so a bad second action is reported as actions[1].
  // The last case cuts the closing brace off kBlock to append an empty tag to it.
  const std::vector<Case> cases = {
      {"missing target",
       kBox + "," + executor(R"("actions": [{"target": "ghost", "call": "Execute"}])"),
       {"object 'wiring'", "field 'overrides.actions[0].target'", "ghost"}},
      {"unknown action",
       kBox + "," + executor(R"("actions": [{"target": "box", "call": "Execute"},
                                   {"target": "box", "call": "Explode"}])"),
       {"object 'wiring'", "field 'overrides.actions[1].call'", "Explode"}},
      {"action the target cannot take",
       kBlock + "," + executor(R"("actions": [{"target": "wall", "call": "MakeAction"}])"),
       {"object 'wiring'", "field 'overrides.actions[0].call'", "wall"}},
      {"action without a target",
       executor(R"("actions": [{"call": "Hide"}])"),
       {"object 'wiring'", "field 'overrides.actions[0].target'"}},
      {"unknown moment",
       executor(R"("moment": "OnMonday")"),
       {"object 'wiring'", "field 'moment'", "OnMonday"}},
      {"unknown type", executor(R"("type": "Everything")"), {"object 'wiring'", "field 'type'"}},
      {"contact box on a timed executor",
       executor(R"("size": [1, 1, 1])"),
       {"object 'wiring'", "field 'size'"}},
      {"negative delay", executor(R"("timeValue": -1)"), {"object 'wiring'", "field 'timeValue'"}},
      {"missing component",
       executor(R"("components": ["nobody"])"),
       {"object 'wiring'", "field 'overrides.components'", "nobody"}},
      {"component without an action",
       kBlock + "," + executor(R"("components": ["wall"])"),
       {"object 'wiring'", "field 'overrides.components'", "wall"}},
      {"button event without a prop",
       kBlock +
           R"(, {"id": "b", "prefab": "SpecialEventButton", "overrides": {"events": ["wall"]}})",
       {"object 'b'", "field 'overrides.events'", "wall"}},
      {"button event missing",
       R"({"id": "b", "prefab": "SpecialEventButton", "overrides": {"events": ["ghost"]}})",
       {"object 'b'", "field 'overrides.events'", "ghost"}},
      {"bad waypoint",
       R"({"id": "t", "prefab": "ThornPlatform", "overrides": {"waypoints": [[0, 1]]}})",
       {"object 't'", "field 'waypoints'"}},
      {"empty tag",
       kBlock.substr(0, kBlock.size() - 1) + R"(, "tag": ""})",
       {"object 'wall'", "field 'tag'"}},
  };
  auto* holder = rt::GameObject::Create("Levels");
  for (const Case& c : cases) {
    try {
      LevelFile::Parse(Level(c.objects), kFile).Instantiate(holder->transform());
      // Reports the accepted case and carries on with the next one.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const rt::DataFileException& e) {
      const std::string message = e.what();
      // Searching backwards from position 0 can match only at the very start, so the result is 0
      // exactly when the message begins with the file name.
      EXPECT_EQ(message.rfind(kFile, 0), 0u) << c.what << ": " << message;
      EXPECT_EQ(message.find('\n'), std::string::npos) << c.what << ": " << message;
      for (const std::string& m : c.mentions)
        EXPECT_NE(message.find(m), std::string::npos) << c.what << ": " << message;
    }
  }
}

// Covers the accepted counterpart of the cases above. A size is allowed here because the type is
// "Both", and "zone" names "log" before that object appears in the file, so references do not
// depend on the order of objects.
TEST_F(PropFiles, AnExecutorIsWiredFromTheFile) {
  LevelFile f = LevelFile::Parse(
      Level(
          kBox +
          R"(, {"id": "b", "prefab": "SpecialEventButton", "overrides": {"events": ["box"], "delay": 0.5}},
            {"id": "zone", "prefab": "Executor", "tag": "Trap",
             "overrides": {"type": "Both", "moment": "Trigger", "colliderTag": "Crate",
                           "colliderMoment": "Exit", "timeValue": 3, "destroyOnFinished": true,
                           "size": [2, 1, 2], "components": ["log"],
                           "actions": [{"target": "b", "call": "MakeAction"}, {"target": "box", "call": "Hide"}]}},
            {"id": "log", "prefab": "ComponentDebugger"})"),
      kFile);
  auto* holder = rt::GameObject::Create("Levels");
  f.Instantiate(holder->transform());
  auto* e = rt::FindObjectOfType<InspectorProgramming::Executor>();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->type, InspectorProgramming::ExecuteType::Both);
  EXPECT_EQ(e->moment, InspectorProgramming::ExecuteMoment::Trigger);
  EXPECT_EQ(e->colliderMoment, InspectorProgramming::ColliderMoment::Exit);
  EXPECT_EQ(e->colliderTag, "Crate");
  EXPECT_FLOAT_EQ(e->timeValue, 3);
  EXPECT_TRUE(e->destroyOnFinished);
  EXPECT_TRUE(e->CompareTag("Trap"));
  EXPECT_EQ(e->components.size(), 1u);
  auto* button = rt::FindObjectOfType<SpecialEventButton>();
  ASSERT_EQ(button->_executions.size(), 1u);
  EXPECT_FLOAT_EQ(button->_delay, 0.5f);
  // Looked up while the box is still active, since the run below hides it.
  auto* box = rt::FindObjectOfType<FallingBox>();
  // Called directly, so neither the timeValue of 3 nor a contact is waited for. The three checks
  // below match the three wired effects: MakeAction uses up the button, Hide switches the box off,
  // and the component "log" writes its line.
  e->Execute();
  EXPECT_FALSE(button->isArmed());
  EXPECT_FALSE(box->gameObject()->activeInHierarchy());
  EXPECT_TRUE(world.w.Logged("The function of game object ComponentDebugger is executed."));
}

}  // namespace
}  // namespace ragshot
