// Save files as a damaged disk or an editor leaves them: the reader, the typed loads, the
// clamped counters and the JSON writer's round trip.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "game/data/FieldKey.h"
#include "runtime/core/Json.h"
#include "runtime/storage/JsonFile.h"
#include "runtime/storage/SaveFile.h"

using namespace ragshot;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  auto& dirs = fuzz::FuzzDirs::Get();
  std::string path = data::FieldKey<int>::FilePath("Fuzz0");
  dirs.Write(path, bytes, size);
  rt::SaveFile::ClearCache();

  rt::JsonFile::ReadResult r = rt::JsonFile::Read(path);
  if (r.status == rt::JsonFile::Status::Ok) {
    // What the game writes back must read back the same.
    auto again = rt::Json::TryParse(r.object.Dump(2));
    if (!again || !(*again == r.object)) std::abort();
  }
  for (const char* key : {"TotalCoins", "TotalKeys", "a", ""}) {
    (void)rt::SaveFile::Load(key, path, 0);
    (void)rt::SaveFile::Load(key, path, 0.5f);
    (void)rt::SaveFile::Load(key, path, false);
    (void)rt::SaveFile::Load<std::string>(key, path, "");
    (void)rt::SaveFile::KeyExists(key, path);
  }
  data::FieldKey<int> keys("TotalKeys", "Fuzz0", 0, false);
  keys.SetRange(0, 3);
  int k = keys.value();
  if (k < 0 || k > 3) std::abort();
  return 0;
}
