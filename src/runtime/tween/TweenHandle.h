#pragma once

#include <functional>
#include <memory>

#include "runtime/tween/Tween.h"

namespace ragshot::rt {

class GameObject;

// A caller's hold on a tween. Safe to keep and use after the tween has died or when it holds
// nothing: controls then do nothing and queries read "not active". Options chain, with `.`
// or `->`:  Tweens::Move(t, end, 2)->SetEase(Ease::InOutFlash)->SetLoops(-1)->OnComplete(f);
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<Tween> tween) : tween_(std::move(tween)) {}

  TweenHandle* operator->() { return this; }
  const TweenHandle* operator->() const { return this; }
  // The tween itself (null for an empty handle); alive or not.
  Tween* get() const { return tween_.get(); }
  // Holds a tween that is still alive.
  explicit operator bool() const { return IsActive(); }
  void reset() { tween_.reset(); }

  // ---- options (see Tween)
  TweenHandle SetEase(Ease ease, float overshootOrAmplitude = Tween::kDefault,
                      float period = Tween::kDefault);
  TweenHandle SetEase(const AnimationCurve& curve);
  TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart);
  TweenHandle SetDelay(float seconds);
  TweenHandle SetRelative(bool relative = true);
  TweenHandle SetSpeedBased(bool speedBased = true);
  TweenHandle SetAutoKill(bool autoKill);
  TweenHandle SetUpdate(bool unscaled);
  TweenHandle SetUpdate(TweenUpdate type, bool unscaled = false);
  TweenHandle SetLink(const Object* object);
  TweenHandle OnStart(Tween::Callback f);
  TweenHandle OnUpdate(Tween::Callback f);
  TweenHandle OnStepComplete(Tween::Callback f);
  TweenHandle OnComplete(Tween::Callback f);
  TweenHandle OnKill(Tween::Callback f);
  // Rotate tweens: override the mode's route (see RotateTween).
  TweenHandle SetShortestRoute(bool shortest);
  // Path tweens: come back to the start; look ahead along the path (0 = off).
  TweenHandle SetClosed(bool closed = true);
  TweenHandle SetLookAt(float lookAhead);

  // ---- control
  void Kill(bool complete = false);
  void Pause();
  void Play();
  void PlayForward();
  void PlayBackwards();
  void TogglePause();
  void Rewind(bool includeDelay = true);
  void Restart(bool includeDelay = true);
  void Complete();
  void Goto(float time, bool andPlay = false);

  // ---- state
  bool IsActive() const { return tween_ && tween_->IsActive(); }
  bool IsPlaying() const { return tween_ && tween_->IsPlaying(); }
  bool IsComplete() const { return tween_ && tween_->IsComplete(); }
  float elapsed(bool includeLoops = true) const {
    return tween_ ? tween_->elapsed(includeLoops) : 0;
  }
  float duration(bool includeLoops = true) const {
    return tween_ ? tween_->duration(includeLoops) : 0;
  }
  float ElapsedPercentage(bool includeLoops = true) const {
    return tween_ ? tween_->ElapsedPercentage(includeLoops) : 0;
  }
  int completedLoops() const { return tween_ ? tween_->completedLoops() : 0; }
  // Path tweens: the path's length once started (0 otherwise).
  float PathLength() const;

  friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
    return a.tween_ == b.tween_;
  }

 private:
  template <class F>
  TweenHandle With(F&& f) {
    if (tween_) f(*tween_);
    return *this;
  }
  std::shared_ptr<Tween> tween_;
};

}  // namespace ragshot::rt
