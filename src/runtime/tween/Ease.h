#pragma once

namespace ragshot::rt {

// Easing curves: each maps the tween's progress 0..1 to how far the value has gone.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  // The value flashes between start and end `overshoot` times (a whole number, default 1; an
  // even count ends on the start value). `period` in -1..1 damps the flashes: towards the end
  // value as it goes (> 0), or towards the start value (< 0); 0 keeps every flash full.
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
};

class Eases {
 public:
  // Parameters left as NaN take each curve's own default: Back overshoot 1.70158, Elastic
  // amplitude 1 and period 0.3 (0.45 for InOut), Flash one flash and no damping.
  static float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period);
  static float Evaluate(Ease ease, float t);
};

}  // namespace ragshot::rt
