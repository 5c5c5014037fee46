#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/app/Runtime.h"
#include "runtime/core/Application.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/input/InputSource.h"
#include "runtime/time/Time.h"

namespace ragshot::test {

// A headless runtime on the simulated clock (1/60 s per frame), a scripted pointer, a fresh
// data directory and the log lines written while it lives.
class TestWorld {
 public:
  explicit TestWorld(uint64_t seed = 1) {
    static int counter = 0;
    dataDir = (std::filesystem::temp_directory_path() /
               ("ragshot-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter)))
                  .string();
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    rt::Application::SetPersistentDataPath(dataDir);
    rt::Application::SetHeadless(true);
    rt::Random::InitState(seed);
    logId_ = rt::Log::AddListener([this](rt::LogLevel level, const std::string& line) {
      log.push_back({level, line});
    });
    runtime = std::make_unique<rt::Runtime>(std::make_unique<rt::SimulatedClock>());
    auto src = std::make_unique<rt::ScriptedInput>();
    input = src.get();
    runtime->SetInputSource(std::move(src));
  }
  ~TestWorld() {
    runtime.reset();
    rt::Log::RemoveListener(logId_);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  void Step(int frames = 1) { runtime->RunFrames(frames); }
  // Steps whole frames until `seconds` of real (simulated) time have passed.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
  // Steps until the condition holds or `maxFrames` pass; true when it held.
  template <class F>
  bool StepUntil(F&& condition, int maxFrames = 6000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      Step();
    }
    return condition();
  }

  bool Logged(const std::string& text) const {
    for (auto& [level, line] : log)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  int CountLogged(const std::string& text) const {
    int n = 0;
    for (auto& [level, line] : log) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }

  std::string dataDir;
  std::unique_ptr<rt::Runtime> runtime;
  rt::ScriptedInput* input = nullptr;
  std::vector<std::pair<rt::LogLevel, std::string>> log;

 private:
  int logId_ = 0;
};

}  // namespace ragshot::test
