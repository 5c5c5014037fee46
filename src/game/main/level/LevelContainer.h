#pragma once

#include <map>
#include <optional>
#include <string>

#include "game/core/CoreInterfaces.h"
#include "runtime/core/Color.h"
#include "runtime/core/Vector3.h"

namespace ragshot::main::level {

// How an environment's world looks: its sky, ambient light, fog, the sun and the palette that
// its ground and decor take. Anything a designer leaves out keeps the engine's default.
struct EnvironmentLook {
  std::optional<rt::Color> skyColor, skyHorizonColor, skyGroundColor;
  std::optional<rt::Color> ambientSkyColor, ambientEquatorColor, ambientGroundColor;
  std::optional<float> ambientIntensity;
  std::optional<bool> fog;
  std::optional<rt::Color> fogColor;
  std::optional<float> fogStart, fogEnd;
  std::optional<float> shadowDistance;
  std::optional<rt::Color> sunColor;
  std::optional<float> sunIntensity, sunShadowStrength;
  std::optional<rt::Vector3> sunRotation;
  // Named colours ("ground", "roof", "wall", "window", "crate", ...) read by the decor.
  std::map<std::string, rt::Color> palette;

  rt::Color Paint(const std::string& name, const rt::Color& fallback) const {
    auto it = palette.find(name);
    return it == palette.end() ? fallback : it->second;
  }
};

// One environment: its scene and its list of level templates.
class LevelContainer : public core::IAsset {
 public:
  std::string sceneName;
  std::string groupName;
  int containerId = 0;
  int totalLevels = 0;
  std::string _environmentSprite;
  // Folder of the environment's level files under assets/levels/.
  std::string levelsFolder;
  EnvironmentLook look;

  const std::string& environmentSprite() const { return _environmentSprite; }
};

}  // namespace ragshot::main::level
