#pragma once

#include <string>
#include <vector>

#include "runtime/core/Event.h"
#include "runtime/core/Object.h"
#include "runtime/core/Quaternion.h"
#include "runtime/core/Vector3.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {

class VirtualCamera;

// Sits on the rendering camera's object and moves it to the live virtual camera: the active
// one of highest priority (ties: the most recently activated). A change of live camera blends
// from the pose the brain had at that moment, with an ease-in-out, or cuts.
class CameraBrain : public Clonable<CameraBrain> {
 public:
  CameraBrain() = default;
  CameraBrain(const CameraBrain& o)
      : Clonable<CameraBrain>(o),
        defaultBlend_(o.defaultBlend_),
        blends_(o.blends_),
        ignoreTimeScale_(o.ignoreTimeScale_) {}

  // Seconds; 0 cuts.
  float defaultBlend() const { return defaultBlend_; }
  void SetDefaultBlend(float seconds) { defaultBlend_ = seconds < 0 ? 0 : seconds; }
  // Blend time from the camera named `from` to the one named `to` (GameObject names); an
  // empty name matches any camera. The most specific match wins, then the latest set.
  void SetBlend(const std::string& from, const std::string& to, float seconds);
  void ClearBlends() { blends_.clear(); }
  float BlendTime(const VirtualCamera* from, const VirtualCamera* to) const;
  // Blends run in game time unless this is set.
  bool ignoreTimeScale() const { return ignoreTimeScale_; }
  void SetIgnoreTimeScale(bool v) { ignoreTimeScale_ = v; }

  // The next change of live camera cuts; a blend under way ends at once.
  void SetCut() { cut_ = true; }

  // Jolts the camera by up to `amplitude` world units, fading out over `seconds` of real time.
  // A stronger shake replaces a weaker one. Blends start from the unshaken pose.
  void Shake(float amplitude, float seconds);
  bool shaking() const { return shakeLeft_ > 0; }

  VirtualCamera* ActiveVirtualCamera() const { return live_.get(); }
  bool IsBlending() const { return blending_; }
  // 0..1 progress of the blend under way (1 when none).
  float blendProgress() const;

  // (incoming, outgoing) when a new camera goes live; outgoing may be null.
  Event<VirtualCamera*, VirtualCamera*> cameraActivated;

  // Picks the live camera and moves the transform (and the Camera's field of view).
  void ManualUpdate(float dt, float unscaledDt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Blend {
    std::string from, to;
    float seconds;
  };
  void Apply(const Vector3& p, const Quaternion& q, float fov);
  float currentFov() const;

  float defaultBlend_ = 0.5f;
  std::vector<Blend> blends_;
  bool ignoreTimeScale_ = false;
  bool cut_ = false;

  Ref<VirtualCamera> live_;
  bool hadLive_ = false;
  bool blending_ = false;
  float blendTime_ = 0, blendDuration_ = 0;
  Vector3 fromPos_;
  Quaternion fromRot_;
  float fromFov_ = 60;

  Vector3 shakeOffset_;  // what the last pose applied added for the shake
  float shakeAmplitude_ = 0, shakeLeft_ = 0, shakeTotal_ = 0, shakeClock_ = 0;
};

}  // namespace ragshot::rt
