#pragma once

#include "runtime/core/Color.h"

namespace ragshot::rt {

// The look of the active scene's world: ambient light (sky, horizon and ground colours, so a
// surface facing up takes the sky's tint), the sky gradient behind everything, and distance
// fog. Scene builders set these; they return to the defaults when a scene unloads.
class RenderSettings {
 public:
  static const Color& ambientSkyColor();
  static void SetAmbientSkyColor(const Color& c);
  static const Color& ambientEquatorColor();
  static void SetAmbientEquatorColor(const Color& c);
  static const Color& ambientGroundColor();
  static void SetAmbientGroundColor(const Color& c);
  // One flat ambient colour: sets all three.
  static void SetAmbientLight(const Color& c);
  static float ambientIntensity();
  static void SetAmbientIntensity(float i);

  // Sky drawn by cameras that clear to the sky: top of the dome, the horizon, below it.
  static const Color& skyColor();
  static void SetSkyColor(const Color& c);
  static const Color& skyHorizonColor();
  static void SetSkyHorizonColor(const Color& c);
  static const Color& skyGroundColor();
  static void SetSkyGroundColor(const Color& c);

  static bool fog();
  static void SetFog(bool on);
  static const Color& fogColor();
  static void SetFogColor(const Color& c);
  static float fogStartDistance();
  static float fogEndDistance();
  static void SetFogDistances(float start, float end);

  // How far from the camera shadows are drawn.
  static float shadowDistance();
  static void SetShadowDistance(float d);

  static void Reset();
};

}  // namespace ragshot::rt
