#pragma once

namespace ragshot::main::ui {
class ClaimsManager;
}
namespace ragshot::rt {
class Transform;
}

namespace ragshot::content::ui {

inline constexpr const char* kBoxPrizePrefab = "BoxPrizeItem";

void RegisterOfferPrefabs();

// The claims manager with its level-start offers on `canvas`: the free pose, the rewarded skin
// and shape, the key-prize boxes and the holiday skin. Offers whose data is missing are left
// out (one log line each).
main::ui::ClaimsManager* BuildOffers(rt::Transform* canvas);

}  // namespace ragshot::content::ui
