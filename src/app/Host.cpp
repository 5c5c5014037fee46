/*
 * Turns a command line into one run of the game and an exit code. RunMain checks the options,
 * loads the recording of a replay, prepares the data directory, the log and the random seed, then
 * calls Play. Play settles on a window mode, a clock and an input source, adds the bot, monkey or
 * level watcher, and drives the runtime frame by frame. They share a Session, whose pointers stay
 * null for features that are off and in which Play leaves the frame count and any divergence. The
 * recording is finished, or the replay's saves compared, only after Play has returned.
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
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/BodyTrace.h"
#include "app/Bot.h"
#include "app/InputScript.h"
#include "app/LevelWatch.h"
#include "app/Monkey.h"
#include "app/Recording.h"
#include "app/RecordingWriter.h"
#include "app/ReplayCheck.h"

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
#include "runtime/input/PlaybackInput.h"
#include "runtime/input/RecordingInput.h"
#include "runtime/render/RenderSystem.h"
#include "runtime/render/Window.h"
#include "runtime/time/Calendar.h"
#include "runtime/time/Clock.h"
#include "runtime/time/PlaybackClock.h"
#include "runtime/time/RecordingClock.h"
#include "runtime/time/Time.h"

namespace ragshot::app {

namespace {
// Headless has no window at all, while Offscreen still creates one, unshown, so that there is a
// picture to save. Both count as headless for the application.
enum class WindowMode { Windowed, Headless, Offscreen };

// The values as typed: an empty string or a zero mostly means "not asked for". A replay overwrites
// some of them from its recording, and Play may change `autoplay` when it has to do without a
// window.
struct Options {
  bool headless = false;
  int autoplay = 0;
  // Kept as text so that ParseSeed can refuse signs, stray characters and values too large for 64
  // bits.
  std::string seed;
  std::string dataDir;
  std::string window = "540x960";
  std::string screenshot;
  // Counted from 1. It also times --show, which opens its screen 30 frames earlier.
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
  std::string record;
  std::string replay;
  std::string traceBodies;
};

// What a recorded or replayed run carries through the frame loop.
struct Session {
  RecordingWriter* writer = nullptr;  // --record
  Recording* header = nullptr;        // --record: filled in as the run starts
  const Recording* replay = nullptr;  // --replay
  ReplayCheck* check = nullptr;       // --replay
  BodyTrace* trace = nullptr;         // --trace-bodies
  int64_t frame = 0;                  // the frame running now, from 1
  // Stays 0 when Play returns before its loop; otherwise the last frame that ran to its end.
  int64_t framesRun = 0;
  // Set by a printed line, a body hash or the final comparison that differs from the recording.
  // During the run it ends the loop after the current frame.
  bool diverged = false;
};

// Opens the screen whose object bears `name` (for screenshots of screens that wait for a tap).
void ShowScreen(const std::string& name) {
  // Panels are looked for among all components before anything is merely switched on, so a plain
  // component found earlier on the same object does not win over its panel.
  for (rt::Component* c : rt::FindObjectsOfType<rt::Component>(true))
    if (c->gameObject()->name() == name)
      if (auto* panel = dynamic_cast<IPanel*>(c)) {
        // A screen may refuse to open in this state (the key prize without keys): say so and
        // go on, as the game does for a refused screen.
        try {
          panel->Show();
        } catch (const std::exception& e) {
          rt::Log::Error("ragshot: --show " + name + ": " + e.what());
        }
        // Leaves after the first panel of that name, even when it refused to open.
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

// Leaves `w` and `h` untouched when it fails. Either case of "x" will do, and both sides must lie
// in 64..8192.
bool ParseSize(const std::string& text, int& w, int& h) {
  int a = 0, b = 0;
  char x = 0, extra = 0;
  // The fourth conversion is there to catch trailing text: "540x960" fills three fields and
  // passes, "540x960p" fills four and "540x" only two, so both are refused.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &a, &x, &b, &extra) != 3) return false;
  if ((x != 'x' && x != 'X') || a < 64 || b < 64 || a > 8192 || b > 8192) return false;
  w = a;
  h = b;
  return true;
}

// A plain decimal in 0..2^64-1: no sign, exponent, spaces or wrap-around.
bool ParseSeed(const std::string& text, uint64_t& out) {
  // 20 digits is the length of the largest 64-bit number. Leading zeros count towards it.
  if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  uint64_t v = 0;
  for (char c : text) {
    uint64_t digit = static_cast<uint64_t>(c - '0');
    // Tested before multiplying, since unsigned arithmetic would wrap silently. With v =
    // 1844674407370955161 the limit for digit 5 is that same number, so the largest seed passes;
    // for digit 6 the limit is one lower and the text is refused.
    if (v > (UINT64_MAX - digit) / 10) return false;
    v = v * 10 + digit;
  }
  out = v;
  return true;
}

// A variable that is set but empty counts as no display.
bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// The scene to start on: the game's own when it has one, else the demo.
// The bot's lines go to standard output, one per line, as they happen.
void PrintLine(const std::string& line) {
  std::fprintf(stdout, "%s\n", line.c_str());
  // Output to a pipe or file is buffered in blocks, so without the flush a reader would get the
  // lines late.
  std::fflush(stdout);
}

// Tries the demo if asked for, then "Loading", then the first registered scene that is not the
// demo, and the demo last. The name is empty only when none of these exists, which Play rules out
// by returning early on an empty scene list.
std::string StartScene(const rt::Runtime& runtime, bool demo) {
  if (demo && runtime.HasScene(content::DemoScene::kName)) return content::DemoScene::kName;
  if (runtime.HasScene("Loading")) return "Loading";
  for (const std::string& name : runtime.sceneNames())
    if (name != content::DemoScene::kName) return name;
  return runtime.HasScene(content::DemoScene::kName) ? content::DemoScene::kName : "";
}
// Writes a recording's starting saves into an empty data directory.
bool WriteSaves(const std::string& dir, const std::vector<Recording::Save>& saves,
                std::string& error) {
  for (const Recording::Save& f : saves) {
    const std::filesystem::path path = std::filesystem::path(dir) / f.path;
    std::error_code ec;
    // The error code is not looked at here: without its directory the file cannot be opened, and
    // the check after the write reports that.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary);
    out << f.bytes;
    // One test covers a failed open, a failed write and a failed flush, because the stream keeps
    // its error state. The flush matters: a full disk may show only when the buffer is written
    // out.
    if (!out.flush()) {
      error = "cannot write " + path.string();
      return false;
    }
  }
  return true;
}

// A replay's data directory: the one given (absent or empty, so nothing is overwritten), else
// a scratch one removed at exit.
struct ReplayData {
  // Empty when the user named the directory, which is then kept.
  std::string scratch;
  ~ReplayData() {
    std::error_code ec;
    // The overload with an error code is used because an exception leaving a destructor would end
    // the program.
    if (!scratch.empty()) std::filesystem::remove_all(scratch, ec);
  }
};

// The run itself, once the options are checked and the data directory is ready: the window,
// the runtime, the game and the frame loop. Returns the exit code.
int Play(Options& o, uint64_t seed, rt::WindowOptions window, WindowMode mode, Session& session,
         const std::chrono::steady_clock::time_point wallStart);

}  // namespace

// Returns 2 for options or directories it refuses and 1 when a recording cannot be finished or a
// replay differs. Otherwise the code comes from the command line parser or from Play.
int RunMain(int argc, char** argv) {
  // Taken before anything else, so the wall time in the bot's summary includes the setup.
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
  cli.AddOption("--record", &o.record,
                "Record this run (settings, saves, every input event) to FILE for --replay");
  cli.AddOption("--replay", &o.replay,
                "Play a recorded run again, bit for bit, on a scratch data directory unless "
                "--data-dir names an empty one");
  cli.AddOption("--trace-bodies", &o.traceBodies,
                "Write every body's position, rotation and velocities at every frame to FILE");
  // A negative code means carry on; zero or more ends the program here with that code.
  if (int code = cli.Parse(argc, argv); code >= 0) return code;

  // A replay takes the run's settings from its recording, and checks it can play it before
  // anything is written.
  Recording replay;
  // Lives until RunMain returns, so the scratch directory outlasts Play and the comparison of the
  // saves, and is removed on the early returns too.
  ReplayData replayData;
  if (!o.replay.empty()) {
    // These would contradict what the recording fixes or bring in other input. Options such as
    // --headless, --screenshot and --trace-bodies stay allowed, as they change how a replay is
    // shown or examined.
    for (const char* name : {"--record", "--autoplay", "--seed", "--level", "--ads", "--window",
                             "--input", "--monkey", "--demo", "--frames", "--show"})
      if (cli.Given(name)) {
        std::fprintf(stderr,
                     "ragshot: --replay takes the run's settings from the recording; drop %s\n",
                     name);
        return 2;
      }
    std::string why;
    if (!Recording::Load(o.replay, replay, why)) {
      std::fprintf(stderr, "ragshot: --replay %s %s\n", o.replay.c_str(), why.c_str());
      return 2;
    }
    // An empty answer means the assets match. Asking now means that a mismatch leaves no directory
    // or saves behind.
    why = ReplayCheck(replay).CompareAssets(rt::Application::assetsPath());
    if (!why.empty()) {
      std::fprintf(stderr, "ragshot: --replay %s: %s\n", o.replay.c_str(), why.c_str());
      return 2;
    }
    // The recorded settings are put in as if they had been typed, so the checks below cover them
    // too. The seed goes back to text because ParseSeed reads it from there.
    o.seed = std::to_string(replay.seed);
    o.window = replay.window;
    o.ads = replay.ads;
    o.level = replay.level;
    o.autoplay = replay.autoplay;
    o.monkey = replay.monkey;
    if (cli.Given("--data-dir")) {
      std::error_code ec;
      // A directory that does not exist yet is fine and is created later. An empty name also gets
      // past this test, but the check for empty values below refuses it.
      if (std::filesystem::exists(o.dataDir, ec) && !std::filesystem::is_empty(o.dataDir, ec)) {
        std::fprintf(stderr,
                     "ragshot: --replay writes the recorded saves into --data-dir, and %s is not "
                     "empty; name an empty or new directory, or none for a scratch one\n",
                     o.dataDir.c_str());
        return 2;
      }
    } else {
      std::string pattern =
          (std::filesystem::temp_directory_path() / "ragshot-replay-XXXXXX").string();
      // mkdtemp replaces the X's in the buffer with the name it made, so `pattern` must be
      // writable and holds the real path only after this call.
      if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "ragshot: --replay: cannot make a scratch data directory (%s)\n",
                     std::strerror(errno));
        return 2;
      }
      // Set only once the directory exists, so the destructor has nothing to remove after a
      // failure.
      replayData.scratch = pattern;
      o.dataDir = pattern;
    }
  }

  uint64_t seed = 0;
  // Without --seed or a replay the text is not parsed and the seed stays 0. An explicit empty
  // --seed is refused.
  if ((cli.Given("--seed") || !o.replay.empty()) && !ParseSeed(o.seed, seed)) {
    std::fprintf(stderr,
                 "ragshot: --seed wants a whole number from 0 to 18446744073709551615 "
                 "(got '%s')\n",
                 o.seed.c_str());
    return 2;
  }
  // Further down an empty string stands for "not given", so without this check an explicit empty
  // value, perhaps from an unset shell variable, would be ignored without a word.
  for (const char* name : {"--level", "--data-dir", "--record", "--trace-bodies"}) {
    const std::string& value = std::string(name) == "--level"      ? o.level
                               : std::string(name) == "--data-dir" ? o.dataDir
                               : std::string(name) == "--record"   ? o.record
                                                                   : o.traceBodies;
    if (cli.Given(name) && value.empty()) {
      std::fprintf(stderr, "ragshot: %s wants a value (got an empty one)\n", name);
      return 2;
    }
  }
  // The bot and the monkey each bring their own scripted pointer, and the runtime takes a single
  // input source.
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
  WindowMode mode = o.headless ? WindowMode::Headless : WindowMode::Windowed;
  // Comes second so that --screenshot wins over --headless: a picture needs a window, if only an
  // offscreen one.
  if (!o.screenshot.empty()) mode = WindowMode::Offscreen;
  rt::WindowOptions window;
  if (!ParseSize(o.window, window.width, window.height)) {
    std::fprintf(stderr, "ragshot: --window wants WIDTHxHEIGHT, such as 540x960 (got '%s')\n",
                 o.window.c_str());
    return 2;
  }
  // The loop counts from 1, so a frame of 0 or less would never come up and the capture would
  // never happen.
  if (mode == WindowMode::Offscreen && o.frame < 1) {
    std::fprintf(stderr, "ragshot: --frame must be 1 or more\n");
    return 2;
  }

  // Session holds pointers to these, so they are declared here, where they outlive Play.
  RecordingWriter writer;
  Recording header;
  BodyTrace trace;
  std::string why;
  // Opened before the game starts, so a path that cannot be written ends the run at once and not
  // after it has been played.
  if (!o.record.empty() && !writer.Open(o.record, why)) {
    std::fprintf(stderr, "ragshot: --record: %s\n", why.c_str());
    return 2;
  }
  if (!o.traceBodies.empty() && !trace.Open(o.traceBodies, why)) {
    std::fprintf(stderr, "ragshot: --trace-bodies: %s\n", why.c_str());
    return 2;
  }

  rt::Log::SetLevel(level);
  // Has to come before the path is read back, as everything below works from `data`.
  if (!o.dataDir.empty()) rt::Application::SetPersistentDataPath(o.dataDir);
  const std::string& data = rt::Application::persistentDataPath();
  std::string dirError;
  if (!rt::Application::EnsureDirectory(data, &dirError)) {
    std::fprintf(stderr, "ragshot: cannot create the data directory %s (%s)\n", data.c_str(),
                 dirError.c_str());
    return 2;
  }
  // A directory that was already there may still refuse writes. Creating a file in it takes both
  // write and search permission.
  if (::access(data.c_str(), W_OK | X_OK) != 0) {
    std::fprintf(stderr, "ragshot: the data directory %s is not writable (%s)\n", data.c_str(),
                 std::strerror(errno));
    return 2;
  }
  Session session;
  // Built in any case, but consulted only through `session.check`, which stays null without
  // --replay.
  ReplayCheck check(replay);
  if (!o.replay.empty()) {
    // The saves must be on disk before Play starts the game, which is to begin from the recorded
    // state.
    if (!WriteSaves(data, replay.saves, why)) {
      std::fprintf(stderr, "ragshot: --replay: %s\n", why.c_str());
      return 2;
    }
    rt::Calendar::SetStart(replay.calendar);
    session.replay = &replay;
    session.check = &check;
  }
  if (!o.record.empty()) {
    // What the run starts from; the header is written once the screen is known.
    header.version = BuildVersion();
    header.seed = seed;
    header.window = o.window;
    header.ads = o.ads;
    header.level = o.level;
    header.calendar = rt::Calendar::start();
    header.assets =
        HashFiles(rt::Application::assetsPath(), AllFiles(rt::Application::assetsPath()));
    // Read before the log is opened and the game runs, so that the recording holds the state the
    // run started from.
    for (const std::string& path : StateFiles(data)) {
      // The entry goes in with empty contents and is then filled in place, which spares a copy of
      // the file's bytes.
      header.saves.push_back({path, ""});
      ReadWholeFile(data + "/" + path, header.saves.back().bytes);
    }
    session.writer = &writer;
    session.header = &header;
  }
  if (!o.traceBodies.empty()) session.trace = &trace;
  // Needs the directory checked above, and waits until the starting saves have been collected.
  rt::Log::OpenFile(data + "/log.txt");
  rt::Random::InitState(seed);

  int code = Play(o, seed, window, mode, session, wallStart);
  // The runtime and the services are gone: every save has reached the disk.
  if (session.writer && !writer.Finish(data, session.framesRun, code, why)) {
    // A recording that cannot be finished makes the run fail, whatever code the game itself ended
    // with.
    std::fprintf(stderr, "ragshot: --record: %s\n", why.c_str());
    return 1;
  }
  // Skipped after an earlier divergence, whose problem is the one to report, and for a screenshot,
  // which stops at its own frame and so cannot be held to the whole recording.
  if (session.check && !session.diverged && mode != WindowMode::Offscreen &&
      !check.Finish(data, session.framesRun, code))
    session.diverged = true;
  if (session.diverged) {
    std::fprintf(stderr, "ragshot: --replay %s: %s\n", o.replay.c_str(), check.problem().c_str());
    return 1;
  }
  if (session.check && mode != WindowMode::Offscreen)
    PrintLine("replay: " + std::to_string(session.framesRun) +
              " frames, the same bodies, lines and saves as the recording");
  return code;
}

namespace {

// Takes `o` by reference because falling back to headless may change the bot's level count;
// `window` and `mode` are copies it can adjust. Returns the screenshot's result if one was taken,
// its own code for a setup failure, or else the runtime's exit code.
int Play(Options& o, uint64_t seed, rt::WindowOptions window, WindowMode mode, Session& session,
         const std::chrono::steady_clock::time_point wallStart) {
  const bool replaying = session.replay != nullptr;
  // Switches a windowed run to headless. Without --autoplay the bot is given 3 levels, while
  // --autoplay 5 stays at 5. A replay keeps its recorded count, since a different one would no
  // longer match.
  const auto fallBack = [&](const std::string& why) {
    if (replaying) {
      rt::Log::Warning("ragshot: " + why + "; replaying --headless");
    } else {
      rt::Log::Warning("ragshot: " + why + "; running --headless --autoplay " +
                       std::to_string(o.autoplay > 0 ? o.autoplay : 3));
      if (o.autoplay == 0) o.autoplay = 3;
    }
    mode = WindowMode::Headless;
  };
  if (mode == WindowMode::Windowed && !HasDisplay())
    fallBack("no display found (DISPLAY and WAYLAND_DISPLAY are unset)");

  std::unique_ptr<rt::Window> win;
  if (mode != WindowMode::Headless) {
    window.offscreen = mode == WindowMode::Offscreen;
    std::string why;
    win = rt::Window::Create(window, &why);
    // A screenshot has nothing to fall back to, so this fails, while a windowed run goes on
    // headless.
    if (!win && mode == WindowMode::Offscreen) {
      rt::Log::Error("ragshot: no screenshot was taken (" + why + ")");
      return 1;
    }
    if (!win) fallBack(why);
  }
  if (mode != WindowMode::Windowed) rt::Input::SetScreenSize(window.width, window.height);
  // Comes after the line above so that the recorded size wins, in a window as well: the recorded
  // run was laid out and played on that screen.
  if (replaying)
    rt::Input::SetScreenSize(session.replay->screenWidth, session.replay->screenHeight);
  rt::Application::SetHeadless(mode != WindowMode::Windowed);
  // Fixed only here, after both places that may fall back to headless.
  const bool windowed = mode == WindowMode::Windowed;

  // The clock: simulated headless; a window's real one, kept by a recording and handed back
  // by its replay.
  std::unique_ptr<rt::Clock> clock;
  std::unique_ptr<rt::Clock> pacer;  // a replay of a simulated run in a window
  // The recording decides the kind of clock, not the present mode: a run made on a real clock gets
  // its recorded times back, even headless.
  if (replaying && session.replay->realClock) {
    clock = std::make_unique<rt::PlaybackClock>(session.replay->clock, windowed);
  } else if (replaying || !windowed) {
    clock = std::make_unique<rt::SimulatedClock>();
    // The simulated clock still drives the game; this one is used only to wait between frames, so
    // that a person can watch.
    if (windowed) pacer = std::make_unique<rt::RealClock>();
  } else if (session.writer) {
    RecordingWriter* writer = session.writer;
    // Wraps the real clock and passes each reading to the writer, for PlaybackClock to hand back
    // in a replay.
    clock = std::make_unique<rt::RecordingClock>(
        std::make_unique<rt::RealClock>(),
        [writer](int64_t frame, int64_t micros) { writer->Time(frame, micros); });
  } else {
    clock = std::make_unique<rt::RealClock>();
  }
  // `windowed` tells which clock was chosen above, and a replay picks its own clock by this flag.
  if (session.header) session.header->realClock = windowed;
  // Taken before `clock` is moved into the runtime, which owns it from then on. The pacer stays
  // with Play.
  rt::Clock* clockPtr = pacer ? pacer.get() : clock.get();
  rt::Runtime runtime(std::move(clock));
  // The ad provider and the other services end before the runtime and the service stand-ins
  // they are subscribed to, on every way out of here.
  struct ServicesEnd {
    // Locals are destroyed in reverse order, so this struct must stay declared after `runtime` for
    // the services to end first.
    ~ServicesEnd() { apps::AppsIntegration::Shutdown(); }
  } servicesEnd;
  std::unique_ptr<rt::InputSource> source;
  // Must come before the next statement, which moves the window into the render system.
  if (win) source = win->CreateInputSource();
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
    // An exception while the settings are fetched or the level is applied ends with the same exit
    // code as a level that is refused.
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
  // A replay plays the recorded events; the bot or the monkey that made them watches, its
  // own steps dropped, and tells what it saw.
  std::unique_ptr<rt::PlaybackInput> playback;
  if (replaying) {
    playback = std::make_unique<rt::PlaybackInput>(session.replay->events);
    // In a window the playback takes over the window's source, which leaves `source` empty until
    // it is set below.
    if (windowed) playback->SetWindowSource(std::move(source));
  }
  // What the game prints during a frame goes into a recording, and is held to it in a replay.
  auto print = [&session](const std::string& line) {
    PrintLine(line);
    if (session.writer) session.writer->Print(session.frame, line);
    // Only raises the flag. The frame under way still runs to its end, and the loop stops after
    // it. Lines printed before the loop carry frame 0.
    if (session.check && !session.check->Print(session.frame, line)) session.diverged = true;
  };
  // The bot plays through a scripted pointer; a window's own events are then ignored.
  app::Bot* bot = nullptr;
  if (o.autoplay > 0) {
    // The bot holds a plain pointer to this object, which stays alive because `source` takes it
    // over and then passes it to the runtime. In a replay the bot steers the playback's shadow
    // instead, and this object is dropped when the playback becomes the source.
    auto scripted = std::make_unique<rt::ScriptedInput>();
    app::Bot::Options botOptions;
    botOptions.seed = seed;
    botOptions.levels = o.autoplay;
    bot = runtime.AddSystem(
        std::make_unique<app::Bot>(runtime, playback ? &playback->shadow() : scripted.get(),
                                   botOptions, print),
        app::Bot::kOrder);
    source = std::move(scripted);
  }
  // Wired like the bot, including the shadow pointer in a replay.
  if (o.monkey > 0) {
    auto scripted = std::make_unique<rt::ScriptedInput>();
    runtime.AddSystem(
        std::make_unique<app::Monkey>(runtime, playback ? &playback->shadow() : scripted.get(),
                                      app::Monkey::Options{seed, o.monkey}, print),
        app::Monkey::kOrder);
    source = std::move(scripted);
  }
  // A recorded person (or pointer script) gets the bot's level lines too, to hold a replay to.
  if ((session.writer || session.check) && !bot && o.monkey <= 0)
    runtime.AddSystem(std::make_unique<app::LevelWatch>(runtime, print), app::LevelWatch::kOrder);
  // The bot and the monkey take precedence: a script given along with either is not even loaded.
  if (!o.input.empty() && !bot && o.monkey <= 0) {
    std::string error;
    auto script = app::InputScript::Load(o.input, window.height, error);
    if (!script) {
      std::fprintf(stderr, "ragshot: --input: %s\n", error.c_str());
      return 2;
    }
    source = std::move(script);
  }
  if (playback) {
    source = std::move(playback);
  } else if (session.writer) {
    RecordingWriter* writer = session.writer;
    // Wraps whichever source was chosen above, so events from a window, the bot, the monkey or a
    // script are recorded alike.
    source = std::make_unique<rt::RecordingInput>(
        std::move(source),
        [writer](int64_t frame, const rt::InputEvent& e) { writer->Event(frame, e); });
  }
  runtime.SetInputSource(std::move(source));
  if (runtime.sceneNames().empty()) {
    runtime.Frame();
    rt::Log::Info("ragshot: no scene is registered yet; the frame loop ran and stops here");
    return 0;
  }
  // Written only now because the window may have set the screen size and a fallback may have
  // changed `autoplay`.
  if (session.header) {
    session.header->screenWidth = rt::Input::screenWidth();
    session.header->screenHeight = rt::Input::screenHeight();
    session.header->autoplay = o.autoplay;
    session.header->monkey = o.monkey;
    session.writer->Header(*session.header);
  }
  // Started before the scene loads, so that sounds from its first moments are captured too.
  if (!o.recordSound.empty()) rt::AudioSystem::Instance().StartCapture(o.recordSound);
  runtime.LoadSceneNow(StartScene(runtime, o.demo));

  std::vector<double> frameMs;
  // -1 means that no screenshot has decided the result.
  int code = -1;
  const bool hashing = session.writer || session.check;
  for (int64_t n = 1; !runtime.quitRequested(); ++n) {
    // A replay ends with the last recorded frame, even if nothing asks the game to quit.
    if (replaying && n > session.replay->frames) break;
    session.frame = n;
    // The request has to precede Frame(), which draws the picture; whether it was written is
    // checked after the frame.
    if (mode == WindowMode::Offscreen && n == o.frame) render->RequestScreenshot(o.screenshot);
    // With the default --frame 60 the screen opens at frame 30, which leaves it 30 frames to
    // settle. For --frame 10 the difference is negative, so it opens at frame 1.
    if (!o.show.empty() && n == std::max<int64_t>(1, o.frame - 30)) ShowScreen(o.show);
    auto frameStart = std::chrono::steady_clock::now();
    runtime.Frame();
    session.framesRun = n;
    // Measured before hashing, tracing and waiting, so the figures cover the work of the frame
    // alone.
    if (o.frameStats)
      frameMs.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart)
              .count());
    if (hashing) {
      const uint64_t hash = BodyTrace::Hash();
      if (session.writer) session.writer->Hash(n, hash);
      if (session.check && !session.check->Frame(n, hash)) session.diverged = true;
    }
    // Written before the check for divergence, so that the trace still holds the frame that
    // differed.
    if (session.trace) session.trace->Write(n);
    if (session.diverged) break;
    if (mode == WindowMode::Offscreen && n == o.frame) {
      code = render->screenshotWritten() ? 0 : 1;
      break;
    }
    if (o.frames > 0 && n >= o.frames) break;
    // With vertical sync the display already sets the pace, and without a window the frames run as
    // fast as they can.
    if (windowed && !(render->window() && render->window()->vSyncActive())) {
      // Unset (-1) means the usual 60 frames per second.
      int fps = rt::Time::targetFrameRate() > 0 ? rt::Time::targetFrameRate() : 60;
      clockPtr->WaitForNextFrame(fps);
    }
  }
  // Ends the capture while the runtime and its systems still exist.
  if (auto* audio = rt::AudioSystem::TryInstance(); audio && audio->capturing())
    audio->StopCapture();
  if (o.frameStats && !frameMs.empty()) {
    std::vector<double> sorted = frameMs;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double v : frameMs) sum += v;
    char line[160];
    // The p95 index is rounded down: 60 frames give 60 * 95 / 100 = 57, the 58th smallest time,
    // and a single frame gives 0. It stays below the size for any count above zero.
    std::snprintf(line, sizeof line, "frames: %zu, mean %.2f ms, p95 %.2f ms, max %.2f ms",
                  frameMs.size(), sum / static_cast<double>(frameMs.size()),
                  sorted[sorted.size() * 95 / 100], sorted.back());
    PrintLine(line);
  }
  if (bot) {
    // Real time since RunMain began. The summary shows it beside the game's own clock, which is a
    // simulated one in a headless run.
    double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    PrintLine(app::FormatSummary(bot->levelsEnded(), bot->won(), bot->lost(),
                                 rt::Time::realtimeSinceStartup(), wall));
  }
  return code >= 0 ? code : runtime.exitCode();
}

}  // namespace

}  // namespace ragshot::app
