#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/core/AnimationCurve.h"
#include "runtime/core/Object.h"
#include "runtime/tween/Ease.h"

namespace ragshot::rt {

enum class LoopType {
  Restart,      // every loop starts again from the start value
  Yoyo,         // odd loops play back towards the start
  Incremental,  // every loop adds the same change again
};

// Which frame hook advances a tween.
enum class TweenUpdate {
  Normal,  // every frame, after Update and the routines
  Fixed,   // every physics step
};

// One running animation of a value over time, owned by the TweenSystem. Game code holds it
// through a TweenHandle. Options set before the tween starts (after its delay) shape how it
// captures its start; ease, loops and callbacks may change at any time.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  using Callback = std::function<void()>;
  static constexpr float kDefault = std::numeric_limits<float>::quiet_NaN();

  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // ---- options
  void SetEase(Ease ease, float overshootOrAmplitude = kDefault, float period = kDefault);
  // The curve is read over its keys' time span as the tween goes from start to end.
  void SetEase(const AnimationCurve& curve);
  // loops: 1 plays once (0 counts as 1), -1 (any negative) loops for ever.
  void SetLoops(int loops, LoopType type = LoopType::Restart);
  void SetDelay(float seconds);
  // The end value is an offset from the start value.
  void SetRelative(bool relative = true);
  // The duration argument is read as a speed (units, degrees or path length per second).
  void SetSpeedBased(bool speedBased = true);
  // Auto-killed tweens (the default) die on completion; others stay at the end and can be
  // Restart()ed, Rewind()ed or played backwards and forwards again.
  void SetAutoKill(bool autoKill);
  // Unscaled tweens ignore the time scale.
  void SetUpdate(bool unscaled);
  void SetUpdate(TweenUpdate type, bool unscaled = false);
  // The tween dies quietly when `object` is destroyed (on top of its target's own link).
  void SetLink(const Object* object);

  void OnStart(Callback f) { onStart_ = std::move(f); }
  void OnUpdate(Callback f) { onUpdate_ = std::move(f); }
  void OnStepComplete(Callback f) { onStepComplete_ = std::move(f); }
  void OnComplete(Callback f) { onComplete_ = std::move(f); }
  void OnKill(Callback f) { onKill_ = std::move(f); }

  // ---- control
  // With complete = true the tween first jumps to its end and calls OnComplete.
  void Kill(bool complete = false);
  void Pause() { playing_ = false; }
  void Play();
  void PlayForward();
  void PlayBackwards();
  void TogglePause() { playing_ ? Pause() : Play(); }
  // Back to the start values, paused; Restart plays again from there.
  void Rewind(bool includeDelay = true);
  void Restart(bool includeDelay = true);
  // Jumps to the end (of the last loop) and calls OnComplete; does nothing on endless loops.
  void Complete();
  // Jumps to `time` seconds (loops included) without calling back.
  void Goto(float time, bool andPlay = false);

  // ---- state
  bool IsActive() const { return active_; }
  bool IsPlaying() const { return active_ && playing_; }
  bool IsComplete() const { return complete_; }
  bool IsBackwards() const { return backwards_; }
  bool IsStarted() const { return started_; }
  // Seconds played, of all loops or within the current one.
  float elapsed(bool includeLoops = true) const;
  // One loop's length, or all loops' (infinity when endless). Speed-based tweens know their
  // length once started.
  float duration(bool includeLoops = true) const;
  float ElapsedPercentage(bool includeLoops = true) const;
  int loops() const { return loops_; }
  int completedLoops() const { return completedLoops_; }
  float delay() const { return delay_; }
  bool isRelative() const { return relative_; }
  bool isSpeedBased() const { return speedBased_; }
  bool autoKill() const { return autoKill_; }
  bool isUnscaled() const { return unscaled_; }
  TweenUpdate updateType() const { return updateType_; }
  // The object the tween animates (null for plain value tweens).
  const Object* target() const { return targetObject_; }
  bool IsLinkedTo(const Object* object) const;
  // Objects whose death ends the tween.
  std::vector<const Object*> linkedObjects() const;

  // ---- system side
  // Advances by dt seconds (already scaled or not, as the tween asked).
  void Advance(float dt);
  // Dies without any callback (its target went away, its scene unloads).
  void KillQuietly();
  bool LinksAlive() const;

 protected:
  explicit Tween(float duration);
  // Links the tween to the object it animates.
  void SetTarget(const Object* target);
  // Captures the start values; false when that is impossible (the tween then dies quietly).
  virtual bool Startup() = 0;
  // Size of the change, for speed-based tweens.
  virtual float changeMagnitude() const { return 0; }
  // Applies progress `eased` (0 = start, 1 = end, beyond for overshooting eases) of loop
  // `increments` (the count of whole changes already added by incremental loops).
  virtual void Apply(float eased, int increments) = 0;
  // Drops what the tween holds on to (targets, getters and setters) once it is dead.
  virtual void Release() {}

 private:
  bool EnsureStarted();
  void DoGoto(double position, bool events);
  void ApplyAt(int loopIndex, double timeInLoop);
  float EvaluateEase(float t) const;
  double totalDuration() const;
  void Fire(const Callback& f);
  void Die(bool callOnKill);

  double duration_;
  double position_ = 0;  // seconds played, loops included
  double delayElapsed_ = 0;
  float delay_ = 0;
  int loops_ = 1;
  int completedLoops_ = 0;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::OutQuad;
  float overshoot_ = kDefault;
  float period_ = kDefault;
  std::optional<AnimationCurve> easeCurve_;
  bool relative_ = false;
  bool speedBased_ = false;
  bool autoKill_ = true;
  bool unscaled_ = false;
  TweenUpdate updateType_ = TweenUpdate::Normal;
  bool active_ = true;
  bool playing_ = true;
  bool started_ = false;
  bool complete_ = false;
  bool backwards_ = false;
  const Object* targetObject_ = nullptr;
  std::shared_ptr<LifeToken> targetToken_;
  const Object* linkObject_ = nullptr;
  std::shared_ptr<LifeToken> linkToken_;
  Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;

  friend class TweenSystem;
};

}  // namespace ragshot::rt
