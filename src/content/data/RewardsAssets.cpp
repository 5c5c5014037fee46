/*
 * Reads the list of poses and offers a way to fetch it without handling exceptions.
 * ReadPlacementSettings checks the entries and builds the list; TryPlacementSettings asks the
 * database for the result and turns a failure into null, so its callers must test the pointer.
 */
#include "content/data/RewardsAssets.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "content/prefabs/FlyingPoses.h"
#include "game/data/AssetDatabase.h"
#include "game/metagame/PlacementSettings.h"
#include "runtime/core/Log.h"

namespace ragshot::content {

using data::AssetDatabase;
using data::AssetReader;

namespace {

// The pose list: each entry names an animator state of the fired human; the icons are drawn
// from the poses when the screens are built.
std::shared_ptr<metagame::PlacementSettings> ReadPlacementSettings(const AssetReader& r) {
  std::vector<std::shared_ptr<metagame::PlacementInfo>> list;
  for (const AssetReader& p : r.Children("_placements")) {
    // Both branches convert to a pointer to PlacementInfo, so bombs and plain placements share one
    // list. An entry without the flag is plain.
    auto info = p.Bool("bomb", false) ? std::make_shared<metagame::PlacementBombInfo>()
                                      : std::make_shared<metagame::PlacementInfo>();
    info->animationName = p.String("animationName");
    if (!IsHumanoidPose(info->animationName))
      p.Fail("animationName", "'" + info->animationName + "' is not a pose of the fired human");
    // The new entry joins the list after this loop, so it is compared with the earlier ones and
    // not with itself.
    for (const auto& other : list)
      if (other->animationName == info->animationName)
        p.Fail("animationName", "'" + info->animationName + "' is listed twice");
    list.push_back(std::move(info));
  }
  if (list.empty()) r.Fail("_placements", "must list at least one placement");
  return std::make_shared<metagame::PlacementSettings>(r.Int("_id"), std::move(list));
}

}  // namespace

std::shared_ptr<metagame::PlacementSettings> TryPlacementSettings() {
  try {
    return AssetDatabase::Get<metagame::PlacementSettings>(assets::kPlacementSettings);
  } catch (const std::exception& e) {
    rt::Log::Error(e.what());
    return nullptr;
  }
}

void RegisterRewardsAssets() {
  AssetDatabase::Register<metagame::PlacementSettings>(ReadPlacementSettings);
}

}  // namespace ragshot::content
