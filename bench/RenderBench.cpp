#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "runtime/app/Runtime.h"
#include "runtime/core/Application.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Light.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/RenderSettings.h"
#include "runtime/render/RenderSystem.h"
#include "runtime/render/Window.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Transform.h"

namespace ragshot {
namespace {

using rt::Color;
using rt::GameObject;
using rt::Mesh;
using rt::MeshRenderer;
using rt::Quaternion;
using rt::Vector3;

void Limb(rt::Transform* parent, rt::MeshPtr mesh, const Color& c, Vector3 at, Vector3 euler) {
  GameObject* g = GameObject::Create("Limb", parent);
  g->transform()->SetLocalPosition(at);
  g->transform()->SetLocalRotation(Quaternion::Euler(euler));
  g->AddComponent<MeshRenderer>(std::move(mesh), c);
}

// A ragdoll as the game builds one: 11 capsule and sphere parts.
void Ragdoll(Vector3 at, float yaw, const Color& body) {
  GameObject* root = GameObject::Create("Ragdoll");
  root->transform()->SetPosition(at);
  root->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
  rt::Transform* t = root->transform();
  const Color legs = Color::Hex(0x34495e), skin = Color::Hex(0xf2c9a0);
  Limb(t, Mesh::Capsule(0.18f, 0.45f), body, {0, 1.25f, 0}, {});
  Limb(t, Mesh::Capsule(0.17f, 0.4f), body, {0, 0.95f, 0}, {});
  GameObject* head = GameObject::Create("Head", t);
  head->transform()->SetLocalPosition({0, 1.65f, 0});
  head->transform()->SetLocalScale(Vector3::one() * 0.3f);
  head->AddComponent<MeshRenderer>(Mesh::Sphere(), skin);
  for (float s : {-1.0f, 1.0f}) {
    Limb(t, Mesh::Capsule(0.06f, 0.32f), body, {s * 0.3f, 1.3f, 0}, {0, 0, s * 70});
    Limb(t, Mesh::Capsule(0.05f, 0.3f), skin, {s * 0.55f, 1.25f, 0}, {0, 0, s * 80});
    Limb(t, Mesh::Capsule(0.08f, 0.45f), legs, {s * 0.11f, 0.6f, 0}, {s * 5, 0, 0});
    Limb(t, Mesh::Capsule(0.07f, 0.42f), legs, {s * 0.12f, 0.2f, 0}, {-s * 10, 0, 0});
  }
}

struct BenchScene {
  std::unique_ptr<rt::Runtime> runtime;
  rt::RenderSystem* render = nullptr;

  bool Build(rt::LightShadows shadows, bool empty = false) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    rt::Application::SetHeadless(true);
    runtime = std::make_unique<rt::Runtime>();
    rt::WindowOptions o;
    o.offscreen = true;
    auto win = rt::Window::Create(o);
    if (!win) return false;
    rt::Input::SetScreenSize(540, 960);
    render = runtime->AddSystem(std::make_unique<rt::RenderSystem>(std::move(win)),
                                rt::SystemOrder::kRender);
    rt::RenderSettings::SetFog(true);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 6, -12});
    cam->transform()->LookAt(Vector3(0, 1, 6));
    cam->AddComponent<rt::Camera>()->SetFieldOfView(55);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(45, 30, 0));
    sun->AddComponent<rt::Light>()->SetShadows(shadows);
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetLocalScale({6, 1, 6});
    ground->AddComponent<MeshRenderer>(Mesh::Plane(), Color::Hex(0x9cc46b));
    if (empty) return true;
    const Color bodies[] = {Color::Hex(0xff8a2a), Color::Hex(0xd94a3a), Color::Hex(0x5fa8d3)};
    for (int i = 0; i < 30; ++i)
      Ragdoll({(i % 6 - 2.5f) * 2.0f, 0, (i / 6) * 2.5f}, i * 37.0f, bodies[i % 3]);
    const rt::MeshPtr props[] = {Mesh::Box(), Mesh::Cylinder(), Mesh::Sphere()};
    for (int i = 0; i < 50; ++i) {
      GameObject* p = GameObject::Create("Prop");
      p->transform()->SetPosition({(i % 10 - 4.5f) * 1.6f, 0.4f, (i / 10) * 2.7f + 1.2f});
      p->transform()->SetRotation(Quaternion::Euler(0, i * 23.0f, 0));
      p->transform()->SetLocalScale(Vector3::one() * 0.7f);
      p->AddComponent<MeshRenderer>(props[i % 3], Color::Hex(0xc8934f));
    }
    return true;
  }
};

// One whole frame of the game loop with a 30-ragdoll, 50-prop scene drawn at 540 x 960.
// The GPU finishes each frame (the picture is read back), so the time is the real frame cost.
void BM_RenderRagdollScene(benchmark::State& state) {
  BenchScene scene;
  const rt::LightShadows kinds[] = {rt::LightShadows::None, rt::LightShadows::Soft,
                                    rt::LightShadows::None, rt::LightShadows::Hard};
  if (!scene.Build(kinds[state.range(0)], state.range(0) == 2)) {
    state.SkipWithError("no GL context");
    return;
  }
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  // RAGSHOT_BENCH_SHOT=dir writes each case's picture, to compare the look across changes.
  if (const char* dir = std::getenv("RAGSHOT_BENCH_SHOT"))
    scene.render->RequestScreenshot(std::string(dir) + "/render_bench_" +
                                    std::to_string(state.range(0)) + ".png");
  // Upload meshes and compile shaders, the read-back's included (its first call alone takes
  // tens of milliseconds in software GL).
  for (int i = 0; i < 5; ++i) {
    scene.runtime->Frame();
    scene.render->ReadPixels(px, w, h);
  }
  std::vector<double> ms;
  // CPU time of every thread (software GL rasterises on its own): steadier than wall time on a
  // shared machine, and what 2 cores must fit.
  auto cpuNow = [] {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-3;
  };
  double cpu0 = cpuNow();
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    // Sway the figures a little so nothing is cached from the last frame.
    for (GameObject* r : scene.runtime->activeScene().roots())
      if (r->name() == "Ragdoll") r->transform()->Rotate({0, 1, 0});
    scene.runtime->Frame();
    scene.render->ReadPixels(px, w, h);
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  double cpuMs = (cpuNow() - cpu0) / std::max<size_t>(1, ms.size());
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double v : ms) sum += v;
  state.counters["mean_ms"] = sum / ms.size();
  state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
  state.counters["cpu_ms"] = cpuMs;
  state.counters["items"] = static_cast<double>(scene.render->lastFrame().items.size());
}
// Argument: 1 soft shadows, 3 hard shadows, 0 none; 2 = ground and sky only, the floor.
BENCHMARK(BM_RenderRagdollScene)
    ->Arg(1)
    ->Arg(3)
    ->Arg(0)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);

}  // namespace
}  // namespace ragshot
