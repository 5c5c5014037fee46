/*
 * Takes the program from its command line to its exit code. Options are checked first, then the
 * data directory, log and random state are set up, a window mode is settled, and the runtime is
 * built and stepped frame by frame until a quit, a frame limit or a finished screenshot. The mode
 * can change on the way: a windowed run that finds no display or gets no window turns into a
 * headless autoplay run. The order of setup matters, since later steps rely on the mode, on
 * objects handed over to the runtime and on the input source set last.
 */
#include "app/Host.h"

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/Bot.h"
#include "app/InputScript.h"
#include "app/Monkey.h"

#include "content/Content.h"
#include "content/data/DataAssets.h"
#include "content/demo/DemoScene.h"
#include "game/apps/AppsIntegration.h"
#include "game/core/IPanel.h"
#include "game/data/AssetDatabase.h"
#include "game/main/level/GameSettings.h"
#include "runtime/app/CommandLine.h"
#include "runtime/app/Runtime.h"
#include "runtime/audio/AudioSystem.h"
#include "runtime/core/Application.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/input/Input.h"
#include "runtime/input/InputSource.h"
#include "runtime/render/RenderSystem.h"
#include "runtime/render/Window.h"
#include "runtime/time/Clock.h"
#include "runtime/time/Time.h"

namespace ragshot::app {

namespace {
// Only Windowed runs on the real clock. Offscreen still creates a window to draw the screenshot,
// while Headless has none.
enum class WindowMode { Windowed, Headless, Offscreen };

// Zero in `autoplay`, `monkey` or `frames` and an empty string in most text options mean the
// feature is off, which is why the checks below test the values and seldom ask whether an option
// was given.
struct Options {
  bool headless = false;
  int autoplay = 0;
  std::string seed;
  std::string dataDir;
  std::string window = "540x960";
  std::string screenshot;
  int frame = 60;
  std::string level;
  std::string logLevel = "warning";
  int frames = 0;
  bool demo = false;
  std::string ads;
  bool frameStats = false;
  std::string show;
  int monkey = 0;
  std::string recordSound;
  std::string input;
};

// Opens the screen whose object bears `name` (for screenshots of screens that wait for a tap).
void ShowScreen(const std::string& name) {
  // Inactive objects are searched too, as a closed screen may be switched off. An object with the
  // right name but no IPanel is passed over here and left to the second search.
  for (rt::Component* c : rt::FindObjectsOfType<rt::Component>(true))
    if (c->gameObject()->name() == name)
      if (auto* panel = dynamic_cast<IPanel*>(c)) {
        panel->Show();
        return;
      }
  // A pop-up without a screen of its own (the key counter): its object is switched on.
  for (rt::Component* c : rt::FindObjectsOfType<rt::Component>(true))
    if (c->gameObject()->name() == name) {
      c->gameObject()->SetActive(true);
      return;
    }
  rt::Log::Error("ragshot: --show: no screen named " + name);
}

bool ParseSize(const std::string& text, int& w, int& h) {
  int a = 0, b = 0;
  char x = 0, extra = 0;
  // The fourth conversion catches trailing text: "540x960" yields 3, "540x960p" yields 4 and
  // "540x" yields 2, so only the first passes. The outputs are written only on success.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &a, &x, &b, &extra) != 3) return false;
  if ((x != 'x' && x != 'X') || a < 64 || b < 64 || a > 8192 || b > 8192) return false;
  w = a;
  h = b;
  return true;
}

// A plain decimal in 0..2^64-1: no sign, exponent, spaces or wrap-around.
bool ParseSeed(const std::string& text, uint64_t& out) {
  // The largest 64-bit value has 20 digits, so longer text is refused, even when it is only padded
  // with zeros.
  if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  uint64_t v = 0;
  for (char c : text) {
    uint64_t digit = static_cast<uint64_t>(c - '0');
    // Tested before multiplying, since unsigned arithmetic would wrap silently. With v at
    // 1844674407370955161, a last digit of 5 still fits, while 6 lowers the limit to
    // 1844674407370955160 and is refused.
    if (v > (UINT64_MAX - digit) / 10) return false;
    v = v * 10 + digit;
  }
  out = v;
  return true;
}

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  return (x11 && *x11) || (wayland && *wayland);
}

// The scene to start on: the game's own when it has one, else the demo.
// The bot's lines go to standard output, one per line, as they happen.
void PrintLine(const std::string& line) {
  std::fprintf(stdout, "%s\n", line.c_str());
  // Output to a pipe or file is normally buffered in blocks; the flush lets a reader see each line
  // at once.
  std::fflush(stdout);
}

// A requested demo comes first, then "Loading", then the first registered scene that is not the
// demo, and the demo again as a last resort. An empty string means there was nothing to start.
std::string StartScene(const rt::Runtime& runtime, bool demo) {
  if (demo && runtime.HasScene(content::DemoScene::kName)) return content::DemoScene::kName;
  if (runtime.HasScene("Loading")) return "Loading";
  for (const std::string& name : runtime.sceneNames())
    if (name != content::DemoScene::kName) return name;
  return runtime.HasScene(content::DemoScene::kName) ? content::DemoScene::kName : "";
}
}  // namespace

