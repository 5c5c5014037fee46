#pragma once

#include <string>
#include <vector>

namespace ragshot::content {

// Registers the store's skins of the fired human: "Skin" + name templates, each the fired
// human in its own colours with its own hat, helmet or mask.
void RegisterSkinPrefabs();
// The skin templates, in the order they are registered.
const std::vector<std::string>& SkinPrefabNames();

}  // namespace ragshot::content
