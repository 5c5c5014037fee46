/*
 * Translates between layer names and bit positions using one table of 32 names shared by the whole
 * process. SetLayerName changes the table for later lookups; masks that were already built keep
 * their bits.
 */
#include "runtime/physics/LayerMask.h"

#include <array>

#include "runtime/core/Log.h"

namespace ragshot::rt {

namespace {
std::array<std::string, 32>& names() {
  static std::array<std::string, 32> table = {"Default", "TransparentFX", "Ignore Raycast",
                                              "",        "Water",         "UI"};
  return table;
}
}  // namespace

uint32_t LayerMask::GetMask(std::initializer_list<std::string> layerNames) {
  uint32_t mask = 0;
  for (const std::string& n : layerNames) {
    int layer = NameToLayer(n);
    if (layer < 0) {
      Log::Error("LayerMask.GetMask: no layer is named '" + n + "'");
      continue;
    }
    // "Water" and "UI" give 1 << 4 | 1 << 5 = 48.
    mask |= 1u << layer;
  }
  return mask;
}

int LayerMask::NameToLayer(const std::string& name) {
  // Unnamed slots hold empty strings, so an empty name would otherwise match one of them.
  if (name.empty()) return -1;
  // If two layers share a name, the lower index wins.
  for (int i = 0; i < 32; ++i)
    if (names()[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  return layer >= 0 && layer < 32 ? names()[layer] : std::string();
}

void LayerMask::SetLayerName(int layer, const std::string& name) {
  if (layer < 0 || layer > 31) {
    Log::Error("LayerMask.SetLayerName: layer " + std::to_string(layer) + " is outside 0..31");
    return;
  }
  names()[layer] = name;
}

}  // namespace ragshot::rt
