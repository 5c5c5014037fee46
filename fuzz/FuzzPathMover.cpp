// Path assets driving a mover: the reader, then the mover walking the path for a while.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "game/data/AssetReader.h"
#include "game/path/MoveOnTrace.h"
#include "game/path/TracerInfo.h"
#include "runtime/core/Exceptions.h"
#include "runtime/core/Json.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Transform.h"
#include "support/TestWorld.h"

using namespace ragshot;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  fuzz::FuzzDirs::Get();
  static test::TestWorld* world = fuzz::FuzzDirs::Get().Keep(new test::TestWorld());
  // The first byte holds the mover's settings and the JSON text starts at the second, so an empty
  // input has nothing to run.
  if (size < 1) return 0;
  auto json = rt::Json::TryParse(std::string(reinterpret_cast<const char*>(bytes) + 1, size - 1));
  if (!json || !json->isObject()) return 0;
  std::shared_ptr<path::TracerInfo> info;
  try {
    info = path::TracerInfo::Read(data::AssetReader(*json, "assets/paths/fuzz.json"));
  } catch (const rt::DataFileException&) {
    return 0;
  }
  rt::GameObject* go = nullptr;
  path::MoveOnTrace* mover = nullptr;
  world->runtime->BeginBuild();
  go = rt::GameObject::Create("Mover");
  mover = go->AddComponent<path::MoveOnTrace>();
  mover->_points = info;
  mover->_isMoving = true;
  // Bit 0 turns looping on, bit 1 the start at the first point, and the upper six bits give a
  // speed from 0 to 63. Byte 11, for instance, sets both flags and a speed of 2.
  mover->_isLooping = bytes[0] & 1;
  mover->_initializeByFirstPoint = bytes[0] & 2;
  mover->_movingSpeed = static_cast<float>(bytes[0] >> 2);
  world->runtime->EndBuild();
  world->Step(20);
  // Copied out before the object is destroyed, since the transform goes with it.
  rt::Vector3 p = go->transform()->position();
  // Finite points and speeds must keep the mover at a finite place.
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) std::abort();
  // The world is shared by all inputs, so a mover left behind would go on being stepped during
  // later ones.
  rt::DestroyImmediate(go);
  return 0;
}
