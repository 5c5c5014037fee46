#pragma once

#include <vector>

#include "runtime/core/Color.h"
#include "runtime/core/Matrix4.h"
#include "runtime/core/Ray.h"
#include "runtime/core/Vector3.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A perspective view of the scene. Screen points are pixels with the origin at the bottom-left
// and z the distance in front of the camera; viewport points run 0..1. All of it is plain
// maths on the transform, so it works headless too.
class Camera : public Clonable<Camera> {
 public:
  float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
  void SetFieldOfView(float deg) { fieldOfView_ = deg; }
  float nearClipPlane() const { return near_; }
  void SetNearClipPlane(float n) { near_ = n; }
  float farClipPlane() const { return far_; }
  void SetFarClipPlane(float f) { far_ = f; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
  const Color& backgroundColor() const { return background_; }
  void SetBackgroundColor(const Color& c) { background_ = c; }
  // Cameras draw in ascending depth; later ones over earlier ones.
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  // Layers this camera draws (bit per layer).
  uint32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(uint32_t m) { cullingMask_ = m; }

  // The size the camera renders at: the screen, or an explicit size (render to texture).
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  void SetPixelSizeOverride(int width, int height);
  void ClearPixelSizeOverride() { overrideWidth_ = overrideHeight_ = 0; }

  // World to eye space (GL: the camera looks down -z there) and eye to clip space.
  Matrix4 worldToCameraMatrix() const;
  Matrix4 projectionMatrix() const;

  Ray ScreenPointToRay(const Vector3& screen) const;
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

  void OnEnable() override;
  void OnDisable() override;

  // The first enabled camera tagged "MainCamera", else the first enabled camera; null if none.
  static Camera* main();
  static const std::vector<Camera*>& allCameras();

 private:
  float fieldOfView_ = 60;
  float near_ = 0.3f;
  float far_ = 1000;
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Color background_ = Color::Hex(0x314d79);
  float depth_ = 0;
  uint32_t cullingMask_ = 0xffffffffu;
  int overrideWidth_ = 0, overrideHeight_ = 0;
  bool listed_ = false;
};

}  // namespace ragshot::rt
