#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../tests/support/TestWorld.h"
#include "runtime/core/Vector3.h"

namespace ragshot::main::level {
class Level;
}
namespace ragshot::character {
class Enemy;
}

namespace ragshot::bench {

// Points the assets at the source tree for one benchmark; puts the old path back and drops the
// loaded data assets at the end.
class SourceAssets {
 public:
  SourceAssets();
  ~SourceAssets();

 private:
  std::string previous_;
};

// One run of a frame-cost benchmark: a fresh headless world and data assets, an environment
// scene whose only level is the template `levelTemplate`, loaded and stepped once. `setup`
// runs after the data assets are registered (templates a run registers itself).
class BenchLevel {
 public:
  explicit BenchLevel(const std::string& levelTemplate, const std::function<void()>& setup = {});
  ~BenchLevel();

  // Steps one frame and returns its CPU time, in microseconds.
  double TimedStep();

  test::TestWorld& world() { return *world_; }
  main::level::Level* level = nullptr;
  std::vector<character::Enemy*> enemies;
  rt::Vector3 gun;  // where shots start: just ahead of the player

 private:
  std::unique_ptr<test::TestWorld> world_;
};

// Sets the counters every frame-cost benchmark reports, frames per run and the mean frame time,
// from the times of all runs' frames; returns the number of runs.
double ReportFrames(benchmark::State& state, const std::vector<double>& frameUs);

}  // namespace ragshot::bench
