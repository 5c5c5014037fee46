/*
 * Runs the life of a tween: delay, start, looping, completion and death. Advance uses up the
 * delay, lets EnsureStarted capture the start values once, then passes a new position to DoGoto.
 * DoGoto splits that position into a loop and a time within it, has ApplyAt ease it and hand it to
 * the subclass, and fires the callbacks. Complete, Goto and Kill take the same route, so
 * position_, completedLoops_ and complete_ stay in step. Callbacks may kill the tween, which is
 * why active_ is tested again after they run.
 */
#include "runtime/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "runtime/app/Runtime.h"

namespace ragshot::rt {

namespace {
// Float steps such as 0.02f sum a hair short of the whole; a microsecond is close enough.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// Zero, negative, infinite and NaN durations all become 0, which DoGoto treats as an immediate
// jump.
Tween::Tween(float duration) : duration_(std::isfinite(duration) && duration > 0 ? duration : 0) {}

// ---- options --------------------------------------------------------------------------------

void Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  ease_ = ease;
  overshoot_ = overshootOrAmplitude;
  period_ = period;
  easeCurve_.reset();
}

void Tween::SetEase(const AnimationCurve& curve) { easeCurve_ = curve; }

void Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
  loopType_ = type;
}

void Tween::SetDelay(float seconds) {
  delay_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

// Ignored after the start, because Startup has already used the flag to work out the end value.
void Tween::SetRelative(bool relative) {
  if (!started_) relative_ = relative;
}

// Ignored after the start, when duration_ has already been turned from a speed into seconds.
void Tween::SetSpeedBased(bool speedBased) {
  if (!started_) speedBased_ = speedBased;
}

void Tween::SetAutoKill(bool autoKill) { autoKill_ = autoKill; }

void Tween::SetUpdate(bool unscaled) { unscaled_ = unscaled; }

void Tween::SetUpdate(TweenUpdate type, bool unscaled) {
  updateType_ = type;
  unscaled_ = unscaled;
}

void Tween::SetLink(const Object* object) {
  linkObject_ = object;
  // The shared token outlives the object, so LinksAlive can ask it without touching a pointer that
  // may dangle.
  linkToken_ = object ? object->lifeToken() : nullptr;
}

void Tween::SetTarget(const Object* target) {
  targetObject_ = target;
  targetToken_ = target ? target->lifeToken() : nullptr;
}

// ---- state ----------------------------------------------------------------------------------

bool Tween::LinksAlive() const {
  return (!targetToken_ || targetToken_->alive) && (!linkToken_ || linkToken_->alive);
}

bool Tween::IsLinkedTo(const Object* object) const {
  return object && (object == targetObject_ || object == linkObject_);
}

std::vector<const Object*> Tween::linkedObjects() const {
  std::vector<const Object*> out;
  if (targetObject_) out.push_back(targetObject_);
  if (linkObject_) out.push_back(linkObject_);
  return out;
}

double Tween::totalDuration() const {
  return loops_ < 0 ? std::numeric_limits<double>::infinity() : duration_ * loops_;
}

float Tween::elapsed(bool includeLoops) const {
  if (includeLoops || duration_ <= 0) return static_cast<float>(position_);
  // When complete, completedLoops_ equals loops_, so the subtraction below would give 0 instead of
  // a full loop.
  if (complete_) return static_cast<float>(duration_);
  return static_cast<float>(position_ - completedLoops_ * duration_);
}

float Tween::duration(bool includeLoops) const {
  return static_cast<float>(includeLoops ? totalDuration() : duration_);
}

float Tween::ElapsedPercentage(bool includeLoops) const {
  double d = includeLoops ? totalDuration() : duration_;
  if (complete_) return 1;
  if (!(d > 0) || std::isinf(d)) return 0;
  return static_cast<float>(elapsed(includeLoops) / d);
}

// ---- stepping -------------------------------------------------------------------------------

void Tween::Fire(const Callback& f) {
  if (!f) return;
  Callback copy = f;  // the callback may replace itself or kill the tween
  Runtime::Guard(nullptr, "tween callback", copy);
}

bool Tween::EnsureStarted() {
  if (started_) return active_;
  // Set before Startup and OnStart run, so a callback that calls Complete() or Goto() does not
  // start the tween twice.
  started_ = true;
  if (!LinksAlive() || !Startup()) {
    KillQuietly();
    return false;
  }
  if (speedBased_) {
    float change = changeMagnitude();
    // A change of 10 at speed 5 lasts 2 seconds. This has to follow Startup, which captures the
    // values the change is measured from.
    duration_ = duration_ > 0 ? change / duration_ : 0;
  }
  Fire(onStart_);
  return active_;
}

void Tween::Advance(float dt) {
  if (!active_) return;
  if (!LinksAlive()) {
    KillQuietly();
    return;
  }
  // The negated comparison also turns away a NaN dt.
  if (!playing_ || !(dt >= 0)) return;
  double d = dt;
  if (!backwards_ && delayElapsed_ < delay_) {
    delayElapsed_ += d;
    if (delayElapsed_ < delay_ - kTimeEpsilon) return;
    if (delayElapsed_ < delay_) delayElapsed_ = delay_;
    // Time left over from the delay goes into play: with a delay of 0.5, 0.48 already waited and a
    // dt of 0.05, the tween moves on by 0.03.
    d = delayElapsed_ - delay_;
    delayElapsed_ = delay_;
  }
  if (!EnsureStarted()) return;
  DoGoto(backwards_ ? position_ - d : position_ + d, true);
}

float Tween::EvaluateEase(float t) const {
  if (easeCurve_) {
    float a = easeCurve_->startTime(), b = easeCurve_->endTime();
    // Maps progress onto the keys' span: for keys from 0 to 2, t 0.25 reads the curve at 0.5.
    return easeCurve_->Evaluate(a + (b - a) * t);
  }
  return Eases::Evaluate(ease_, t, overshoot_, period_);
}

void Tween::ApplyAt(int loopIndex, double timeInLoop) {
  float p = duration_ > 0 ? static_cast<float>(timeInLoop / duration_) : 1.0f;
  if (timeInLoop >= duration_) p = 1;
  // Mirrors progress before easing, so odd loops retrace the same curve: a quarter of the way in,
  // p is 0.75.
  if (loopType_ == LoopType::Yoyo && loopIndex % 2 == 1) p = 1 - p;
  Apply(EvaluateEase(p), loopType_ == LoopType::Incremental ? loopIndex : 0);
}

void Tween::DoGoto(double position, bool events) {
  if (!active_) return;
  double total = totalDuration();
  bool reachedEnd = false;
  bool reachedStart = false;
  int newCompleted;
  int loopIndex;
  double inLoop;
  if (duration_ <= 0) {
    // Nothing to play: straight to the end value (an endless loop of nothing ends too).
    position_ = 0;
    int lastLoop = loops_ < 0 ? 0 : loops_ - 1;
    if (backwards_) {
      reachedStart = true;
      newCompleted = 0;
      loopIndex = 0;
      inLoop = 0;
    } else {
      reachedEnd = true;
      newCompleted = lastLoop + 1;
      loopIndex = lastLoop;
      inLoop = 1;
    }
  } else {
    if (position <= 0) {
      position = 0;
      // Only a backwards tween stops at 0; a forward one standing there must go on playing.
      reachedStart = backwards_;
    }
    if (position >= total - kTimeEpsilon) {
      position = total;
      reachedEnd = true;
    }
    if (reachedEnd) {
      // The end belongs to the last loop at full time. With 3 loops of 2 seconds, position 6 is
      // loop index 2 at 2 seconds, not loop 3 at 0, which would show the start value.
      newCompleted = loops_;
      loopIndex = loops_ - 1;
      inLoop = duration_;
    } else {
      double whole = std::floor((position + kTimeEpsilon) / duration_);
      // Capped because converting a double beyond int's range is undefined.
      newCompleted = whole > 1e9 ? 1000000000 : static_cast<int>(whole);
      loopIndex = newCompleted;
      // The epsilon can round up to a loop not quite reached, which would make the time slightly
      // negative.
      inLoop = std::max(0.0, position - newCompleted * duration_);
    }
    position_ = position;
  }
  int previous = completedLoops_;
  completedLoops_ = newCompleted;
  ApplyAt(loopIndex, inLoop);
  if (events) {
    Fire(onUpdate_);
    // One long step can finish several loops, and each gets its callback. Playing backwards lowers
    // the count, so none fire.
    for (int i = previous; i < newCompleted && active_; ++i) Fire(onStepComplete_);
  }
  if (!active_) return;
  if (reachedEnd) {
    // A callback above may have called Complete() already; OnComplete must not fire again.
    if (complete_) return;
    complete_ = true;
    playing_ = false;
    if (events) Fire(onComplete_);
    if (autoKill_ && active_) Kill(false);
  } else if (reachedStart) {
    playing_ = false;
  }
}

// ---- control --------------------------------------------------------------------------------

void Tween::Kill(bool complete) {
  if (!active_) return;
  if (complete && !complete_ && EnsureStarted()) {
    backwards_ = false;
    if (loops_ < 0) {
      // An endless tween completes at the end of its current loop.
      loops_ = completedLoops_ + 1;
    }
    bool keep = autoKill_;
    autoKill_ = false;  // finish here, die below with OnKill
    DoGoto(totalDuration(), true);
    autoKill_ = keep;
  }
  Die(true);
}

void Tween::KillQuietly() { Die(false); }

void Tween::Die(bool callOnKill) {
  if (!active_) return;
  // Cleared before OnKill fires, so a Kill() from inside that callback returns at once.
  active_ = false;
  playing_ = false;
  if (callOnKill) Fire(onKill_);
  // Frees whatever the callbacks captured, which could otherwise keep objects alive as long as a
  // handle holds the dead tween.
  onStart_ = onUpdate_ = onStepComplete_ = onComplete_ = onKill_ = nullptr;
  Release();
}

void Tween::Play() {
  if (active_ && !complete_) playing_ = true;
  if (active_ && complete_ && backwards_) playing_ = true;
}

void Tween::PlayForward() {
  if (!active_) return;
  backwards_ = false;
  if (!complete_) playing_ = true;
}

void Tween::PlayBackwards() {
  if (!active_ || !started_) return;
  backwards_ = true;
  if (position_ > 0) {
    complete_ = false;
    playing_ = true;
  }
}

void Tween::Rewind(bool includeDelay) {
  if (!active_) return;
  playing_ = false;
  backwards_ = false;
  complete_ = false;
  if (includeDelay) delayElapsed_ = 0;
  // Before the start no values have been captured, so there is nothing to put back.
  if (started_) {
    position_ = 0;
    completedLoops_ = 0;
    ApplyAt(0, 0);
  }
}

void Tween::Restart(bool includeDelay) {
  if (!active_) return;
  Rewind(includeDelay);
  playing_ = true;
}

void Tween::Complete() {
  if (!active_ || complete_ || loops_ < 0) return;
  if (!EnsureStarted()) return;
  // With a zero duration, DoGoto picks the start or the end by this flag.
  backwards_ = false;
  DoGoto(totalDuration(), true);
}

void Tween::Goto(float time, bool andPlay) {
  if (!active_) return;
  // A jump skips whatever is left of the delay.
  delayElapsed_ = delay_;
  if (!EnsureStarted()) return;
  complete_ = false;
  DoGoto(std::isfinite(time) ? time : 0, false);
  if (active_ && !complete_) playing_ = andPlay;
}

}  // namespace ragshot::rt
