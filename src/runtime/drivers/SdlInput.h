#pragma once

#include <SDL.h>

#include <memory>

#include "runtime/drivers/SdlWindow.h"
#include "runtime/input/InputSource.h"

namespace ragshot::rt {

// The window's events as the engine's input: mouse button 0 and the first finger are the
// primary pointer (pixels, origin bottom-left), keys by lower-case SDL key name; also applies
// the frame-rate, vertical sync and screen-sleep settings.
class SdlInput : public InputSource {
 public:
  explicit SdlInput(std::shared_ptr<SdlWindowState> state) : state_(std::move(state)) {}
  void Poll() override;
  bool quitRequested() const override { return quit_; }

 private:
  Vector2 ToPixels(float windowX, float windowY) const;
  void ApplySettings();

  std::shared_ptr<SdlWindowState> state_;
  bool quit_ = false;
  SDL_FingerID finger_ = 0;
  bool fingerDown_ = false;
  bool mouseDown_ = false;
};

}  // namespace ragshot::rt
