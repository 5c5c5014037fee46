/*
 * Forwards a caller's options and controls to the tween it shares. Each option passes a lambda to
 * With, which runs it at once if there is a tween and returns a copy of the handle, so chained
 * calls all reach the same tween. Controls only check for an empty handle; whether the tween is
 * still alive is for Tween itself to check. Options that belong to one kind of tween find it with
 * a dynamic_cast.
 */
#include "runtime/tween/TweenHandle.h"

#include "runtime/core/Log.h"
#include "runtime/tween/PathTween.h"
#include "runtime/tween/TransformTweens.h"

namespace ragshot::rt {

TweenHandle TweenHandle::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  return With([&](Tween& t) { t.SetEase(ease, overshootOrAmplitude, period); });
}
TweenHandle TweenHandle::SetEase(const AnimationCurve& curve) {
  return With([&](Tween& t) { t.SetEase(curve); });
}
TweenHandle TweenHandle::SetLoops(int loops, LoopType type) {
  return With([&](Tween& t) { t.SetLoops(loops, type); });
}
TweenHandle TweenHandle::SetDelay(float seconds) {
  return With([&](Tween& t) { t.SetDelay(seconds); });
}
TweenHandle TweenHandle::SetRelative(bool relative) {
  return With([&](Tween& t) { t.SetRelative(relative); });
}
TweenHandle TweenHandle::SetSpeedBased(bool speedBased) {
  return With([&](Tween& t) { t.SetSpeedBased(speedBased); });
}
TweenHandle TweenHandle::SetAutoKill(bool autoKill) {
  return With([&](Tween& t) { t.SetAutoKill(autoKill); });
}
TweenHandle TweenHandle::SetUpdate(bool unscaled) {
  return With([&](Tween& t) { t.SetUpdate(unscaled); });
}
TweenHandle TweenHandle::SetUpdate(TweenUpdate type, bool unscaled) {
  return With([&](Tween& t) { t.SetUpdate(type, unscaled); });
}
TweenHandle TweenHandle::SetLink(const Object* object) {
  return With([&](Tween& t) { t.SetLink(object); });
}
TweenHandle TweenHandle::OnStart(Tween::Callback f) {
  // The lambda runs before this method returns, so capturing f by reference and moving from it is
  // sound. On an empty handle the callback is simply dropped.
  return With([&](Tween& t) { t.OnStart(std::move(f)); });
}
TweenHandle TweenHandle::OnUpdate(Tween::Callback f) {
  return With([&](Tween& t) { t.OnUpdate(std::move(f)); });
}
TweenHandle TweenHandle::OnStepComplete(Tween::Callback f) {
  return With([&](Tween& t) { t.OnStepComplete(std::move(f)); });
}
TweenHandle TweenHandle::OnComplete(Tween::Callback f) {
  return With([&](Tween& t) { t.OnComplete(std::move(f)); });
}
TweenHandle TweenHandle::OnKill(Tween::Callback f) {
  return With([&](Tween& t) { t.OnKill(std::move(f)); });
}

// RotateTween reads this choice in Startup, so it has to be set before the tween starts. A tween
// of another kind logs an error and stays unchanged, and the chain goes on.
TweenHandle TweenHandle::SetShortestRoute(bool shortest) {
  return With([&](Tween& t) {
    if (auto* r = dynamic_cast<RotateTween*>(&t))
      r->SetShortestRoute(shortest);
    else
      Log::Error("Tween: SetShortestRoute applies to rotate tweens only");
  });
}

// Takes effect only before the start, when PathTween builds its path with the flag.
TweenHandle TweenHandle::SetClosed(bool closed) {
  return With([&](Tween& t) {
    if (auto* p = dynamic_cast<PathTween*>(&t))
      p->SetClosed(closed);
    else
      Log::Error("Tween: SetClosed applies to path tweens only");
  });
}

// Unlike SetClosed this also works while the tween runs, since PathTween reads the value on every
// Apply. Negative values are stored as 0.
TweenHandle TweenHandle::SetLookAt(float lookAhead) {
  return With([&](Tween& t) {
    if (auto* p = dynamic_cast<PathTween*>(&t))
      p->SetLookAt(lookAhead);
    else
      Log::Error("Tween: SetLookAt applies to path tweens only");
  });
}

// The handle keeps its tween after the kill, so state such as completedLoops() can still be read.
void TweenHandle::Kill(bool complete) {
  if (tween_) tween_->Kill(complete);
}
void TweenHandle::Pause() {
  if (tween_) tween_->Pause();
}
void TweenHandle::Play() {
  if (tween_) tween_->Play();
}
void TweenHandle::PlayForward() {
  if (tween_) tween_->PlayForward();
}
void TweenHandle::PlayBackwards() {
  if (tween_) tween_->PlayBackwards();
}
void TweenHandle::TogglePause() {
  if (tween_) tween_->TogglePause();
}
void TweenHandle::Rewind(bool includeDelay) {
  if (tween_) tween_->Rewind(includeDelay);
}
void TweenHandle::Restart(bool includeDelay) {
  if (tween_) tween_->Restart(includeDelay);
}
void TweenHandle::Complete() {
  if (tween_) tween_->Complete();
}
void TweenHandle::Goto(float time, bool andPlay) {
  if (tween_) tween_->Goto(time, andPlay);
}

float TweenHandle::PathLength() const {
  // The cast gives null both for an empty handle and for a tween of another kind, so one test
  // covers both.
  auto* p = dynamic_cast<const PathTween*>(tween_.get());
  return p && p->IsStarted() ? p->path().length() : 0;
}

}  // namespace ragshot::rt
