/*
 * Runs the immediate-mode GUI pass, gathers the scene into a plain RenderFrame and hands it to the
 * window's device. Each Render call goes through those steps in that order, because the frame
 * points at the GUI commands and the overlay list instead of copying them. Without a device the
 * GUI pass still runs and the rest is skipped. Icons take a separate path: RenderToTexture builds
 * its own frame for one object, sharing only the item and environment helpers.
 */
#include "runtime/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <typeindex>
#include <typeinfo>

#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/render/DevConsole.h"
#include "runtime/render/GUI.h"
#include "runtime/render/Light.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/Png.h"
#include "runtime/render/RenderSettings.h"
#include "runtime/scene/Transform.h"

#if __has_include("runtime/animation/ParticleSystem.h")
#include "runtime/animation/ParticleSystem.h"
// Defined only when the particle header exists, so Gather compiles without the animation module.
#define RAGSHOT_HAS_PARTICLES 1
#endif

namespace ragshot::rt {

namespace {
// Needs a renderer with a material, which is dereferenced unchecked. The mesh is kept as a raw
// pointer, so the item must be used while the renderer still holds that mesh.
RenderFrame::Item ItemOf(MeshRenderer* r) {
  RenderFrame::Item it;
  it.source = r;
  it.mesh = r->mesh().get();
  it.model = r->transform()->localToWorldMatrix();
  const MaterialPtr& m = r->sharedMaterial();
  it.color = m->color();
  it.emission = m->emission();
  it.smoothness = m->smoothness();
  it.unlit = m->unlit();
  it.castShadows = r->castShadows();
  it.receiveShadows = r->receiveShadows();
  // The mask keeps the shift within 32 bits, so layer 33 shares the bit of layer 1.
  it.layerBit = 1u << (r->gameObject()->layer() & 31);
  return it;
}

RenderFrame::Sun SunOf(Light* l) {
  RenderFrame::Sun s;
  // No light gives the default Sun, whose enabled flag is false.
  if (!l) return s;
  s.enabled = true;
  s.direction = l->transform()->forward();
  s.color = l->color();
  s.intensity = l->intensity();
  s.shadows = l->shadows() != LightShadows::None;
  s.softShadows = l->shadows() == LightShadows::Soft;
  s.shadowStrength = Mathf::Clamp01(l->shadowStrength());
  return s;
}

RenderFrame::View ViewOf(const Camera* c, int width, int height) {
  RenderFrame::View v;
  v.view = c->worldToCameraMatrix();
  v.projection = c->projectionMatrix();
  v.position = c->transform()->position();
  v.forward = c->transform()->forward();
  v.nearPlane = c->nearClipPlane();
  v.farPlane = c->farClipPlane();
  v.fieldOfView = c->fieldOfView();
  v.width = width;
  v.height = height;
  v.cullingMask = c->cullingMask();
  // Skybox clears the colour too, and any flag other than Nothing clears depth.
  v.clearColor = c->clearFlags() == CameraClearFlags::SolidColor ||
                 c->clearFlags() == CameraClearFlags::Skybox;
  v.sky = c->clearFlags() == CameraClearFlags::Skybox;
  v.clearDepth = c->clearFlags() != CameraClearFlags::Nothing;
  v.background = c->backgroundColor();
  return v;
}
}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<Window> window) : window_(std::move(window)) {}

RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Get() {
  Runtime* rt = Runtime::TryCurrent();
  return rt ? rt->GetSystem<RenderSystem>() : nullptr;
}

// Returns the existing system or adds one built without a window; null only when there is no
// current runtime to add it to.
RenderSystem* RenderSystem::Ensure() {
  Runtime* rt = Runtime::TryCurrent();
  if (!rt) return nullptr;
  if (auto* s = rt->GetSystem<RenderSystem>()) return s;
  return rt->AddSystem(std::make_unique<RenderSystem>(), SystemOrder::kRender);
}

void RenderSystem::OnSceneUnloading() { RenderSettings::Reset(); }

