#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/input/PlaybackInput.h"

namespace ragshot::app {

// A recorded run, for bug reports: what it needs to start the same way (the build, the seed,
// the settings, the shipped data and the saves it started from), every input event by frame,
// and what it showed (a body hash per frame, the lines it printed, the saves at the end) for
// a replay to be checked against. Stored as text, one item a line; the saves in base64.
struct Recording {
  static constexpr int kFormat = 1;
  struct FileHash {
    std::string path;  // relative to its folder
    uint64_t hash = 0;
  };
  struct Save {
    std::string path;  // relative to the data directory
    std::string bytes;
  };
  struct Printed {
    int64_t frame = 0;
    std::string text;
  };

  std::string version;
  uint64_t seed = 0;
  std::string window = "540x960";
  int screenWidth = 540, screenHeight = 960;
  std::string ads;    // empty: the settings' provider
  std::string level;  // empty: none (the saved progress)
  int autoplay = 0;
  int monkey = 0;
  bool realClock = false;  // the readings are kept in `clock`; else the simulated clock
  int64_t calendar = 0;    // the wall clock at the start, seconds since the epoch
  std::vector<FileHash> assets;
  std::vector<Save> saves;
  std::vector<rt::PlaybackInput::Step> events;
  std::vector<int64_t> clock;    // microseconds, frame i + 1
  std::vector<uint64_t> hashes;  // bodies, at the end of frame i + 1
  std::vector<Printed> printed;
  std::vector<FileHash> finals;  // the saves at the end
  int64_t frames = 0;
  int exitCode = 0;

  // False with `error` naming the one problem (truncated, another build, a bad line).
  static bool Load(const std::string& path, Recording& out, std::string& error);
  // Everything before the first frame, ending with the "events" line.
  std::string HeaderText() const;
};

// This build's version (its commit, "-dirty" with local changes): recordings name it.
const char* BuildVersion();
// The files that make up the game's state in a data directory (everything but the log and the
// service stand-ins' event streams), relative to it and sorted.
std::vector<std::string> StateFiles(const std::string& dir);
// Every file below `dir`, sorted, with its hash.
std::vector<Recording::FileHash> HashFiles(const std::string& dir,
                                           const std::vector<std::string>& paths);
std::vector<std::string> AllFiles(const std::string& dir);
bool ReadWholeFile(const std::string& path, std::string& out);

}  // namespace ragshot::app
