/*
 * Turns the page's events into engine input in two stages. The static callbacks filter touch,
 * mouse and key events and append them to a queue, without touching the engine's state. Poll then
 * takes the whole queue and Apply replays it in order, scaling positions to drawable pixels and
 * sharing each event between ImGui and Input. The callbacks keep finger and mouse presses from
 * overlapping, while Apply keeps its own record of whether the game was given the press, so that
 * releases match presses.
 */
#include "runtime/drivers/web/WebInput.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>

#include "runtime/drivers/ImGuiLayer.h"
#include "runtime/input/Input.h"

namespace ragshot::rt {

namespace {
constexpr const char* kCanvas = "#canvas";

// The browser's key names as the desktop's (lower-case SDL names).
std::string KeyName(const char* key) {
  // Names outside the table are just lower-cased, so "A" becomes "a" and "F1" becomes "f1". The
  // browser calls both Shift keys "Shift", so the right one also arrives as "left shift"; Control
  // and Alt behave alike.
  std::string k = key;
  static const std::pair<const char*, const char*> kNames[] = {
      {" ", "space"},          {"Enter", "return"},
      {"Escape", "escape"},    {"Backspace", "backspace"},
      {"Tab", "tab"},          {"Delete", "delete"},
      {"ArrowLeft", "left"},   {"ArrowRight", "right"},
      {"ArrowUp", "up"},       {"ArrowDown", "down"},
      {"Shift", "left shift"}, {"Control", "left ctrl"},
      {"Alt", "left alt"},     {"Home", "home"},
      {"End", "end"}};
  for (const auto& [web, desktop] : kNames)
    if (k == web) return desktop;
  std::transform(k.begin(), k.end(), k.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return k;
}

// ImGui's key slots for the keys its text fields use (see WebImGuiPlatform.cpp).
int ImGuiKeySlot(const std::string& name) {
  // The position here plus one is the slot, and must match the order of the key array in
  // ImGui_ImplSDL2_InitForOpenGL: "tab" is 1, "escape" is 11. Zero is kept for keys without a
  // slot, which lets callers test the result directly.
  static const char* kSlots[] = {"tab", "left",   "right",     "up",     "down",  "home",
                                 "end", "delete", "backspace", "return", "escape"};
  for (int i = 0; i < static_cast<int>(std::size(kSlots)); ++i)
    if (name == kSlots[i]) return i + 1;
  return 0;
}
}  // namespace

// The callbacks receive `this` as their user data, so the object must stay at its address until
// the destructor takes them off again.
WebInput::WebInput(std::shared_ptr<WebWindowState> state) : state_(std::move(state)) {
  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &WebInput::OnTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &WebInput::OnTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &WebInput::OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &WebInput::OnTouch);
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, &WebInput::OnMouse);
  emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, &WebInput::OnMouse);
  // Released anywhere on the page: a drag that leaves the canvas still ends.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                  &WebInput::OnMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebInput::OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebInput::OnKey);
}

// A null callback unregisters the handler for that target and event. Each registration in the
// constructor needs its counterpart here, or a later page event would call into a destroyed
// object.
WebInput::~WebInput() {
  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

EM_BOOL WebInput::OnTouch(int type, const EmscriptenTouchEvent* e, void* data) {
  auto* self = static_cast<WebInput*>(data);
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The list also holds fingers that are merely still on the screen; without this test they
    // would repeat their last position as moves.
    if (!t.isChanged) continue;
    const float x = static_cast<float>(t.targetX), y = static_cast<float>(t.targetY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      // A second finger, or a touch during a mouse drag, must not start another press.
      if (self->finger_ >= 0 || self->mouseDown_) continue;
      self->finger_ = t.identifier;
      self->Push(Event::Kind::Down, x, y);
    } else if (t.identifier == self->finger_) {
      const bool lifted = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
      // Freeing the identifier lets the next finger that lands become the primary pointer.
      if (lifted) self->finger_ = -1;
      self->Push(lifted ? Event::Kind::Up : Event::Kind::Move, x, y);
    }
  }
  return EM_TRUE;  // no mouse events made up from the touches, no scrolling or zoom
}

EM_BOOL WebInput::OnMouse(int type, const EmscriptenMouseEvent* e, void* data) {
  auto* self = static_cast<WebInput*>(data);
  const float x = static_cast<float>(e->targetX), y = static_cast<float>(e->targetY);
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (e->button != 0 || self->finger_ >= 0 || self->mouseDown_) return EM_FALSE;
      self->mouseDown_ = true;
      self->Push(Event::Kind::Down, x, y);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      // Moves count even with no button held, so hovering works; they are left out only while a
      // finger is the pointer.
      if (self->finger_ >= 0) return EM_FALSE;
      self->Push(Event::Kind::Move, x, y);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      // Since this handler hears the whole page, a release whose press didn't start on the canvas
      // is left to the page.
      if (e->button != 0 || !self->mouseDown_) return EM_FALSE;
      self->mouseDown_ = false;
      // The window's coordinates are not the canvas's: the release is where the pointer was.
      self->Push(Event::Kind::Up, -1, -1);
      return EM_TRUE;
    default:
      return EM_FALSE;
  }
}

