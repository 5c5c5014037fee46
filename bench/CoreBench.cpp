// Frame-loop overhead of the engine core: empty components and routines waiting a frame.
#include <benchmark/benchmark.h>

#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/routine/Routine.h"
#include "runtime/scene/GameObject.h"

namespace ragshot {
namespace {

struct EmptyUpdate : rt::Component {
  void Update() override {}
};

struct RoutineHost : rt::Component {};

rt::Routine EveryFrame() {
  for (;;) co_await rt::NextFrame();
}

// One frame with `range(0)` components whose Update does nothing.
void BM_FrameWithEmptyUpdates(benchmark::State& state) {
  rt::Log::SetConsole(false);
  rt::Runtime runtime;
  for (int64_t i = 0; i < state.range(0); ++i)
    rt::GameObject::Create("o")->AddComponent<EmptyUpdate>();
  runtime.RunFrames(10);
  for (auto _ : state) runtime.Frame();
  state.counters["per_component"] = benchmark::Counter(
      static_cast<double>(state.iterations() * std::max<int64_t>(1, state.range(0))),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithEmptyUpdates)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One frame with `range(0)` routines, each resumed once per frame.
void BM_FrameWithRoutines(benchmark::State& state) {
  rt::Log::SetConsole(false);
  rt::Runtime runtime;
  auto* host = rt::GameObject::Create("host")->AddComponent<RoutineHost>();
  for (int64_t i = 0; i < state.range(0); ++i) host->StartRoutine(EveryFrame());
  runtime.RunFrames(10);
  for (auto _ : state) runtime.Frame();
  state.counters["per_routine"] = benchmark::Counter(
      static_cast<double>(state.iterations() * std::max<int64_t>(1, state.range(0))),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithRoutines)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ragshot
