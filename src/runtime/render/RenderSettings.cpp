/*
 * Holds the scene-wide ambient, sky, fog and shadow settings in one global struct behind static
 * accessors. Colours are stored as given, while some numeric setters clamp. Colour getters return
 * references into that struct, so a held reference shows later changes, including those made by
 * Reset.
 */
#include "runtime/render/RenderSettings.h"

#include <algorithm>

namespace ragshot::rt {

namespace {
// The initial values double as the defaults that Reset restores.
struct Settings {
  Color ambientSky = Color::Hex(0xb4c8e6);
  Color ambientEquator = Color::Hex(0x8a8f99);
  Color ambientGround = Color::Hex(0x5a5248);
  float ambientIntensity = 1.0f;
  Color sky = Color::Hex(0x4f8fd8);
  Color skyHorizon = Color::Hex(0xcfe3f2);
  Color skyGround = Color::Hex(0x8b8f95);
  bool fog = false;
  Color fogColor = Color::Hex(0xcfe3f2);
  float fogStart = 30, fogEnd = 120;
  float shadowDistance = 30;
};
Settings g;
}  // namespace

const Color& RenderSettings::ambientSkyColor() { return g.ambientSky; }
void RenderSettings::SetAmbientSkyColor(const Color& c) { g.ambientSky = c; }
const Color& RenderSettings::ambientEquatorColor() { return g.ambientEquator; }
void RenderSettings::SetAmbientEquatorColor(const Color& c) { g.ambientEquator = c; }
const Color& RenderSettings::ambientGroundColor() { return g.ambientGround; }
void RenderSettings::SetAmbientGroundColor(const Color& c) { g.ambientGround = c; }
void RenderSettings::SetAmbientLight(const Color& c) {
  // Makes the ambient light uniform by overwriting all three colours; the intensity stays as it
  // was.
  g.ambientSky = g.ambientEquator = g.ambientGround = c;
}
float RenderSettings::ambientIntensity() { return g.ambientIntensity; }
void RenderSettings::SetAmbientIntensity(float i) { g.ambientIntensity = std::max(0.0f, i); }
const Color& RenderSettings::skyColor() { return g.sky; }
void RenderSettings::SetSkyColor(const Color& c) { g.sky = c; }
const Color& RenderSettings::skyHorizonColor() { return g.skyHorizon; }
void RenderSettings::SetSkyHorizonColor(const Color& c) { g.skyHorizon = c; }
const Color& RenderSettings::skyGroundColor() { return g.skyGround; }
void RenderSettings::SetSkyGroundColor(const Color& c) { g.skyGround = c; }
bool RenderSettings::fog() { return g.fog; }
void RenderSettings::SetFog(bool on) { g.fog = on; }
const Color& RenderSettings::fogColor() { return g.fogColor; }
void RenderSettings::SetFogColor(const Color& c) { g.fogColor = c; }
float RenderSettings::fogStartDistance() { return g.fogStart; }
float RenderSettings::fogEndDistance() { return g.fogEnd; }
void RenderSettings::SetFogDistances(float start, float end) {
  g.fogStart = start;
  // Keeps the end beyond the start: distances of 50 and 20 are stored as 50 and 50.01, so the fog
  // range does not become zero or negative.
  g.fogEnd = std::max(start + 0.01f, end);
}
float RenderSettings::shadowDistance() { return g.shadowDistance; }
// Distances below 1, negative ones included, become 1, so this setter cannot turn shadows off.
void RenderSettings::SetShadowDistance(float d) { g.shadowDistance = std::max(1.0f, d); }
void RenderSettings::Reset() { g = Settings{}; }

}  // namespace ragshot::rt
