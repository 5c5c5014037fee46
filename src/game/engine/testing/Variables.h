#pragma once

#include <functional>
#include <string>

namespace ragshot::engine::testing {

// The game's developer-console variables. The console edits plain ints and bools, so each
// variable has a shadow value here; its subscribers copy a change into the saved fields.
class Variables {
 public:
  static constexpr const char* IDLevel = "Id Level";
  static constexpr const char* IDEnvironment = "Id Environment";
  static constexpr const char* LevelRepeatitive = "Level Repetitive";
  static constexpr const char* Keys = "Keys";
  static constexpr const char* Coins = "Coins";
  static constexpr const char* Skin = "Select Skin";
  static constexpr const char* Pose = "Unlock Pose";

  // Puts every variable on the console with its default value, once (again after a reset).
  static void Ensure();

  // A change handler on one variable, dropped when the owner goes. Handlers capture their
  // owner, so a copied or moved owner starts unsubscribed rather than sharing a stale one.
  class Subscription {
   public:
    Subscription() = default;
    Subscription(const Subscription&) {}
    Subscription& operator=(const Subscription& other);
    ~Subscription() { Reset(); }
    // Replaces any earlier handler.
    void Subscribe(const std::string& name, std::function<void()> handler);
    void Reset();
    bool active() const { return _id >= 0; }

   private:
    int _id = -1;
  };
};

}  // namespace ragshot::engine::testing
