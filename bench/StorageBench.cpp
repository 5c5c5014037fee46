// Saved-field costs: a change of an auto-saving field replaces its file on disk at once.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "game/data/FieldKey.h"
#include "runtime/core/Application.h"
#include "runtime/storage/SaveFile.h"

namespace {

using ragshot::data::FieldKey;
namespace rt = ragshot::rt;

// A private data directory for the run, removed afterwards. RAGSHOT_BENCH_DIR picks the file
// system (the default temporary directory otherwise).
struct BenchDataDir {
  BenchDataDir() {
    const char* base = std::getenv("RAGSHOT_BENCH_DIR");
    path = ((base && *base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
            ("ragshot-bench-storage-" + std::to_string(::getpid())))
               .string();
    std::filesystem::create_directories(path);
    rt::Application::SetPersistentDataPath(path);
  }
  ~BenchDataDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

// A typical save file: a handful of keys beside the one written.
void FillLevelsData() {
  std::string file = FieldKey<int>::FilePath("LevelsData0");
  rt::SaveFile::Save("IDEnvironment", 2, file);
  rt::SaveFile::Save("IDLevel", 14, file);
  rt::SaveFile::Save("LevelCount", 230, file);
  rt::SaveFile::Save("IsRandom", true, file);
}

void BM_FieldKeyWriteAutoSave(benchmark::State& state) {
  BenchDataDir dir;
  FillLevelsData();
  FieldKey<int> level("PlayerLevel", "LevelsData0", 1, true);
  int v = level.value();
  for (auto _ : state) level.SetValue(++v);  // every write changes the value: one file replace
  benchmark::DoNotOptimize(v);
}
BENCHMARK(BM_FieldKeyWriteAutoSave)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// A won level's frame: four counters of one file change. Inside the runtime's per-frame batch
// the file is replaced once; state.range(0) == 0 writes each change at once instead.
void BM_FrameOfFourSaves(benchmark::State& state) {
  BenchDataDir dir;
  FillLevelsData();
  FieldKey<int> a("PlayerLevel", "LevelsData0", 1, true);
  FieldKey<int> b("LevelCount", "LevelsData0", 1, true);
  FieldKey<int> c("IDLevel", "LevelsData0", 0, true);
  FieldKey<int> d("IDEnvironment", "LevelsData0", 0, true);
  int v = a.value() + b.value() + c.value() + d.value();
  for (auto _ : state) {
    std::optional<rt::SaveFile::Batch> frame;
    if (state.range(0)) frame.emplace();
    ++v;
    a.SetValue(v);
    b.SetValue(v);
    c.SetValue(v);
    d.SetValue(v);
  }
  benchmark::DoNotOptimize(v);
}
BENCHMARK(BM_FrameOfFourSaves)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// First read of a new field on a file already parsed by another field (a data object waking).
void BM_FieldKeyFirstReadCachedFile(benchmark::State& state) {
  BenchDataDir dir;
  FillLevelsData();
  FieldKey<int>("IDLevel", "LevelsData0", 0, true).value();
  for (auto _ : state) {
    FieldKey<int> f("LevelCount", "LevelsData0", 0, true);
    benchmark::DoNotOptimize(f.value());
  }
}
BENCHMARK(BM_FieldKeyFirstReadCachedFile)->Unit(benchmark::kMicrosecond);

void BM_FieldKeyReadLoaded(benchmark::State& state) {
  BenchDataDir dir;
  FieldKey<int> f("LevelCount", "LevelsData0", 0, true);
  f.value();
  for (auto _ : state) benchmark::DoNotOptimize(f.value());
}
BENCHMARK(BM_FieldKeyReadLoaded);

}  // namespace
