/*
 * Turns SDL events into calls on the engine's Input. A poll first applies changed display
 * settings, then drains the SDL queue; ImGui sees each event before the switch does, so it can
 * claim presses meant for the developer window. The flags mouseDown_ and fingerDown_ carry a press
 * across polls. The state shared with SdlWindow tells when the window is gone.
 */
#include "runtime/drivers/SdlInput.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "runtime/drivers/ImGuiLayer.h"
#include "runtime/time/Time.h"

namespace ragshot::rt {

namespace {
// SDL's "Left Shift" becomes "left shift". The unsigned char parameter matters because tolower is
// undefined for negative values, which bytes of non-ASCII key names could give.
std::string KeyName(SDL_Keycode k) {
  std::string s = SDL_GetKeyName(k);
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
}  // namespace

// Scales window units to drawable pixels and flips y. With an 800x600 window drawn at 1600x1200,
// (100, 50) gives (200, 1200 - 100) = (200, 1100).
Vector2 SdlInput::ToPixels(float x, float y) const {
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(state_->window, &ww, &wh);
  SDL_GL_GetDrawableSize(state_->window, &dw, &dh);
  float sx = ww > 0 ? float(dw) / ww : 1, sy = wh > 0 ? float(dh) / wh : 1;
  // SDL counts from the top; the engine from the bottom.
  return {x * sx, dh - y * sy};
}

void SdlInput::ApplySettings() {
  int vsync = Time::vSyncCount() > 0 ? 1 : 0;
  // The applied values live in the shared state and start at numbers no setting yields, so the
  // first poll applies both.
  if (vsync != state_->appliedVSync) {
    state_->appliedVSync = vsync;
    // Fails harmlessly where the display cannot wait (virtual framebuffers).
    state_->vSyncActive = SDL_GL_SetSwapInterval(vsync) == 0 && vsync > 0;
  }
  int never = Time::screenNeverSleeps() ? 1 : 0;
  if (never != state_->appliedNeverSleep) {
    state_->appliedNeverSleep = never;
    if (never)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }
}

void SdlInput::Poll() {
  if (!state_->window) return;
  ApplySettings();
  ImGuiLayer* imgui = state_->imgui;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (imgui) imgui->ProcessEvent(e);
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          int w = 0, h = 0;
          SDL_GL_GetDrawableSize(state_->window, &w, &h);
          Input::SetScreenSize(w, h);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (imgui && imgui->wantsMouse()) break;  // on the developer window
        mouseDown_ = true;
        Input::PointerDown(ToPixels(float(e.button.x), float(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
        Input::PointerMove(ToPixels(float(e.motion.x), float(e.motion.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        // A press claimed by the developer window never set mouseDown_, so its release is dropped
        // as well.
        if (!mouseDown_) break;
        mouseDown_ = false;
        Input::PointerUp(ToPixels(float(e.button.x), float(e.button.y)));
        break;
      case SDL_FINGERDOWN:
        if (fingerDown_ || mouseDown_) break;
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        {
          int ww = 1, wh = 1;
          SDL_GetWindowSize(state_->window, &ww, &wh);
          // Finger positions come as fractions of the window: 0.5 across 800 units is 400, which
          // ToPixels then scales.
          Input::PointerDown(ToPixels(e.tfinger.x * ww, e.tfinger.y * wh));
        }
        break;
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
        {
          int ww = 1, wh = 1;
          SDL_GetWindowSize(state_->window, &ww, &wh);
          Vector2 p = ToPixels(e.tfinger.x * ww, e.tfinger.y * wh);
          if (e.type == SDL_FINGERUP) {
            fingerDown_ = false;
            Input::PointerUp(p);
          } else {
            Input::PointerMove(p);
          }
        }
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (imgui && imgui->wantsKeyboard()) break;  // typing into the developer window
        Input::KeyDown(KeyName(e.key.keysym.sym));
        break;
      case SDL_KEYUP:
        // Not held back by ImGui, so a key pressed before the developer window took the keyboard
        // still gets released.
        Input::KeyUp(KeyName(e.key.keysym.sym));
        break;
      default:
        break;
    }
  }
}

}  // namespace ragshot::rt
