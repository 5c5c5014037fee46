#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/input/InputSource.h"

namespace ragshot::rt {

// Wraps the run's real input source (a window, the bot's script, a pointer script) and hands
// every event it applies to a sink, with the frame it came in (counted from 1), so the run can
// be played again. Events applied outside the sources' poll are not the run's input.
class RecordingInput : public InputSource {
 public:
  using Sink = std::function<void(int64_t frame, const InputEvent& event)>;
  RecordingInput(std::unique_ptr<InputSource> inner, Sink sink)
      : inner_(std::move(inner)), sink_(std::move(sink)) {}
  void Poll() override;
  bool quitRequested() const override { return inner_ && inner_->quitRequested(); }
  int64_t frame() const { return frame_; }

 private:
  std::unique_ptr<InputSource> inner_;
  Sink sink_;
  int64_t frame_ = 0;
};

}  // namespace ragshot::rt
