/*
 * Collects one frame's immediate-mode draw calls into a list of commands and decides button clicks
 * as the calls are made. BeginFrame empties the list and samples the pointer once, drawing calls
 * append in call order, and EndFrame closes the frame; the list stays readable until the next
 * BeginFrame or Reset. Drawing outside that pair records nothing. Everything lives in one global
 * state, where the pointer capture outlasts a frame so that a press and its release can fall in
 * different frames.
 */
#include "runtime/render/GUI.h"

#include <map>

#include "runtime/input/Input.h"

namespace ragshot::rt {

namespace {
GUISkin DefaultSkin() {
  GUISkin s;
  s.box.background = Color(0.08f, 0.09f, 0.11f, 0.72f);
  s.box.alignment = TextAnchor::UpperCenter;
  s.button.background = Color(0.24f, 0.26f, 0.30f, 0.92f);
  s.button.alignment = TextAnchor::MiddleCenter;
  return s;
}

// Identifies a button from frame to frame by its text and how many buttons with that text came
// before it. Two "OK" buttons get occurrences 0 and 1, so buttons sharing a text must keep their
// order during a press.
struct ControlKey {
  std::string text;
  int occurrence = 0;
  bool operator==(const ControlKey&) const = default;
};

struct GUIState {
  GUISkin skin = DefaultSkin();
  Color tint = Color::white();
  std::vector<GUICommand> commands;
  bool inFrame = false;
  int screenHeight = 0;
  // Pointer in GUI space (top-left origin).
  Vector2 pointer;
  bool down = false, up = false, held = false;
  bool captured = false;
  ControlKey capture;
  bool captureSeen = false;
  bool pressUsed = false;
  std::map<std::string, int> occurrences;
};
GUIState g;

Color Tinted(const Color& c) { return c * g.tint; }

void Push(GUICommand::Kind kind, const Rect& rect, const std::string& text, const GUIStyle& style,
          GUICommand::State state = GUICommand::State::Normal) {
  if (!g.inFrame) return;
  GUICommand c;
  c.kind = kind;
  c.rect = rect;
  c.text = text;
  c.style = style;
  c.color = g.tint;
  c.state = state;
  g.commands.push_back(std::move(c));
}
}  // namespace

GUISkin& GUI::skin() { return g.skin; }
const Color& GUI::color() { return g.tint; }
void GUI::SetColor(const Color& c) { g.tint = c; }

void GUI::Label(const Rect& r, const std::string& t) { Label(r, t, g.skin.label); }
void GUI::Label(const Rect& r, const std::string& t, const GUIStyle& s) {
  Push(GUICommand::Kind::Label, r, t, s);
}
void GUI::Box(const Rect& r, const std::string& t) { Box(r, t, g.skin.box); }
void GUI::Box(const Rect& r, const std::string& t, const GUIStyle& s) {
  Push(GUICommand::Kind::Box, r, t, s);
}
bool GUI::Button(const Rect& r, const std::string& t) { return Button(r, t, g.skin.button); }

bool GUI::Button(const Rect& r, const std::string& t, const GUIStyle& s) {
  if (!g.inFrame) return false;
  // Counted before any hit test, so a button's number does not depend on the pointer.
  ControlKey key{t, g.occurrences[t]++};
  bool inside = r.Contains(g.pointer);
  bool clicked = false;
  // The first button under a press takes the pointer, as the first control handed an event
  // uses it up.
  if (g.down && inside && !g.pressUsed) {
    g.pressUsed = true;
    g.captured = true;
    g.capture = key;
  }
  bool mine = g.captured && g.capture == key;
  if (mine) {
    g.captureSeen = true;
    // Press and release may arrive in the same frame: the capture is taken above, so this still
    // counts as a click.
    if (g.up) clicked = inside;
  }
  auto state = GUICommand::State::Normal;
  // While the pointer is held, only the captured button reacts; dragging from one button onto
  // another leaves the second Normal.
  if (mine && g.held && inside)
    state = GUICommand::State::Pressed;
  else if (inside && (!g.held || mine))
    state = GUICommand::State::Hover;
  Push(GUICommand::Kind::Button, r, t, s, state);
  return clicked;
}

void GUI::DrawRect(const Rect& r, const Color& c) {
  if (!g.inFrame) return;
  GUICommand cmd;
  cmd.kind = GUICommand::Kind::Rect;
  cmd.rect = r;
  cmd.color = Tinted(c);
  g.commands.push_back(std::move(cmd));
}

bool GUI::hasPointerCapture() { return g.captured; }

void GUI::BeginFrame(int, int screenHeight) {
  g.commands.clear();
  g.occurrences.clear();
  g.inFrame = true;
  g.screenHeight = screenHeight;
  Vector3 m = Input::mousePosition();
  // Flips y to a top-left origin: at height 600, a mouse y of 590 becomes 10.
  g.pointer = {m.x, static_cast<float>(screenHeight) - m.y};
  g.down = Input::GetMouseButtonDown(0);
  g.up = Input::GetMouseButtonUp(0);
  g.held = Input::GetMouseButton(0);
  g.pressUsed = false;
  g.captureSeen = false;
  g.tint = Color::white();
}

void GUI::EndFrame() {
  g.inFrame = false;
  // A release ends the capture; so does the captured button no longer being drawn.
  if (g.captured && (g.up || !g.held || !g.captureSeen)) g.captured = false;
}

bool GUI::inFrame() { return g.inFrame; }
const std::vector<GUICommand>& GUI::commands() { return g.commands; }

void GUI::Reset() { g = GUIState{}; }

}  // namespace ragshot::rt
