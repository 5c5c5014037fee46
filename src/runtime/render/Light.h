#pragma once

#include <vector>

#include "runtime/core/Color.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {

enum class LightType { Directional, Point };
enum class LightShadows { None, Hard, Soft };

// A light source. The renderer lights the scene with the brightest enabled directional light,
// which alone casts shadows (through a shadow map); point lights are kept for game code that
// reads them but are not drawn yet.
class Light : public Clonable<Light> {
 public:
  explicit Light(LightType type = LightType::Directional) : type_(type) {}

  LightType type() const { return type_; }
  void SetType(LightType t) { type_ = t; }
  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  float intensity() const { return intensity_; }
  void SetIntensity(float i) { intensity_ = i; }
  LightShadows shadows() const { return shadows_; }
  void SetShadows(LightShadows s) { shadows_ = s; }
  // 0 = shadows invisible, 1 = only ambient light in shadow.
  float shadowStrength() const { return shadowStrength_; }
  void SetShadowStrength(float s) { shadowStrength_ = s; }
  float range() const { return range_; }
  void SetRange(float r) { range_ = r; }

  void OnEnable() override;
  void OnDisable() override;

  static const std::vector<Light*>& enabledLights();
  // The directional light the renderer uses; null when there is none.
  static Light* mainDirectional();

 private:
  LightType type_;
  Color color_ = Color(1.0f, 0.96f, 0.88f);
  float intensity_ = 1.0f;
  LightShadows shadows_ = LightShadows::Soft;
  float shadowStrength_ = 0.85f;
  float range_ = 10.0f;
  bool listed_ = false;
};

}  // namespace ragshot::rt
