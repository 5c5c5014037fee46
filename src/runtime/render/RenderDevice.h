#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/Color.h"
#include "runtime/core/Matrix4.h"
#include "runtime/render/DrawList2D.h"
#include "runtime/render/GUI.h"
#include "runtime/render/Mesh.h"
#include "runtime/render/Texture.h"

namespace ragshot::rt {

// One frame as the render driver sees it: plain data gathered from the scene by the render
// system, so a driver never touches components.
struct RenderFrame {
  struct Item {
    // What draws it (its renderer), so the driver can tell it apart from one frame to the next.
    const void* source = nullptr;
    const Mesh* mesh = nullptr;
    Matrix4 model;
    Color color;
    Color emission = Color::black();
    float smoothness = 0.2f;
    uint32_t layerBit = 1;
    bool castShadows = true;
    bool receiveShadows = true;
    bool unlit = false;
  };
  // A camera-facing square (particles).
  struct Billboard {
    Vector3 position;
    float size = 1;
    Color color;
  };
  struct View {
    Matrix4 view;  // world to GL eye space
    Matrix4 projection;
    Vector3 position;
    Vector3 forward;
    float nearPlane = 0.3f, farPlane = 1000, fieldOfView = 60;
    int width = 0, height = 0;
    uint32_t cullingMask = 0xffffffffu;
    bool clearColor = true, clearDepth = true, sky = true;
    Color background;
  };
  struct Environment {
    Color ambientSky, ambientEquator, ambientGround;
    float ambientIntensity = 1;
    Color sky, skyHorizon, skyGround;
    bool fog = false;
    Color fogColor;
    float fogStart = 30, fogEnd = 120;
    float shadowDistance = 40;
  };
  struct Sun {
    bool enabled = false;
    Vector3 direction;  // the way the light travels
    Color color;
    float intensity = 1;
    bool shadows = false;
    bool softShadows = true;
    float shadowStrength = 0.85f;
  };

  std::vector<View> views;
  std::vector<Item> items;
  std::vector<Billboard> billboards;
  Environment environment;
  Sun sun;
  const DrawList2D* overlay = nullptr;
  const std::vector<GUICommand>* gui = nullptr;
};

// The drawing half of a window: takes frames and shows them. Lives as long as its window.
class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  // Drawable size in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual void Draw(const RenderFrame& frame) = 0;
  // Starts drawing what Draw issued without waiting for it, so the GPU (or software GL's own
  // threads) works while the next frame is prepared.
  virtual void Submit() {}
  // Shows what Draw drew (a no-op offscreen, where the picture stays readable). Waits for the
  // drawing to finish.
  virtual void Present() = 0;
  // The last drawn picture, RGBA rows from the top. False when it cannot be read.
  virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
  // Draws one view of `frame` into `target` (created on the GPU: gpuOnly, gpuHandle).
  virtual bool RenderToTexture(const RenderFrame& frame, const TexturePtr& target) = 0;
};

}  // namespace ragshot::rt
