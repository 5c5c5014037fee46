#pragma once

#include <emscripten/html5.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/render/Window.h"

namespace ragshot::rt {

class GlRenderer;
class ImGuiLayer;

// What the page's window shares with its input source, which may outlive it.
struct WebWindowState {
  ImGuiLayer* imgui = nullptr;
  bool open = false;
};

// The page's canvas as the game's window: a WebGL 2 context drawn by GlRenderer and ImGui. Each
// frame ends by handing control back to the browser until its next animation frame.
class WebWindow : public Window, public RenderDevice {
 public:
  static std::unique_ptr<WebWindow> Open(const WindowOptions& options, std::string& error);
  ~WebWindow() override;

  std::unique_ptr<InputSource> CreateInputSource() override;
  RenderDevice* device() override { return this; }
  // Frames follow the display's animation frames.
  bool vSyncActive() const override { return true; }
  bool offscreen() const override { return false; }

  int width() const override;
  int height() const override;
  void Draw(const RenderFrame& frame) override;
  void Submit() override;
  void Present() override {}
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
  bool RenderToTexture(const RenderFrame& frame, const TexturePtr& target) override;

 private:
  WebWindow() = default;
  std::shared_ptr<WebWindowState> state_ = std::make_shared<WebWindowState>();
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  std::unique_ptr<GlRenderer> gl_;
  std::unique_ptr<ImGuiLayer> imgui_;
};

}  // namespace ragshot::rt
