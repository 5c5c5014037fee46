#pragma once

#include <emscripten/html5.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/drivers/web/WebWindow.h"
#include "runtime/input/InputSource.h"

namespace ragshot::rt {

// The page's touch, mouse and key events as the engine's input: the first finger down (or mouse
// button 0) is the primary pointer, further fingers are ignored until it lifts; positions are
// drawable pixels from the bottom-left; keys by the desktop's lower-case key names. Events
// arrive between frames and are applied at the next Poll, in order; the developer window gets
// them first, as on the desktop.
class WebInput : public InputSource {
 public:
  explicit WebInput(std::shared_ptr<WebWindowState> state);
  ~WebInput() override;
  void Poll() override;
  bool quitRequested() const override { return false; }

 private:
  struct Event {
    enum class Kind { Down, Move, Up, KeyDown, KeyUp, Text };
    Kind kind;
    float x = 0, y = 0;  // CSS pixels from the canvas's top-left
    std::string key;
  };
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self);
  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* self);
  void Push(Event::Kind kind, float x, float y) { queue_.push_back({kind, x, y, {}}); }
  void Apply(const Event& e);

  std::shared_ptr<WebWindowState> state_;
  std::vector<Event> queue_;
  long finger_ = -1;  // the primary finger's identifier, -1 when none is down
  bool mouseDown_ = false;
  bool pointerDown_ = false;  // the game's pointer, whichever started it
  float lastX_ = 0, lastY_ = 0;
  bool releaseImGui_ = false;
};

}  // namespace ragshot::rt
