#pragma once

#include <string>
#include <vector>

#include "runtime/core/Color.h"
#include "runtime/core/Rect.h"

namespace ragshot::rt {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// How immediate-mode text and boxes look.
struct GUIStyle {
  int fontSize = 0;  // pixels; 0 = the skin's default size
  Color textColor = Color::white();
  Color background = Color::clear();  // fill behind the content; clear = none
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  float padding = 4;  // between the rectangle's edge and its text
};

// The default styles of the three kinds of control.
struct GUISkin {
  GUIStyle label;
  GUIStyle box;
  GUIStyle button;
  int defaultFontSize = 16;
};

// One thing drawn by the immediate-mode calls of this frame, in call order.
struct GUICommand {
  enum class Kind { Rect, Label, Box, Button };
  enum class State { Normal, Hover, Pressed };
  Kind kind = Kind::Label;
  Rect rect;  // pixels, origin top-left
  std::string text;
  GUIStyle style;
  Color color;  // the fill of a Rect; the tint of the others
  State state = State::Normal;
};

// Immediate-mode drawing for components' OnGUI(), which the render system calls once per
// rendered frame. Rectangles are screen pixels with the origin at the TOP-left. Buttons are
// decided from the engine's pointer state, not from the drawing library, so they work the same
// headless: a button is clicked when the pointer was pressed on it and is released over it.
class GUI {
 public:
  static GUISkin& skin();
  // Tint applied to everything drawn after it (alpha fades whole windows).
  static const Color& color();
  static void SetColor(const Color& c);

  static void Label(const Rect& rect, const std::string& text);
  static void Label(const Rect& rect, const std::string& text, const GUIStyle& style);
  static void Box(const Rect& rect, const std::string& text);
  static void Box(const Rect& rect, const std::string& text, const GUIStyle& style);
  static bool Button(const Rect& rect, const std::string& text);
  static bool Button(const Rect& rect, const std::string& text, const GUIStyle& style);
  static void DrawRect(const Rect& rect, const Color& color);

  // True while a button holds the pointer (pressed on it and not yet released).
  static bool hasPointerCapture();

  // Render-system side.
  static void BeginFrame(int screenWidth, int screenHeight);
  static void EndFrame();
  static bool inFrame();
  static const std::vector<GUICommand>& commands();
  static void Reset();
};

}  // namespace ragshot::rt
