#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/input/InputSource.h"

namespace ragshot::rt {

// Plays recorded input events back at their frames (counted from 1). A window's own source,
// when there is one, is still polled for its quit request and the developer window, its events
// shut out. A scripted source that drove the recorded run (the bot, the monkey) goes on beside
// it as a shadow: its steps are dropped unplayed, one a frame, as they were played then, so
// what drives it sees the same frames and tells the same story.
class PlaybackInput : public InputSource {
 public:
  struct Step {
    int64_t frame = 0;
    InputEvent event;
  };
  explicit PlaybackInput(std::vector<Step> steps) : steps_(std::move(steps)) {}
  void SetWindowSource(std::unique_ptr<InputSource> window) { window_ = std::move(window); }
  ScriptedInput& shadow() { return shadow_; }
  void Poll() override;
  bool quitRequested() const override { return window_ && window_->quitRequested(); }
  int64_t frame() const { return frame_; }

 private:
  std::vector<Step> steps_;
  size_t next_ = 0;
  int64_t frame_ = 0;
  std::unique_ptr<InputSource> window_;
  ScriptedInput shadow_;
};

}  // namespace ragshot::rt
