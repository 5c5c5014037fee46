#pragma once

#include <SDL.h>
#include <imgui.h>

#include <vector>

#include "runtime/core/Rect.h"
#include "runtime/render/GUI.h"

namespace ragshot::rt {

// Dear ImGui for one window: draws the frame's immediate-mode commands and the developer
// console into ImGui draw lists; the GL renderer turns those into triangles.
class ImGuiLayer {
 public:
  ImGuiLayer(SDL_Window* window, void* glContext);
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  void ProcessEvent(const SDL_Event& e);
  // Offscreen pictures have no window events: the developer window then follows the game's
  // own pointer, so input scripts can press its buttons.
  void FollowGamePointer(bool follow) { followGamePointer_ = follow; }
  bool wantsMouse() const;
  bool wantsKeyboard() const;

  // Builds this frame's ImGui data; returns what to draw.
  ImDrawData* Build(const std::vector<GUICommand>& commands, int width, int height);
  // The font atlas (single channel) the draw data samples.
  const unsigned char* fontPixels(int& width, int& height);
  void SetFontTexture(unsigned int glTexture);

 private:
  void DrawCommands(const std::vector<GUICommand>& commands);
  void DrawConsole(int width, int height);
  ImFont* FontFor(float size) const;

  ImGuiContext* context_ = nullptr;
  bool sdlBackend_ = false;
  bool followGamePointer_ = false;
  ImFont* small_ = nullptr;
  ImFont* large_ = nullptr;
  Rect consoleArea_;  // where the console window was last put
};

}  // namespace ragshot::rt
