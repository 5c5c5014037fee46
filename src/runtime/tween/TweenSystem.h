#pragma once

#include <memory>
#include <vector>

#include "runtime/app/Subsystem.h"
#include "runtime/tween/Tween.h"

namespace ragshot::rt {

class Object;

// Owns and advances every tween. Normal tweens advance after Update and the frame's routines
// (game time, or real time when unscaled), fixed ones in every physics step. When the scene
// unloads, tweens die quietly unless linked to an object kept across loads.
class TweenSystem final : public Subsystem {
 public:
  TweenSystem() = default;
  ~TweenSystem() override;

  // The current runtime's system, installed on first use.
  static TweenSystem& Instance();
  // The current runtime's system if there is one.
  static TweenSystem* TryInstance();

  void Add(std::shared_ptr<Tween> tween);

  // Kills every tween that animates or is linked to `object` (for a GameObject, also those
  // of its Transform); returns how many.
  int KillAll(const Object* object, bool complete = false);
  int KillAll(bool complete = false);
  int PauseAll(const Object* object);
  int PlayAll(const Object* object);
  bool IsTweening(const Object* object) const;
  // Tweens alive (playing or not).
  int activeCount() const;

  void Update(float dt) override;
  void FixedStep(float dt) override;
  void OnSceneUnloading() override;

 private:
  template <class F>
  int ForEachOf(const Object* object, F&& f);
  void Run(TweenUpdate type, float scaledDt, float unscaledDt);
  void Compact();

  std::vector<std::shared_ptr<Tween>> tweens_;
  std::vector<std::shared_ptr<Tween>> added_;
  int running_ = 0;
};

}  // namespace ragshot::rt
