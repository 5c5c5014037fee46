// Tween costs per frame: many transform tweens, and path movers with look-ahead.
#include <benchmark/benchmark.h>

#include <vector>

#include "runtime/app/Runtime.h"
#include "runtime/core/Application.h"
#include "runtime/core/Log.h"
#include "runtime/scene/GameObject.h"
#include "runtime/tween/TweenPath.h"
#include "runtime/tween/TweenSystem.h"
#include "runtime/tween/Tweens.h"

namespace {

namespace rt = ragshot::rt;

std::vector<rt::Vector3> Waypoints(int n) {
  std::vector<rt::Vector3> out;
  for (int i = 0; i < n; ++i)
    out.push_back({static_cast<float>(i), static_cast<float>(i % 3), static_cast<float>(i % 2)});
  return out;
}

// One TweenSystem update over `count` endless eased moves.
void BM_TweenUpdateMoves(benchmark::State& state) {
  rt::Application::SetHeadless(true);
  rt::Log::SetConsole(false);
  rt::Runtime runtime;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto* go = rt::GameObject::Create("t");
    rt::Tweens::Move(go->transform(), {10, 0, 0}, 2)
        ->SetEase(rt::Ease::InOutFlash)
        ->SetLoops(-1, rt::LoopType::Yoyo);
  }
  auto& system = rt::TweenSystem::Instance();
  for (auto _ : state) system.Update(1 / 60.0f);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenUpdateMoves)->Arg(100)->Arg(1000);

// One update over `count` Catmull-Rom path movers (10 waypoints) looking ahead.
void BM_TweenUpdatePaths(benchmark::State& state) {
  rt::Application::SetHeadless(true);
  rt::Log::SetConsole(false);
  rt::Runtime runtime;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto* go = rt::GameObject::Create("p");
    rt::Tweens::Path(go->transform(), Waypoints(10), 5, rt::PathType::CatmullRom)
        ->SetLookAt(0.1f)
        ->SetLoops(-1);
  }
  auto& system = rt::TweenSystem::Instance();
  for (auto _ : state) system.Update(1 / 60.0f);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenUpdatePaths)->Arg(100);

// Building a path's arc-length table (done once when a path tween starts).
void BM_TweenPathBuild(benchmark::State& state) {
  auto points = Waypoints(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    rt::TweenPath path(points, rt::PathType::CatmullRom, false, 10);
    benchmark::DoNotOptimize(path.length());
  }
}
BENCHMARK(BM_TweenPathBuild)->Arg(10)->Arg(50);

}  // namespace
