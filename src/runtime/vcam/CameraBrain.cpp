#include "runtime/vcam/CameraBrain.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Mathf.h"
#include "runtime/render/Camera.h"
#include "runtime/scene/Transform.h"
#include "runtime/vcam/VirtualCamera.h"
#include "runtime/vcam/VirtualCameraSystem.h"

namespace ragshot::rt {

void CameraBrain::Awake() { VirtualCameraSystem::Instance(); }

void CameraBrain::OnEnable() { VirtualCameraSystem::Instance().Register(this); }

void CameraBrain::OnDisable() {
  if (auto* sys = VirtualCameraSystem::TryInstance()) sys->Unregister(this);
}

void CameraBrain::SetBlend(const std::string& from, const std::string& to, float seconds) {
  blends_.push_back({from, to, seconds < 0 ? 0 : seconds});
}

float CameraBrain::BlendTime(const VirtualCamera* from, const VirtualCamera* to) const {
  int bestScore = -1;
  float time = defaultBlend_;
  for (const Blend& b : blends_) {
    bool fromOk = b.from.empty() || (from && from->name() == b.from);
    bool toOk = b.to.empty() || (to && to->name() == b.to);
    if (!fromOk || !toOk) continue;
    int score = (b.from.empty() ? 0 : 2) + (b.to.empty() ? 0 : 1);
    if (score >= bestScore) {
      bestScore = score;
      time = b.seconds;
    }
  }
  return time;
}

float CameraBrain::blendProgress() const {
  return blending_ && blendDuration_ > 0 ? Mathf::Clamp01(blendTime_ / blendDuration_) : 1.0f;
}

float CameraBrain::currentFov() const {
  if (auto* cam = GetComponent<Camera>()) return cam->fieldOfView();
  return fromFov_;
}

void CameraBrain::Shake(float amplitude, float seconds) {
  if (!(amplitude > 0) || !(seconds > 0)) return;
  const float now = shakeTotal_ > 0 ? shakeAmplitude_ * shakeLeft_ / shakeTotal_ : 0.0f;
  if (now > amplitude) return;
  shakeAmplitude_ = amplitude;
  shakeLeft_ = shakeTotal_ = seconds;
}

void CameraBrain::Apply(const Vector3& p, const Quaternion& q, float fov) {
  Vector3 offset;
  if (shakeLeft_ > 0) {
    // A few incommensurate sines: a jolt that reads as random yet repeats run for run.
    const float k = shakeAmplitude_ * shakeLeft_ / shakeTotal_;
    const float t = shakeClock_;
    offset = q * Vector3(k * std::sin(t * 71.0f), k * 0.8f * std::sin(t * 57.0f + 1.3f), 0);
  }
  shakeOffset_ = offset;
  transform()->SetPositionAndRotation(p + offset, q);
  if (auto* cam = GetComponent<Camera>()) cam->SetFieldOfView(fov);
}

void CameraBrain::ManualUpdate(float dt, float unscaledDt) {
  const float step = ignoreTimeScale_ ? unscaledDt : dt;
  if (shakeLeft_ > 0) {
    shakeLeft_ = std::max(0.0f, shakeLeft_ - unscaledDt);
    shakeClock_ += unscaledDt;
  }
  VirtualCamera* previous = live_.get();
  VirtualCamera* next =
      VirtualCameraSystem::TryInstance() ? VirtualCameraSystem::TryInstance()->PickLive() : nullptr;
  // A live camera destroyed since the last frame reads as null here, yet it was framing the
  // shot: the change still blends.
  const bool hadLive = hadLive_;
  hadLive_ = next != nullptr;
  if (next != previous || (hadLive && !previous)) {
    live_ = next;
    if (next) {
      float duration = hadLive && !cut_ ? BlendTime(previous, next) : 0.0f;
      // Blend from where the camera is now, which also covers a switch in mid-blend.
      fromPos_ = transform()->position() - shakeOffset_;
      fromRot_ = transform()->rotation();
      fromFov_ = currentFov();
      blending_ = duration > 0;
      blendTime_ = 0;
      blendDuration_ = duration;
      cut_ = false;
      cameraActivated.Invoke(next, previous);
    } else {
      blending_ = false;
    }
  } else if (cut_ && blending_) {
    blending_ = false;
    cut_ = false;
  }
  VirtualCamera* cam = live_.get();
  if (!cam) return;  // nothing live: the camera stays where it is
  Transform* t = cam->transform();
  if (!blending_) {
    Apply(t->position(), t->rotation(), cam->fieldOfView());
    return;
  }
  blendTime_ += step;
  // A blend of n frames ends on the n-th, whatever the rounding of the summed steps.
  float u = blendTime_ + 1e-4f >= blendDuration_ ? 1.0f : blendTime_ / blendDuration_;
  float w = Mathf::SmoothStep(0.0f, 1.0f, u);
  Apply(Vector3::LerpUnclamped(fromPos_, t->position(), w),
        Quaternion::Slerp(fromRot_, t->rotation(), w),
        Mathf::LerpUnclamped(fromFov_, cam->fieldOfView(), w));
  if (u >= 1.0f) blending_ = false;
}

}  // namespace ragshot::rt
