// The designer data assets (assets/data/*.json) through their readers: the first byte picks
// the asset, the rest replaces its file. A bad file must be refused with one line, nothing else.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "content/Content.h"
#include "content/data/DataAssets.h"
#include "game/apps/AppsSettings.h"
#include "game/data/AssetDatabase.h"
#include "game/engine/CoinsData.h"
#include "game/engine/SenserInfo.h"
#include "game/engine/store/Store.h"
#include "game/engine/store/StoreContainer.h"
#include "game/main/GameData.h"
#include "game/main/level/GameSettings.h"
#include "game/main/level/LevelsData.h"
#include "game/metagame/GameStatistics.h"
#include "game/metagame/MissionsManager.h"
#include "game/metagame/PlacementSettings.h"
#include "runtime/core/Exceptions.h"
#include "runtime/storage/SaveFile.h"
#include "support/TestWorld.h"

using namespace ragshot;
using data::AssetDatabase;

namespace {

// The name serves both as the key passed to the database and as the file name that gets
// overwritten, so the bytes always land in the file of the asset being loaded.
struct Asset {
  const char* name;
  std::function<void()> load;
};

template <class T>
Asset Of(const char* name) {
  // The lambda keeps only the pointer, so the name must outlive the table; the string literals
  // passed below do.
  return {name, [name] { (void)AssetDatabase::Get<T>(name); }};
}

// The order is part of the input format, because the first byte modulo the table's size picks the
// entry. With these 13 entries, byte 14 picks index 1, CoinsData. Adding or moving an entry
// changes what a stored input exercises.
const std::vector<Asset>& Assets() {
  static const std::vector<Asset> assets = {
      Of<apps::AppsSettings>("AppsSettings"),
      Of<engine::CoinsData>("CoinsData"),
      Of<main::GameData>("GameData"),
      Of<GameSettings>("GameSettings"),
      Of<metagame::GameStatistics>("GameStatistics"),
      Of<main::level::LevelsData>("LevelsData"),
      Of<content::LevelsManagerSettings>("LevelsManager"),
      Of<metagame::MissionsManager>("MissionsManager"),
      Of<metagame::PlacementSettings>("PlacementSettings"),
      Of<engine::store::Store>("SkinStore0"),
      Of<engine::SenserInfo>("SoundInfo"),
      Of<engine::store::StoreContainer>("StoreContainer"),
      Of<engine::SenserInfo>("VibrationInfo"),
  };
  return assets;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  auto& dirs = fuzz::FuzzDirs::Get();
  // The scenes register against a runtime.
  static test::TestWorld* world = [] {
    auto* w = fuzz::FuzzDirs::Get().Keep(new test::TestWorld());
    content::RegisterAll();
    return w;
  }();
  (void)world;
  // An empty input has no byte to pick an asset with. A single byte is enough and leaves the
  // asset's file empty.
  if (size < 1) return 0;
  const Asset& asset = Assets()[bytes[0] % Assets().size()];
  std::string path = dirs.assets + "/data/" + asset.name + ".json";
  // The shipped text is held in memory so the file can be put back for the next input, which may
  // pick another asset.
  std::string original;
  {
    std::ifstream in(path, std::ios::binary);
    original.assign(std::istreambuf_iterator<char>(in), {});
  }
  dirs.Write(path, bytes + 1, size - 1);
  // Dropped before the load, so that an asset kept from an earlier input cannot stand in for the
  // file just written.
  AssetDatabase::Clear();
  // Only the reader's own refusal is swallowed; any other exception leaves the function and ends
  // the run as a finding.
  try {
    asset.load();
  } catch (const rt::DataFileException&) {
    // refused in one line: what a bad designer file should get
  }
  AssetDatabase::Clear();
  rt::SaveFile::ClearCache();
  dirs.Write(path, reinterpret_cast<const uint8_t*>(original.data()), original.size());
  return 0;
}
