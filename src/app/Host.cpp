#include "app/Host.h"

#include <cstdio>
#include <string>

#include "runtime/app/CommandLine.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Application.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"

namespace ragshot::app {

namespace {
struct Options {
  bool headless = false;
  int autoplay = 0;
  uint64_t seed = 0;
  std::string dataDir;
  std::string window = "540x960";
  std::string screenshot;
  int frame = 60;
  std::string level;
  std::string logLevel = "info";
  int frames = 0;
};
}  // namespace

int RunMain(int argc, char** argv) {
  Options o;
  rt::CommandLine cli("ragshot: drag to aim, release to fire a ragdoll at the bad guys");
  cli.AddFlag("--headless", &o.headless, "Run without a window, on the simulated clock");
  cli.AddOption("--autoplay", &o.autoplay, "Let the bot play N levels, then exit");
  cli.AddOption("--seed", &o.seed, "One seed for every random draw");
  cli.AddOption("--data-dir", &o.dataDir, "Directory for saves and the log");
  cli.AddOption("--window", &o.window, "Window size WxH (default 540x960)");
  cli.AddOption("--screenshot", &o.screenshot, "Headless: write a PNG of frame --frame");
  cli.AddOption("--frame", &o.frame, "Frame to capture with --screenshot");
  cli.AddOption("--level", &o.level, "Start on level ENV:IDX (testing mode)");
  cli.AddOption("--log-level", &o.logLevel, "info, warning, error or off");
  cli.AddOption("--frames", &o.frames, "Headless: stop after N frames");
  if (int code = cli.Parse(argc, argv); code >= 0) return code;

  rt::LogLevel level;
  if (!rt::Log::ParseLevel(o.logLevel, level)) {
    std::fprintf(stderr, "ragshot: unknown --log-level '%s'\n", o.logLevel.c_str());
    return 2;
  }
  rt::Log::SetLevel(level);
  if (!o.dataDir.empty()) rt::Application::SetPersistentDataPath(o.dataDir);
  const std::string& data = rt::Application::persistentDataPath();
  if (!rt::Application::EnsureDirectory(data)) {
    std::fprintf(stderr, "ragshot: cannot create the data directory %s\n", data.c_str());
    return 2;
  }
  rt::Log::OpenFile(data + "/log.txt");
  rt::Random::InitState(o.seed);
  rt::Application::SetHeadless(true);

  rt::Runtime runtime;
  if (runtime.sceneNames().empty()) {
    runtime.Frame();
    rt::Log::Info("ragshot: no scene is registered yet; the frame loop ran and stops here");
    return 0;
  }
  return 0;
}

}  // namespace ragshot::app
