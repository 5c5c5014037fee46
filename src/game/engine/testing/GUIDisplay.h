#pragma once

#include <string>

#include "runtime/core/Color.h"
#include "runtime/core/Rect.h"
#include "runtime/render/GUI.h"

namespace ragshot::engine {

// Developer overlay text: numbered lines at the top of the screen, sized to its height.
class GUIDisplay {
 public:
  enum class GUISide { Left = 0, Right = 1 };
  struct GUIInfo {
    rt::GUIStyle guiStyle;
    rt::Rect rect;
  };

  static void MakeLabel(const std::string& text, int index);
  static void MakeLabel(const std::string& text, int index, const rt::Color& color);
  static void MakeLabel(const std::string& text, int index, const rt::Color& color, GUISide anchor);
  static GUIInfo GetGUIInfo(int index, const rt::Color& color, GUISide anchor);
  // The same for a screen of the given size.
  static GUIInfo GetGUIInfo(int index, const rt::Color& color, GUISide anchor, int screenWidth,
                            int screenHeight);
};

}  // namespace ragshot::engine