EM_BOOL WebInput::OnKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
  auto* self = static_cast<WebInput*>(data);
  if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
    // Auto-repeat adds no further KeyDown, but the text below is queued on repeats too, so a held
    // letter keeps typing.
    if (!e->repeat) self->queue_.push_back({Event::Kind::KeyDown, 0, 0, KeyName(e->key)});
    // Printable keys also type into the developer window.
    if (std::string(e->key).size() == 1 && !e->ctrlKey && !e->metaKey)
      self->queue_.push_back({Event::Kind::Text, 0, 0, e->key});
  } else {
    self->queue_.push_back({Event::Kind::KeyUp, 0, 0, KeyName(e->key)});
  }
  return EM_FALSE;  // the browser's own shortcuts keep working
}

void WebInput::Poll() {
  ImGuiLayer* imgui = state_->imgui;
  // Carries out the release that Apply put off in the previous Poll. It comes before the new
  // events so that a fresh press among them isn't cleared.
  if (imgui && releaseImGui_) {
    ImGui::GetIO().MouseDown[0] = false;
    releaseImGui_ = false;
  }
  std::vector<Event> events;
  // Swapping leaves the member queue empty and ready for new events while the local list is
  // walked.
  events.swap(queue_);
  for (const Event& e : events) Apply(e);
}

void WebInput::Apply(const Event& e) {
  ImGuiLayer* imgui = state_->imgui;
  // The window may be gone before this source is; its events are then dropped.
  if (!state_->open) return;
  double cssW = 1, cssH = 1;
  int w = 1, h = 1;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  emscripten_get_canvas_element_size(kCanvas, &w, &h);
  // The canvas can have more drawable pixels than CSS pixels: 360 by 640 CSS on 1080 by 1920
  // drawable gives a scale of 3, so y = 100 becomes 1920 - 300 = 1620 from the bottom. A zero CSS
  // size falls back to 1 instead of dividing by zero.
  const float sx = cssW > 0 ? float(w / cssW) : 1, sy = cssH > 0 ? float(h / cssH) : 1;
  if (w != Input::screenWidth() || h != Input::screenHeight()) Input::SetScreenSize(w, h);

  float x = e.x, y = e.y;
  // A negative x stands for a release without a usable position, as OnMouse sends it. The comma
  // keeps both assignments under the condition.
  if (e.kind == Event::Kind::Up && x < 0) x = lastX_, y = lastY_;
  if (e.kind == Event::Kind::Down || e.kind == Event::Kind::Move || e.kind == Event::Kind::Up) {
    lastX_ = x;
    lastY_ = y;
  }
  // The engine counts from the bottom; the page from the top.
  const Vector2 p{x * sx, h - y * sy};
  ImGuiIO* io = imgui ? &ImGui::GetIO() : nullptr;
  switch (e.kind) {
    case Event::Kind::Down:
      if (io) {
        io->MousePos = ImVec2(x * sx, y * sy);
        io->MouseDown[0] = true;
      }
      // Leaving pointerDown_ false here also keeps the matching release from the game.
      if (imgui && imgui->wantsMouse()) break;  // on the developer window
      pointerDown_ = true;
      Input::PointerDown(p);
      break;
    case Event::Kind::Move:
      if (io) io->MousePos = ImVec2(x * sx, y * sy);
      Input::PointerMove(p);
      break;
    case Event::Kind::Up:
      // A tap within one frame still reaches ImGui as a press, then a release.
      if (io) releaseImGui_ = true;
      // The press went to the developer window, or there was none, so the game gets no release.
      if (!pointerDown_) break;
      pointerDown_ = false;
      Input::PointerUp(p);
      break;
    case Event::Kind::KeyDown:
      if (io) {
        // The slot is set before the keyboard test, so ImGui learns of the key whether or not the
        // game gets it.
        if (int slot = ImGuiKeySlot(e.key)) io->KeysDown[slot] = true;
        if (imgui->wantsKeyboard()) break;  // typing into the developer window
      }
      Input::KeyDown(e.key);
      break;
    case Event::Kind::KeyUp:
      if (io)
        if (int slot = ImGuiKeySlot(e.key)) io->KeysDown[slot] = false;
      // Passed on even while the developer window has the keyboard, so a key pressed before it
      // took over doesn't stay held. Input ignores keys it doesn't hold.
      Input::KeyUp(e.key);
      break;
    case Event::Kind::Text:
      if (io && imgui->wantsKeyboard()) io->AddInputCharactersUTF8(e.key.c_str());
      break;
  }
}

}  // namespace ragshot::rt