void RenderSystem::RunGUI() {
  GUI::BeginFrame(Input::screenWidth(), Input::screenHeight());
  Runtime& rt = Runtime::Current();
  // The awake components that may draw, in hierarchy order, found again only when one that may
  // draw woke (one that never woke cannot draw yet); a class seen not to draw is left out from
  // then on.
  const auto mayDraw = [&](const Component& c) {
    // An object's transform is never started, so its class is never seen not to draw.
    return c.drawsGUI() && &c != c.transform() && !guiless_.count(std::type_index(typeid(c)));
  };
  const bool search = guiSearchedAt_ == kNeverSearched ||
                      (guiSearchedAt_ != rt.componentsWoken() &&
                       rt.AnyWokeSince(guiSearchedAt_, [&](Component* c) { return mayDraw(*c); }));
  // Recorded before any OnGUI runs, so components woken by those calls are noticed next frame.
  guiSearchedAt_ = rt.componentsWoken();
  if (search) {
    // Must come before collect, whose mayDraw test reads guiless_. One listed component whose
    // drawsGUI() has turned false rules out its whole class.
    for (auto& ref : gui_)
      if (ref && !ref->drawsGUI()) {
        const Component& drawn = *ref.get();  // typeid of a plain reference: clang 14 warns on *p
        guiless_.insert(std::type_index(typeid(drawn)));
      }
    gui_.clear();
    auto collect = [&](GameObject* go) {
      for (auto& c : go->components())
        if (c->awoken() && mayDraw(*c)) gui_.emplace_back(c.get());
    };
    rt.activeScene().ForEachObject(true, collect);
    rt.keptScene().ForEachObject(true, collect);
  }
  // By index: what OnGUI adds is only looked for next frame.
  for (size_t i = 0; i < gui_.size(); ++i) {
    Component* c = gui_[i].get();
    // Checked again for each call, since an earlier OnGUI in this loop may have destroyed or
    // disabled this component.
    if (!c || !c->started() || !c->isActiveAndEnabled() || !c->drawsGUI()) continue;
    // Stops a tint set by one component from carrying over to the next.
    GUI::SetColor(Color::white());
    Runtime::Guard(c, "OnGUI", [&] { c->OnGUI(); });
  }
  GUI::EndFrame();
}

void RenderSystem::GatherEnvironment(RenderFrame& f) const {
  auto& e = f.environment;
  e.ambientSky = RenderSettings::ambientSkyColor();
  e.ambientEquator = RenderSettings::ambientEquatorColor();
  e.ambientGround = RenderSettings::ambientGroundColor();
  e.ambientIntensity = RenderSettings::ambientIntensity();
  e.sky = RenderSettings::skyColor();
  e.skyHorizon = RenderSettings::skyHorizonColor();
  e.skyGround = RenderSettings::skyGroundColor();
  e.fog = RenderSettings::fog();
  e.fogColor = RenderSettings::fogColor();
  e.fogStart = RenderSettings::fogStartDistance();
  e.fogEnd = RenderSettings::fogEndDistance();
  e.shadowDistance = RenderSettings::shadowDistance();
  f.sun = SunOf(Light::mainDirectional());
}

