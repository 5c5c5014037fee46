// Level files through the checker and, when accepted, the builder and a few frames of play.
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "content/Content.h"
#include "content/levels/LevelFile.h"
#include "runtime/core/Exceptions.h"
#include "runtime/scene/GameObject.h"
#include "support/TestWorld.h"

using namespace ragshot;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  fuzz::FuzzDirs::Get();
  static test::TestWorld* world = [] {
    auto* w = fuzz::FuzzDirs::Get().Keep(new test::TestWorld());
    content::RegisterAll();
    return w;
  }();
  std::string text(reinterpret_cast<const char*>(bytes), size);
  rt::GameObject* holder = rt::GameObject::Create("Levels");
  try {
    content::LevelFile file = content::LevelFile::Parse(text, "assets/levels/fuzz/01.json");
    file.Instantiate(holder->transform());
    world->Step(8);
  } catch (const rt::DataFileException&) {
    // refused in one line
  }
  rt::DestroyImmediate(holder);
  world->Step(1);
  return 0;
}
