#pragma once

#include <memory>
#include <string>

#include "runtime/input/InputSource.h"
#include "runtime/render/RenderDevice.h"

namespace ragshot::rt {

struct WindowOptions {
  int width = 540;
  int height = 960;
  std::string title = "ragshot";
  bool resizable = true;
  // No visible window: draw into an offscreen surface (headless screenshots; no X server).
  bool offscreen = false;
  // Multisampling of the 3D scene (samples; 0 off) and soft shadows from four filtered looks
  // (1 on, 0 off). Negative: by the context, on where the GPU draws, off for software GL.
  int antialiasing = -1;
  int wideSoftShadows = -1;
};

// The platform window: its input events and its drawing device.
class Window {
 public:
  virtual ~Window() = default;
  // Opens a window, or an offscreen surface. Null when it cannot: the reason goes to `error`
  // when given, else to the log as one line.
  static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error = nullptr);

  // Input from this window's events; the window keeps drawing to it.
  virtual std::unique_ptr<InputSource> CreateInputSource() = 0;
  // The drawing device; the window keeps ownership.
  virtual RenderDevice* device() = 0;
  // True when presenting waits for the display (vertical sync took effect).
  virtual bool vSyncActive() const = 0;
  virtual bool offscreen() const = 0;
};

}  // namespace ragshot::rt
