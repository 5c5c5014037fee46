#pragma once

#include <functional>
#include <set>
#include <string>

#include "runtime/core/Vector2.h"
#include "runtime/core/Vector3.h"

namespace ragshot::rt {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// Key names follow SDL's key names in lower case: "a", "escape", "space", "f1", "`".
using KeyCode = std::string;

// One call of the input-source side below, as a recording keeps it.
struct InputEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, ScreenSize };
  Kind kind = Kind::PointerMove;
  Vector2 position;           // pointer events
  KeyCode key;                // key events
  int width = 0, height = 0;  // screen size
};

// Pointer and keyboard state of the current frame. The first touch (or mouse button 0) is the
// primary pointer; positions are pixels with the origin at the bottom-left.
class Input {
 public:
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();
  static int touchCount();
  static Touch GetTouch(int index);
  static bool GetKey(const KeyCode& key);
  static bool GetKeyDown(const KeyCode& key);
  static bool GetKeyUp(const KeyCode& key);
  static int screenWidth();
  static int screenHeight();

  // Input-source side: what happened since the last frame.
  static void BeginFrame();
  static void PointerDown(Vector2 position);
  static void PointerMove(Vector2 position);
  static void PointerUp(Vector2 position);
  static void KeyDown(const KeyCode& key);
  static void KeyUp(const KeyCode& key);
  static void SetScreenSize(int width, int height);
  static void Reset();

  // While set, the pointer's presses, moves and releases go to `sink` and the game's pointer
  // state stays as it was: a full-screen service view over the game takes the touches, as a
  // phone's own views do. An empty function gives them back.
  using PointerSink = std::function<void(TouchPhase phase, Vector2 position)>;
  static void SetPointerSink(PointerSink sink);
  // The same calls as one value (a replay plays them back).
  static void Apply(const InputEvent& event);
  // Sees every event above before it is applied; returning false drops it. A recording keeps
  // them, a replay shuts the window's own out. Empty: every event applies.
  using EventFilter = std::function<bool(const InputEvent&)>;
  static void SetEventFilter(EventFilter filter);
};

}  // namespace ragshot::rt