void RenderSystem::Gather(int width, int height) {
  RenderFrame& f = frame_;
  f.views.clear();
  f.items.clear();
  f.billboards.clear();
  std::vector<Camera*> cams;
  for (Camera* c : Camera::allCameras())
    if (c->isActiveAndEnabled()) cams.push_back(c);
  // Lower depth comes first in the views. The stable sort keeps cameras of equal depth in their
  // allCameras order, so their drawing order does not flicker between frames.
  std::stable_sort(cams.begin(), cams.end(),
                   [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  for (Camera* c : cams) f.views.push_back(ViewOf(c, width, height));
  for (MeshRenderer* r : MeshRenderer::enabledRenderers())
    if (r->mesh() && r->isActiveAndEnabled()) f.items.push_back(ItemOf(r));
#ifdef RAGSHOT_HAS_PARTICLES
  for (ParticleSystem* ps : FindObjectsOfType<ParticleSystem>())
    for (const auto& p : ps->particles()) f.billboards.push_back({p.position, p.size, p.color});
#endif
  GatherEnvironment(f);
  overlay_.Clear();
  // Walks a copy, so a provider that registers or removes one while building does not invalidate
  // the loop.
  for (IOverlayProvider* p : std::vector<IOverlayProvider*>(OverlayRegistry::list())) {
    // A provider that throws does not stop the others, though the triangles it had already added
    // stay in the list.
    try {
      p->BuildOverlay(overlay_, width, height);
    } catch (const std::exception& e) {
      Log::Error(std::string("Exception in overlay: ") + e.what());
    }
  }
  // Both are borrowed pointers: they describe this frame only until the overlay is cleared or the
  // next GUI frame begins.
  f.overlay = &overlay_;
  f.gui = &GUI::commands();
}

void RenderSystem::Render() {
  // Toggled before the GUI pass, so that pass already sees the new visibility.
  if (Input::GetKeyDown("`")) DevConsole::Toggle();
  RunGUI();
  RenderDevice* dev = device();
  if (!dev) return;
  Gather(dev->width(), dev->height());
  // The last frame's pixels were made while this frame's logic ran; shown now, just before
  // they are drawn over.
  if (presentPending_) dev->Present();
  presentPending_ = false;
  dev->Draw(frame_);
  ++framesDrawn_;
  if (!screenshotPath_.empty()) {
    // Taking the path out and clearing it makes one request give one picture, even when reading or
    // writing fails. The read comes after Draw so that it captures the frame just gathered.
    std::string path = std::move(screenshotPath_);
    screenshotPath_.clear();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (dev->ReadPixels(px, w, h)) {
      screenshotWritten_ = Png::Write(path, w, h, px);
      if (screenshotWritten_) Log::Info("Screenshot written to " + path);
    } else {
      Log::Error("Screenshot failed: the frame could not be read");
    }
  }
  // Only starts the work; the flag makes the next Render present it before drawing again.
  dev->Submit();
  presentPending_ = true;
}

void RenderSystem::RequestScreenshot(const std::string& path) {
  if (!hasDevice()) {
    Log::Error("Screenshot " + path + " skipped: nothing is drawn headless");
    return;
  }
  // A second request made before the next drawn frame replaces the first. The written flag turns
  // true only once the file has been saved.
  screenshotPath_ = path;
  screenshotWritten_ = false;
}

// False until a first frame has been drawn, as well as without a device.
bool RenderSystem::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  RenderDevice* dev = device();
  return dev && framesDrawn_ > 0 && dev->ReadPixels(rgba, width, height);
}

// Returns a texture in every case, at least 1 x 1 in size. With no object, no device or a failed
// draw, the caller still gets one, just without the picture.
TexturePtr RenderSystem::RenderToTexture(GameObject* object, int width, int height,
                                         const Vector3& cameraOffset, const Color& background,
                                         float fieldOfView) {
  width = std::max(1, width);
  height = std::max(1, height);
  auto tex = std::make_shared<Texture>(width, height);
  if (!object) {
    Log::Error("RenderToTexture: the object is missing");
    return tex;
  }
  tex->name = object->name() + " (icon)";
  RenderDevice* dev = device();
  if (!dev) return tex;

  RenderFrame f;
  auto renderers = object->GetComponentsInChildren<MeshRenderer>(true);
  bool any = false;
  Bounds bounds;
  for (MeshRenderer* r : renderers) {
    if (!r->mesh()) continue;
    f.items.push_back(ItemOf(r));
    // Puts the parts on one layer that the view's default mask includes, so the object's own
    // layers do not hide any of them.
    f.items.back().layerBit = 1;
    Bounds b = r->bounds();
    // Starts from the first box, since merging into a default Bounds would count that one in as
    // well.
    if (!any)
      bounds = b;
    else
      bounds.Encapsulate(b);
    any = true;
  }
  // With no mesh to measure, a unit box at the object's position still gives the camera something
  // to frame.
  if (!any) bounds = Bounds(object->transform()->position(), Vector3::one());
  GatherEnvironment(f);
  // Scenes without a directional light get a fixed slanting one, so the icon is still shaded.
  if (!f.sun.enabled) {
    f.sun.enabled = true;
    f.sun.direction = Vector3(0.4f, -0.8f, 0.45f).normalized();
    f.sun.color = Color(1, 0.97f, 0.92f);
  }
  f.sun.shadows = false;
  f.environment.fog = false;

  RenderFrame::View v;
  Vector3 eye = bounds.center + cameraOffset;
  Matrix4 camToWorld = Matrix4::TRS(
      eye, Quaternion::LookRotation((bounds.center - eye).normalized()), Vector3::one());
  // LookRotation points +z at the object while GL eye space looks along -z, so z is flipped after
  // the inverse.
  v.view = Matrix4::Scale({1, 1, -1}) * camToWorld.inverse();
  float dist = cameraOffset.magnitude();
  float radius = bounds.extents.magnitude();
  // Fits the depth range around the object: distance 5 and radius 1 give 3 to 8. The floor of 0.01
  // keeps the near plane positive when the camera is close, as with distance 1 and radius 1.
  v.nearPlane = std::max(0.01f, dist - radius * 2);
  v.farPlane = dist + radius * 2 + 1;
  v.fieldOfView = fieldOfView;
  v.projection = Matrix4::Perspective(fieldOfView, float(width) / height, v.nearPlane, v.farPlane);
  v.position = eye;
  v.forward = (bounds.center - eye).normalized();
  v.width = width;
  v.height = height;
  // With the sky off and colour clearing left at its default, the given background fills whatever
  // the object does not cover.
  v.sky = false;
  v.background = background;
  f.views.push_back(v);
  if (!dev->RenderToTexture(f, tex)) Log::Error("RenderToTexture failed for " + object->name());
  return tex;
}

}  // namespace ragshot::rt
