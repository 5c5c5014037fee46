#pragma once

#include <functional>
#include <string>

#include "app/Autoplay.h"
#include "runtime/app/Subsystem.h"

namespace ragshot::rt {
class Runtime;
}

namespace ragshot::app {

// Level lines for recorded and replayed runs that the bot does not play (a person in the
// window, a pointer script), in the bot's form: each level that ends prints "level <n> <name>
// <type> <won|lost> shots=<n> sim_time=<s>", the shots counted as the game fires them, the
// time from the level's scene load to its end.
class LevelWatch : public rt::Subsystem {
 public:
  static constexpr int kOrder = 900;  // after the camera brain, with the bot's
  using Printer = std::function<void(const std::string&)>;
  LevelWatch(rt::Runtime& runtime, Printer print);
  ~LevelWatch() override;
  void PostLateUpdate(float dt) override;

 private:
  rt::Runtime& runtime_;
  Printer print_;
  int sceneSubscription_ = 0;
  int shotSubscription_ = 0;
  double sceneLoadTime_ = 0;
  bool started_ = false, ended_ = false;
  LevelReport report_;
};

}  // namespace ragshot::app
