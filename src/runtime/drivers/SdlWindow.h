#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "runtime/render/Window.h"

namespace ragshot::rt {

class GlRenderer;
class ImGuiLayer;

// What the window shares with its input source, which may outlive it.
struct SdlWindowState {
  SDL_Window* window = nullptr;
  ImGuiLayer* imgui = nullptr;
  int appliedVSync = -1000;
  int appliedNeverSleep = -1;
  bool vSyncActive = false;
};

// A window (or an offscreen surface) with an OpenGL context, drawn by GlRenderer and ImGui.
class SdlWindow : public Window, public RenderDevice {
 public:
  static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
  ~SdlWindow() override;

  std::unique_ptr<InputSource> CreateInputSource() override;
  RenderDevice* device() override { return this; }
  bool vSyncActive() const override { return state_->vSyncActive; }
  bool offscreen() const override { return offscreen_; }

  int width() const override;
  int height() const override;
  void Draw(const RenderFrame& frame) override;
  void Submit() override;
  void Present() override;
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
  bool RenderToTexture(const RenderFrame& frame, const TexturePtr& target) override;

 private:
  SdlWindow() = default;
  std::shared_ptr<SdlWindowState> state_ = std::make_shared<SdlWindowState>();
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::unique_ptr<GlRenderer> gl_;
  std::unique_ptr<ImGuiLayer> imgui_;
  bool offscreen_ = false;
};

}  // namespace ragshot::rt
