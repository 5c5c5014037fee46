#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace ragshot::rt {

// A set of physics layers 0..31 as bits (`1 << layer`), with the layer name table.
struct LayerMask {
  uint32_t value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(uint32_t v) : value(v) {}
  constexpr operator uint32_t() const { return value; }
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0;
  }

  static constexpr uint32_t kEverything = 0xffffffffu;
  // Every layer except "Ignore Raycast" (2): what ray casts use when no mask is given.
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

  // Mask of the named layers; unknown names add nothing (and log one error line each).
  static uint32_t GetMask(std::initializer_list<std::string> names);
  // Layer index of a name, -1 when none has it.
  static int NameToLayer(const std::string& name);
  // Name of a layer, "" when unnamed.
  static std::string LayerToName(int layer);
  // Names a layer (project settings); 0, 1, 2, 4 and 5 come named "Default", "TransparentFX",
  // "Ignore Raycast", "Water", "UI".
  static void SetLayerName(int layer, const std::string& name);
};

}  // namespace ragshot::rt
