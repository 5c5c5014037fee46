/*
 * Measures what a GameEvent costs to reach a hundred listeners, with one template run for plain
 * listeners and for listeners that are also rt::Object, so the two figures differ only by the
 * listener type.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/core/GameEvent.h"
#include "runtime/core/Object.h"

namespace ragshot {
namespace {

struct IBenchListener {
  virtual ~IBenchListener() = default;
  virtual void Heard(int value) = 0;
};

struct PlainListener : IBenchListener {
  void Heard(int value) override { sum += value; }
  long sum = 0;
};

// A listener that is a scene object, so every call checks its life token.
struct ObjectListener : rt::Object, IBenchListener {
  void Heard(int value) override { sum += value; }
  long sum = 0;
};

template <class L>
void InvokeOver100(benchmark::State& state) {
  // The event is given raw pointers, so each listener has its own allocation and keeps its address
  // while the vector grows.
  std::vector<std::unique_ptr<L>> listeners;
  events::GameEvent<IBenchListener> e;
  for (int i = 0; i < 100; ++i) {
    listeners.push_back(std::make_unique<L>());
    e.Subscribe(listeners.back().get());
  }
  for (auto _ : state) {
    e.Invoke([](IBenchListener* l) { l->Heard(1); });
    // Makes the compiler treat the sums as read after each round, so it can't merge or drop the
    // additions.
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(listeners.front()->sum);
  // An item is one listener call, a hundred per iteration.
  state.SetItemsProcessed(state.iterations() * 100);
}

void BM_GameEventInvoke100Plain(benchmark::State& state) { InvokeOver100<PlainListener>(state); }
void BM_GameEventInvoke100SceneObjects(benchmark::State& state) {
  InvokeOver100<ObjectListener>(state);
}
BENCHMARK(BM_GameEventInvoke100Plain);
BENCHMARK(BM_GameEventInvoke100SceneObjects);

}  // namespace
}  // namespace ragshot
