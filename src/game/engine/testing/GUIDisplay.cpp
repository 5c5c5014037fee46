/*
 * Draws numbered overlay lines: the shorter MakeLabel overloads fill in blue and the left side,
 * and the last one builds a style and rectangle and draws the text.
 */
#include "game/engine/testing/GUIDisplay.h"

#include "runtime/input/Input.h"

namespace ragshot::engine {

void GUIDisplay::MakeLabel(const std::string& text, int index) {
  MakeLabel(text, index, rt::Color::blue());
}

void GUIDisplay::MakeLabel(const std::string& text, int index, const rt::Color& color) {
  MakeLabel(text, index, color, GUISide::Left);
}

void GUIDisplay::MakeLabel(const std::string& text, int index, const rt::Color& color,
                           GUISide anchor) {
  GUIInfo info = GetGUIInfo(index, color, anchor);
  rt::GUI::Label(info.rect, text, info.guiStyle);
}

GUIDisplay::GUIInfo GUIDisplay::GetGUIInfo(int index, const rt::Color& color, GUISide anchor) {
  return GetGUIInfo(index, color, anchor, rt::Input::screenWidth(), rt::Input::screenHeight());
}

GUIDisplay::GUIInfo GUIDisplay::GetGUIInfo(int index, const rt::Color& color, GUISide anchor,
                                           int screenWidth, int screenHeight) {
  GUIInfo info;
  int fontSize = screenHeight * 2 / 100;
  info.guiStyle.fontSize = fontSize;
  info.guiStyle.textColor = color;
  info.guiStyle.alignment =
      anchor == GUISide::Left ? rt::TextAnchor::UpperLeft : rt::TextAnchor::UpperRight;
  // The rectangle spans the full width for either side, since the alignment alone puts the text at
  // the left or right edge.
  info.rect = rt::Rect(0, static_cast<float>(index * fontSize), static_cast<float>(screenWidth),
                       static_cast<float>(fontSize));
  return info;
}

}  // namespace ragshot::engine