int RunMain(int argc, char** argv) {
  // Taken before any setup, so the wall time in the bot's summary includes startup.
  const auto wallStart = std::chrono::steady_clock::now();
  Options o;
  rt::CommandLine cli("ragshot: drag to aim, release to fire a ragdoll at the bad guys");
  cli.AddFlag("--headless", &o.headless, "Run without a window, on the simulated clock");
  cli.AddOption("--autoplay", &o.autoplay, "Let the bot play N levels, then exit");
  cli.AddOption("--seed", &o.seed, "One seed for every random draw");
  cli.AddOption("--data-dir", &o.dataDir, "Directory for saves and the log");
  cli.AddOption("--window", &o.window, "Window size WxH (default 540x960)");
  cli.AddOption("--screenshot", &o.screenshot, "Headless: write a PNG of frame --frame");
  cli.AddOption("--frame", &o.frame, "Frame to capture with --screenshot");
  cli.AddOption("--level", &o.level,
                "Start on level ENV:IDX (testing mode): environment index or name, level "
                "index from 0");
  cli.AddOption("--log-level", &o.logLevel,
                "What the console shows: info, warning (default), error or off; "
                "<data dir>/log.txt keeps every line");
  cli.AddOption("--frames", &o.frames, "Stop after N frames");
  cli.AddFlag("--demo", &o.demo, "Show the rendering demo scene");
  cli.AddOption("--monkey", &o.monkey,
                "Reliability run: random input for N frames, then a summary line and exit");
  cli.AddFlag("--frame-stats", &o.frameStats, "At exit, print the mean and p95 frame work time");
  cli.AddOption("--show", &o.show, "With --screenshot: open the screen of this name first");
  cli.AddOption("--input", &o.input,
                "Play the pointer from this script (frame, press/move/release/drag, x, y)");
  cli.AddOption("--record-sound", &o.recordSound,
                "Write everything the game plays to this WAV file (headless: on the game clock)");
  cli.AddOption("--ads", &o.ads, "Ad provider: simulator, debug or sdk (default: the settings)");
  // A code of 0 or more ends the program with that code; a negative one means carry on.
  if (int code = cli.Parse(argc, argv); code >= 0) return code;
  uint64_t seed = 0;
  // Without --seed the value stays 0, so such a run is seeded exactly like one with --seed 0.
  if (cli.Given("--seed") && !ParseSeed(o.seed, seed)) {
    std::fprintf(stderr,
                 "ragshot: --seed wants a whole number from 0 to 18446744073709551615 "
                 "(got '%s')\n",
                 o.seed.c_str());
    return 2;
  }
  // Later code takes an empty string as "not given", so an explicit empty value has to be caught
  // here or it would be ignored silently.
  for (const char* name : {"--level", "--data-dir"}) {
    const std::string& value = std::string(name) == "--level" ? o.level : o.dataDir;
    if (cli.Given(name) && value.empty()) {
      std::fprintf(stderr, "ragshot: %s wants a value (got an empty one)\n", name);
      return 2;
    }
  }
  // The bot and the monkey each install their own scripted input, and the runtime would be left
  // with the one set last, so the two cannot be asked for together.
  if (o.monkey < 0 || (o.monkey > 0 && o.autoplay > 0)) {
    std::fprintf(stderr, "ragshot: --monkey wants a number of frames, and no --autoplay\n");
    return 2;
  }
  if (o.autoplay < 0) {
    std::fprintf(stderr, "ragshot: --autoplay wants a number of levels, 1 or more\n");
    return 2;
  }

  rt::LogLevel level;
  if (!rt::Log::ParseLevel(o.logLevel, level)) {
    std::fprintf(stderr, "ragshot: unknown --log-level '%s'\n", o.logLevel.c_str());
    return 2;
  }
  rt::Log::SetLevel(level);
  // Must come before the path is read, because the directory check and the log file below both use
  // it.
  if (!o.dataDir.empty()) rt::Application::SetPersistentDataPath(o.dataDir);
  const std::string& data = rt::Application::persistentDataPath();
  std::string dirError;
  if (!rt::Application::EnsureDirectory(data, &dirError)) {
    std::fprintf(stderr, "ragshot: cannot create the data directory %s (%s)\n", data.c_str(),
                 dirError.c_str());
    return 2;
  }
  // A directory that exists may still refuse new files. Creating one inside it takes both write
  // and search permission, so both are asked for.
  if (::access(data.c_str(), W_OK | X_OK) != 0) {
    std::fprintf(stderr, "ragshot: the data directory %s is not writable (%s)\n", data.c_str(),
                 std::strerror(errno));
    return 2;
  }
  rt::Log::OpenFile(data + "/log.txt");
  // Seeds the game's shared generator before any scene loads. The bot and the monkey get the same
  // number through their options.
  rt::Random::InitState(seed);

  WindowMode mode = o.headless ? WindowMode::Headless : WindowMode::Windowed;
  // A screenshot needs something to draw on, so it overrides --headless.
  if (!o.screenshot.empty()) mode = WindowMode::Offscreen;
  rt::WindowOptions window;
  if (!ParseSize(o.window, window.width, window.height)) {
    std::fprintf(stderr, "ragshot: --window wants WIDTHxHEIGHT, such as 540x960 (got '%s')\n",
                 o.window.c_str());
    return 2;
  }
  // The loop counts frames from 1, so a smaller number would never match and the screenshot run
  // would not end by itself.
  if (mode == WindowMode::Offscreen && o.frame < 1) {
    std::fprintf(stderr, "ragshot: --frame must be 1 or more\n");
    return 2;
  }
  if (mode == WindowMode::Windowed && !HasDisplay()) {
    rt::Log::Warning(
        "ragshot: no display found (DISPLAY and WAYLAND_DISPLAY are unset); running --headless "
        "--autoplay " +
        std::to_string(o.autoplay > 0 ? o.autoplay : 3));
    mode = WindowMode::Headless;
    // A count given by the user is kept; otherwise three levels give the windowless run an end.
    if (o.autoplay == 0) o.autoplay = 3;
  }

  std::unique_ptr<rt::Window> win;
  if (mode != WindowMode::Headless) {
    window.offscreen = mode == WindowMode::Offscreen;
    std::string why;
    win = rt::Window::Create(window, &why);
    // Without a surface there is no picture to write, so a screenshot run fails here, while a
    // windowed run can still go on headless.
    if (!win && mode == WindowMode::Offscreen) {
      rt::Log::Error("ragshot: no screenshot was taken (" + why + ")");
      return 1;
    }
    if (!win) {
      rt::Log::Warning("ragshot: " + why + "; running --headless --autoplay " +
                       std::to_string(o.autoplay > 0 ? o.autoplay : 3));
      // Changed before the clock and screen size are chosen below, so the fallback gets the same
      // setup as a run started with --headless.
      mode = WindowMode::Headless;
      if (o.autoplay == 0) o.autoplay = 3;
    }
  }
  // No visible window dictates the size in these modes, so the --window value is used.
  if (mode != WindowMode::Windowed) rt::Input::SetScreenSize(window.width, window.height);
  // Offscreen counts as headless here, although it does have a window.
  rt::Application::SetHeadless(mode != WindowMode::Windowed);

  std::unique_ptr<rt::Clock> clock;
  if (mode == WindowMode::Windowed)
    clock = std::make_unique<rt::RealClock>();
  else
    clock = std::make_unique<rt::SimulatedClock>();
  // Kept because the next line moves ownership into the runtime; the frame loop still needs the
  // clock for pacing.
  rt::Clock* clockPtr = clock.get();
  rt::Runtime runtime(std::move(clock));
  // The ad provider and the other services end before the runtime and the service stand-ins
  // they are subscribed to, on every way out of here.
  struct ServicesEnd {
    // Locals are destroyed in reverse order of declaration, so this object must stay declared
    // after `runtime` to be destroyed before it.
    ~ServicesEnd() { apps::AppsIntegration::Shutdown(); }
  } servicesEnd;
  // Has to happen before the next statement moves `win` away. From then on the window is reached
  // through `render->window()`.
  if (win) runtime.SetInputSource(win->CreateInputSource());
  auto* render = runtime.AddSystem(std::make_unique<rt::RenderSystem>(std::move(win)),
                                   rt::SystemOrder::kRender);

  if (!o.ads.empty()) {
    if (o.ads != "simulator" && o.ads != "debug" && o.ads != "sdk") {
      std::fprintf(stderr, "ragshot: --ads takes simulator, debug or sdk (got '%s')\n",
                   o.ads.c_str());
      return 2;
    }
    apps::AppsIntegration::SetProviderOverride(o.ads);
  }
  content::RegisterAll();
  content::DemoScene::Register(runtime);
  if (!o.level.empty()) {
    std::string error;
    // Loading the settings may throw; that ends the run with the same exit code as a bad level
    // value.
    try {
      auto settings = data::AssetDatabase::Get<GameSettings>(content::assets::kGameSettings);
      if (app::ApplyLevelOption(o.level, *settings, error) != 0) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return app::kBadLevelExit;
      }
    } catch (const std::exception& e) {
      std::fprintf(stderr, "ragshot: --level: %s\n", e.what());
      return app::kBadLevelExit;
    }
  }
  // The bot plays through a scripted pointer; a window's own events are then ignored.
  app::Bot* bot = nullptr;
  if (o.autoplay > 0) {
    auto scripted = std::make_unique<rt::ScriptedInput>();
    app::Bot::Options botOptions;
    botOptions.seed = seed;
    botOptions.levels = o.autoplay;
    // The bot receives a raw pointer to the input, whose ownership passes to the runtime just
    // after. Replacing the input source later would cut the bot off from the game.
    bot = runtime.AddSystem(
        std::make_unique<app::Bot>(runtime, scripted.get(), botOptions, PrintLine),
        app::Bot::kOrder);
    runtime.SetInputSource(std::move(scripted));
  }
  if (o.monkey > 0) {
    auto scripted = std::make_unique<rt::ScriptedInput>();
    runtime.AddSystem(std::make_unique<app::Monkey>(
                          runtime, scripted.get(), app::Monkey::Options{seed, o.monkey}, PrintLine),
                      app::Monkey::kOrder);
    runtime.SetInputSource(std::move(scripted));
  }
  // Skipped when a bot or monkey plays, as the script would take the place of their input.
  if (!o.input.empty() && !bot && o.monkey <= 0) {
    std::string error;
    auto script = app::InputScript::Load(o.input, window.height, error);
    if (!script) {
      std::fprintf(stderr, "ragshot: --input: %s\n", error.c_str());
      return 2;
    }
    runtime.SetInputSource(std::move(script));
  }
  if (runtime.sceneNames().empty()) {
    runtime.Frame();
    rt::Log::Info("ragshot: no scene is registered yet; the frame loop ran and stops here");
    return 0;
  }
  // Started ahead of the first scene, so sounds from its loading are captured as well.
  if (!o.recordSound.empty()) rt::AudioSystem::Instance().StartCapture(o.recordSound);
  runtime.LoadSceneNow(StartScene(runtime, o.demo));

  const bool windowed = mode == WindowMode::Windowed;
  std::vector<double> frameMs;
  for (int64_t n = 1; !runtime.quitRequested(); ++n) {
    // Requested before the frame runs, so that this same frame is captured; the result is read
    // after it.
    if (mode == WindowMode::Offscreen && n == o.frame) render->RequestScreenshot(o.screenshot);
    // Opens the screen 30 frames ahead of the capture so it has time to appear. With the default
    // frame 60 that is before frame 30; with --frame 10 the result would be negative and is raised
    // to 1.
    if (!o.show.empty() && n == std::max<int64_t>(1, o.frame - 30)) ShowScreen(o.show);
    // Only the work inside Frame is timed; the pacing wait at the end of the loop stays out of the
    // figures.
    auto frameStart = std::chrono::steady_clock::now();
    runtime.Frame();
    if (o.frameStats)
      frameMs.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart)
              .count());
    if (mode == WindowMode::Offscreen && n == o.frame) {
      return render->screenshotWritten() ? 0 : 1;
    }
    // Checked after the frame, so --frames 1 runs exactly one.
    if (o.frames > 0 && n >= o.frames) break;
    // Active vertical sync already holds the loop to the display's rate, and waiting as well would
    // slow it further. Runs without a visible window are not paced at all.
    if (windowed && !(render->window() && render->window()->vSyncActive())) {
      // Unset (-1) means the usual 60 frames per second.
      int fps = rt::Time::targetFrameRate() > 0 ? rt::Time::targetFrameRate() : 60;
      clockPtr->WaitForNextFrame(fps);
    }
  }
  if (auto* audio = rt::AudioSystem::TryInstance(); audio && audio->capturing())
    audio->StopCapture();
  if (o.frameStats && !frameMs.empty()) {
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double v : frameMs) sum += v;
    char line[160];
    // The p95 index is rounded down: 60 frames give 57, the 58th smallest time, and a single frame
    // gives 0. For a non-empty list it stays below the size.
    std::snprintf(line, sizeof line, "frames: %zu, mean %.2f ms, p95 %.2f ms, max %.2f ms",
                  frameMs.size(), sum / static_cast<double>(frameMs.size()),
                  sorted[sorted.size() * 95 / 100], sorted.back());
    PrintLine(line);
  }
  if (bot) {
    // On the simulated clock, game time and wall time drift apart, so the summary is given both.
    double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    PrintLine(app::FormatSummary(bot->levelsEnded(), bot->won(), bot->lost(),
                                 rt::Time::realtimeSinceStartup(), wall));
  }
  return runtime.exitCode();
}

}  // namespace ragshot::app
