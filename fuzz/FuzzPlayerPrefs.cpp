// prefs.json as a damaged disk or an editor leaves it.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "runtime/storage/PlayerPrefs.h"

using namespace ragshot;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  fuzz::FuzzDirs::Get().Write(rt::PlayerPrefs::filePath(), bytes, size);
  rt::PlayerPrefs::Reset();
  for (const char* key : {"Sound", "Vibration", "BonusLevelCompleted", "Robber  Level 12", ""}) {
    (void)rt::PlayerPrefs::HasKey(key);
    (void)rt::PlayerPrefs::GetInt(key, 1);
  }
  rt::PlayerPrefs::SetInt("Sound", 0);
  rt::PlayerPrefs::DeleteKey("Vibration");
  rt::PlayerPrefs::Reset();  // nothing saved: the next input starts from its own file
  return 0;
}
