/*
 * Converts points between pixels, viewport and world, working from the transform, field of view
 * and aspect afresh on each call. Screen conversions go through viewport space, so the perspective
 * maths exists only there. Enabling and disabling maintain a shared list of cameras, which main()
 * searches.
 */
#include "runtime/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "runtime/input/Input.h"
#include "runtime/scene/Transform.h"

namespace ragshot::rt {

namespace {
// A function-local static is built on first use, so it does not depend on the initialisation order
// of other statics.
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> list;
  return list;
}
}  // namespace

int Camera::pixelWidth() const {
  // The screen size is raised to at least 1, which keeps aspect() from dividing by zero.
  return overrideWidth_ > 0 ? overrideWidth_ : std::max(1, Input::screenWidth());
}
int Camera::pixelHeight() const {
  return overrideHeight_ > 0 ? overrideHeight_ : std::max(1, Input::screenHeight());
}
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / pixelHeight(); }

void Camera::SetPixelSizeOverride(int width, int height) {
  overrideWidth_ = std::max(1, width);
  overrideHeight_ = std::max(1, height);
}

Matrix4 Camera::worldToCameraMatrix() const {
  // The world is left-handed with +z forward; GL eye space looks down -z, so flip z.
  Transform* t = transform();
  // Unit scale, so scaling the camera's object does not distort the view.
  Matrix4 camToWorld = Matrix4::TRS(t->position(), t->rotation(), Vector3::one());
  return Matrix4::Scale({1, 1, -1}) * camToWorld.inverse();
}

Matrix4 Camera::projectionMatrix() const {
  return Matrix4::Perspective(fieldOfView_, aspect(), near_, far_);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  return {s.x / pixelWidth(), s.y / pixelHeight(), s.z};
}
Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Ray Camera::ViewportPointToRay(const Vector3& v) const {
  // Direction in camera space from the viewport point on a plane one unit ahead.
  float tanHalf = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
  Vector3 local{(v.x * 2 - 1) * tanHalf * aspect(), (v.y * 2 - 1) * tanHalf, 1};
  Transform* t = transform();
  // Left unnormalised: its forward part is 1, so dir * near_ lands on the near plane off centre
  // too.
  Vector3 dir = t->rotation() * local;
  // The ray starts on the near plane, as the view sees it.
  return Ray(t->position() + dir * near_, dir);
}

Ray Camera::ScreenPointToRay(const Vector3& s) const {
  return ViewportPointToRay(ScreenToViewportPoint(s));
}

// v.z is the distance ahead along the view axis, not along the ray. With a 90 degree view and
// aspect 2, (1, 0.5, 10) becomes (20, 0, 10) in camera space.
Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  float tanHalf = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
  Vector3 local{(v.x * 2 - 1) * tanHalf * aspect() * v.z, (v.y * 2 - 1) * tanHalf * v.z, v.z};
  return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& w) const {
  Transform* t = transform();
  Vector3 local = Quaternion::Inverse(t->rotation()) * (w - t->position());
  float tanHalf = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
  // Keeps the divisions below finite for points level with the camera, preserving the sign. Points
  // behind come out with negative z and mirrored x and y, so callers should check z first.
  if (std::fabs(local.z) < 1e-7f) local.z = local.z < 0 ? -1e-7f : 1e-7f;
  float x = local.x / (local.z * tanHalf * aspect());
  float y = local.y / (local.z * tanHalf);
  return {(x + 1) * 0.5f, (y + 1) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& w) const {
  return ViewportToScreenPoint(WorldToViewportPoint(w));
}

void Camera::OnEnable() {
  // listed_ keeps a repeated enable from adding the camera twice.
  if (!listed_) Enabled().push_back(this);
  listed_ = true;
}

void Camera::OnDisable() {
  if (listed_) std::erase(Enabled(), this);
  listed_ = false;
}

// Two passes, so a tagged camera wins even when an untagged one was enabled earlier.
Camera* Camera::main() {
  for (Camera* c : Enabled())
    if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
  for (Camera* c : Enabled())
    if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

}  // namespace ragshot::rt
