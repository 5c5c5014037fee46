#pragma once

#include <memory>
#include <string>

#include "runtime/core/Color.h"

namespace ragshot::rt {

// How a surface looks: a colour (alpha below 1 draws it blended), a specular highlight and
// whether light shades it at all. Cheap to change every frame.
class Material {
 public:
  explicit Material(const Color& color = Color::white(), std::string name = "Material")
      : color_(color), name_(std::move(name)) {}

  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  // 0 = matte, 1 = glossy.
  float smoothness() const { return smoothness_; }
  void SetSmoothness(float s) { smoothness_ = s; }
  // Added to the lit colour; glows in shadow too.
  const Color& emission() const { return emission_; }
  void SetEmission(const Color& c) { emission_ = c; }
  // Shows its colour as is, with no light or shadow (effects, markers).
  bool unlit() const { return unlit_; }
  void SetUnlit(bool u) { unlit_ = u; }
  const std::string& name() const { return name_; }

 private:
  Color color_;
  float smoothness_ = 0.2f;
  Color emission_ = Color::black();
  bool unlit_ = false;
  std::string name_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace ragshot::rt
