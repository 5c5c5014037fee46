#pragma once

namespace ragshot::main::level {

// Why the level was lost, for the lost screen to say in one line. Whoever fails the level
// records the cause first; a new level clears it.
class LevelEndReason {
 public:
  enum class Cause { None, HostageHit, EnemyEscaped, PlayerShot };

  static void Set(Cause cause) {
    if (s_cause == Cause::None) s_cause = cause;
  }
  static void Clear() { s_cause = Cause::None; }
  static Cause cause() { return s_cause; }
  // The line the lost screen shows; empty when nothing was recorded.
  static const char* Text(Cause cause) {
    switch (cause) {
      case Cause::HostageHit:
        return "Hostage hit!";
      case Cause::EnemyEscaped:
        return "He got away!";
      case Cause::PlayerShot:
        return "You were shot!";
      case Cause::None:
        break;
    }
    return "";
  }

 private:
  static inline Cause s_cause = Cause::None;
};

}  // namespace ragshot::main::level
