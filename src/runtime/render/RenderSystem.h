#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "runtime/app/Subsystem.h"
#include "runtime/core/Color.h"
#include "runtime/core/Object.h"
#include "runtime/core/Vector3.h"
#include "runtime/render/DrawList2D.h"
#include "runtime/render/RenderDevice.h"
#include "runtime/render/Texture.h"
#include "runtime/render/Window.h"

namespace ragshot::rt {

class Component;

class GameObject;

// Draws every frame: each enabled camera's view of the scene (by ascending depth), then the
// 2D overlay of every overlay provider, then the immediate-mode GUI of components' OnGUI(),
// then the developer console. A drawn frame is shown at the start of the next one's drawing,
// so the GPU works on it while the game runs the next frame's logic. Without a window (headless)
// nothing is drawn, but OnGUI still runs so immediate-mode buttons work for tests and bots.
class RenderSystem : public Subsystem {
 public:
  explicit RenderSystem(std::unique_ptr<Window> window = nullptr);
  ~RenderSystem() override;

  // The current runtime's render system, added headless when there is none yet. Hosts add
  // theirs before the first frame; tests whose components draw with GUI call this first.
  // Not from inside a frame's system hooks (it adds a system).
  static RenderSystem* Ensure();
  static RenderSystem* Get();

  void Render() override;
  void OnSceneUnloading() override;

  Window* window() const { return window_.get(); }
  RenderDevice* device() const { return window_ ? window_->device() : nullptr; }
  bool hasDevice() const { return device() != nullptr; }
  int64_t framesDrawn() const { return framesDrawn_; }

  // Writes a PNG of the next drawn frame, at its end.
  void RequestScreenshot(const std::string& path);
  // Whether the last requested screenshot was written.
  bool screenshotWritten() const { return screenshotWritten_; }
  // The last drawn frame (RGBA rows from the top); false headless.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);

  // A picture of `object` and its children for icons: a camera at the object's centre plus
  // `cameraOffset` looks at it; the background shows where nothing is drawn. The texture is
  // GPU-only (gpuHandle) when drawn; headless it is a blank CPU texture of the same size.
  TexturePtr RenderToTexture(GameObject* object, int width, int height,
                             const Vector3& cameraOffset = Vector3(0, 0.6f, -3.0f),
                             const Color& background = Color::clear(), float fieldOfView = 30);

  // What the last drawn frame was made of (tests and benchmarks).
  const RenderFrame& lastFrame() const { return frame_; }

 private:
  void RunGUI();
  // Components that may draw immediate-mode GUI, and when they were looked for.
  std::vector<Ref<Component>> gui_;
  std::unordered_set<std::type_index> guiless_;
  static constexpr uint64_t kNeverSearched = ~uint64_t{0};
  uint64_t guiSearchedAt_ = kNeverSearched;
  void Gather(int width, int height);
  void GatherEnvironment(RenderFrame& f) const;

  std::unique_ptr<Window> window_;
  RenderFrame frame_;
  DrawList2D overlay_;
  std::string screenshotPath_;
  int64_t framesDrawn_ = 0;
  bool screenshotWritten_ = false;
  bool presentPending_ = false;
};

}  // namespace ragshot::rt
