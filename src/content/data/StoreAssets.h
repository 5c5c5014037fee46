#pragma once

namespace ragshot::content {

// Registers how the stores and their container are read from assets/data/<name>.json.
void RegisterStoreAssets();
// Puts an injector first in every environment scene, so the store container is in the
// registry before any screen or the player asks for it.
void RegisterStoreInjector();

namespace assets {
inline constexpr const char* kStoreContainer = "StoreContainer";
// The skin store whose next-skin bar the win screen fills.
inline constexpr const char* kNextSkinStore = "SkinStore0";
}  // namespace assets

}  // namespace ragshot::content
