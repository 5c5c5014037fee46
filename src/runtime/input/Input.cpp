/*
 * Holds the pointer, keyboard and screen-size state that the game reads during a frame. Every
 * event call first asks the filter, which may drop it; pointer events then go to the sink if one
 * is set, and otherwise change the state. BeginFrame must run before a frame's events, because it
 * clears the one-frame press and release flags that those events set.
 */
#include "runtime/input/Input.h"

namespace ragshot::rt {

namespace {
struct InputState {
  // `held` lasts from press to release, while `down` and `up` last until the next BeginFrame. The
  // key sets below divide the same way.
  bool held = false, down = false, up = false;
  Vector2 position;
  Vector2 lastPosition;
  std::set<KeyCode> keys, keysDown, keysUp;
  int width = 540, height = 960;
};
InputState g;
Input::PointerSink g_sink;
Input::EventFilter g_filter;

// A copy runs: the sink may take itself away.
void Sink(TouchPhase phase, Vector2 p) {
  Input::PointerSink sink = g_sink;
  sink(phase, p);
}

// False when the filter drops the event.
bool Pass(InputEvent::Kind kind, Vector2 p = {}, const KeyCode* key = nullptr, int w = 0,
          int h = 0) {
  if (!g_filter) return true;
  InputEvent e;
  e.kind = kind;
  e.position = p;
  if (key) e.key = *key;
  e.width = w;
  e.height = h;
  return g_filter(e);
}
}  // namespace

bool Input::GetMouseButtonDown(int b) { return b == 0 && g.down; }
bool Input::GetMouseButton(int b) { return b == 0 && g.held; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && g.up; }
Vector3 Input::mousePosition() { return {g.position.x, g.position.y, 0}; }

// A released pointer still counts for the rest of its frame, so the game can read the Ended phase.
int Input::touchCount() { return g.held || g.up ? 1 : 0; }

// There is one pointer, so the index makes no difference. Began wins if press and release share a
// frame; GetMouseButtonUp still reports the release.
Touch Input::GetTouch(int) {
  Touch t;
  t.position = g.position;
  t.deltaPosition = g.position - g.lastPosition;
  if (g.down)
    t.phase = TouchPhase::Began;
  else if (g.up)
    t.phase = TouchPhase::Ended;
  else if (t.deltaPosition.sqrMagnitude() > 0)
    t.phase = TouchPhase::Moved;
  else
    t.phase = TouchPhase::Stationary;
  return t;
}

bool Input::GetKey(const KeyCode& k) { return g.keys.count(k) > 0; }
bool Input::GetKeyDown(const KeyCode& k) { return g.keysDown.count(k) > 0; }
bool Input::GetKeyUp(const KeyCode& k) { return g.keysUp.count(k) > 0; }
int Input::screenWidth() { return g.width; }
int Input::screenHeight() { return g.height; }

void Input::BeginFrame() {
  g.down = g.up = false;
  // Makes the delta cover the whole frame: from x = 100, moves to 110 and 130 give 30.
  g.lastPosition = g.position;
  g.keysDown.clear();
  g.keysUp.clear();
}

void Input::PointerDown(Vector2 p) {
  if (!Pass(InputEvent::Kind::PointerDown, p)) return;
  if (g_sink) return Sink(TouchPhase::Began, p);
  g.position = p;
  // Without this, the jump from the previous touch's position would show up as movement.
  g.lastPosition = p;
  if (!g.held) g.down = true;
  g.held = true;
}

void Input::PointerMove(Vector2 p) {
  if (!Pass(InputEvent::Kind::PointerMove, p)) return;
  if (g_sink) return Sink(TouchPhase::Moved, p);
  g.position = p;
}

void Input::PointerUp(Vector2 p) {
  if (!Pass(InputEvent::Kind::PointerUp, p)) return;
  if (g_sink) return Sink(TouchPhase::Ended, p);
  g.position = p;
  // A release with no press on record, such as one whose press went to the sink, raises no flag.
  if (g.held) g.up = true;
  g.held = false;
}

void Input::KeyDown(const KeyCode& k) {
  if (!Pass(InputEvent::Kind::KeyDown, {}, &k)) return;
  // Tested before the insert below, so a repeated KeyDown for a held key isn't a new press.
  if (!g.keys.count(k)) g.keysDown.insert(k);
  g.keys.insert(k);
}

void Input::KeyUp(const KeyCode& k) {
  if (!Pass(InputEvent::Kind::KeyUp, {}, &k)) return;
  if (g.keys.erase(k)) g.keysUp.insert(k);
}

void Input::SetScreenSize(int w, int h) {
  if (!Pass(InputEvent::Kind::ScreenSize, {}, nullptr, w, h)) return;
  g.width = w;
  g.height = h;
}

void Input::SetPointerSink(PointerSink sink) { g_sink = std::move(sink); }

// The screen size survives, and so does the event filter, which lives outside the state.
void Input::Reset() {
  g_sink = nullptr;
  int w = g.width, h = g.height;
  g = InputState{};
  g.width = w;
  g.height = h;
}

void Input::Apply(const InputEvent& e) {
  // Goes through the ordinary calls, so these events meet the filter and the sink as well.
  switch (e.kind) {
    case InputEvent::Kind::PointerDown:
      PointerDown(e.position);
      break;
    case InputEvent::Kind::PointerMove:
      PointerMove(e.position);
      break;
    case InputEvent::Kind::PointerUp:
      PointerUp(e.position);
      break;
    case InputEvent::Kind::KeyDown:
      KeyDown(e.key);
      break;
    case InputEvent::Kind::KeyUp:
      KeyUp(e.key);
      break;
    case InputEvent::Kind::ScreenSize:
      SetScreenSize(e.width, e.height);
      break;
  }
}

void Input::SetEventFilter(EventFilter filter) { g_filter = std::move(filter); }

}  // namespace ragshot::rt
