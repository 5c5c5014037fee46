#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/BotRandom.h"
#include "runtime/app/Subsystem.h"

namespace ragshot::rt {
class Runtime;
class ScriptedInput;
}  // namespace ragshot::rt

namespace ragshot::app {

class Bot;

// The random player of the reliability runs: presses, drags, releases and keys at random
// through the scripted input, and taps on every button it finds on screen (those it has not
// pressed yet first). Between random stretches it hands the game to the bot until a level
// ends, so that its runs reach many levels and their end screens, whose buttons it then
// presses itself. It checks that every level starts at time scale 1 with input on, and at
// the end prints one summary line and quits (1 when a check failed).
class Monkey : public rt::Subsystem {
 public:
  static constexpr int kOrder = 900;  // after the camera brain, as the bot

  struct Options {
    uint64_t seed = 0;
    int64_t frames = 100000;
  };
  using Printer = std::function<void(const std::string&)>;

  Monkey(rt::Runtime& runtime, rt::ScriptedInput* input, Options options, Printer print);
  ~Monkey() override;

  void PostLateUpdate(float dt) override;

 private:
  void CheckLevelStart();
  // Lets the bot play; false once its stretch is over.
  bool BotStep(float dt);
  bool TapSomeButton();
  void RandomGesture();
  void Finish();

  rt::Runtime& runtime_;
  rt::ScriptedInput* input_;
  Options options_;
  Printer print_;
  BotRandom random_;
  int logListener_ = 0;

  int64_t frame_ = 0;
  bool wasPlaying_ = false;
  int startCheckIn_ = -1;  // frames until the pending level-start check
  int levelStarts_ = 0;
  int failures_ = 0;
  int exceptions_ = 0;
  int taps_ = 0, gestures_ = 0, keys_ = 0;
  std::unique_ptr<Bot> bot_;
  int64_t randomUntil_ = 0;  // the bot takes over at this frame
  int64_t botSince_ = 0;
  bool finishedAtHandOver_ = false;
  int botStretches_ = 0, botWins_ = 0;
  std::set<std::string> seen_, pressed_;
};

}  // namespace ragshot::app
