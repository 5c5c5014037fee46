// Checks a data directory after the game was killed: every save, the preferences and the
// notification schedule parse; no key that was saved before is gone; the player's progress
// never went back. Usage: ragshot_savecheck DATA_DIR STATE_FILE. STATE_FILE holds what the
// previous check saw (absent the first time) and is rewritten. Exit 0 when sound, 1 otherwise,
// with one line per fault.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "runtime/core/Json.h"
#include "runtime/storage/JsonFile.h"

namespace {

using ragshot::rt::Json;
using ragshot::rt::JsonFile;
namespace fs = std::filesystem;

// Counters that only grow while the bot plays.
const char* const kGrowing[] = {"PlayerLevel", "LevelCount"};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: ragshot_savecheck DATA_DIR STATE_FILE\n");
    return 2;
  }
  const std::string dir = argv[1];
  const std::string statePath = argv[2];
  Json previous = Json::MakeObject();
  if (JsonFile::ReadResult r = JsonFile::Read(statePath); r.status == JsonFile::Status::Ok)
    previous = std::move(r.object);

  int faults = 0;
  auto fault = [&](const std::string& line) {
    std::printf("savecheck: %s\n", line.c_str());
    ++faults;
  };
  std::map<std::string, fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::path(dir) / "data", ec))
    if (e.path().extension() == ".json") files[e.path().filename().string()] = e.path();
  for (const char* top : {"prefs.json", "notifications.json"})
    if (fs::exists(fs::path(dir) / top)) files[top] = fs::path(dir) / top;

  Json state = Json::MakeObject();
  for (const auto& [name, path] : files) {
    JsonFile::ReadResult r = JsonFile::Read(path.string());
    if (r.status != JsonFile::Status::Ok) {
      fault(name + " does not parse (" + r.error + ")");
      continue;
    }
    Json keys = Json::MakeObject();
    for (const auto& [k, v] : r.object.asObject())
      if (v.isInt())
        keys.set(k, v.asInt());
      else
        keys.set(k, true);
    if (const Json* before = previous.find(name)) {
      for (const auto& [k, v] : before->asObject()) {
        const Json* now = keys.find(k);
        if (!now) {
          fault(name + ": key " + k + " was saved before and is gone");
          continue;
        }
        for (const char* g : kGrowing)
          if (k == g && v.isInt() && now->isInt() && now->asInt() < v.asInt())
            fault(name + ": " + k + " went back from " + std::to_string(v.asInt()) + " to " +
                  std::to_string(now->asInt()));
      }
    }
    state.set(name, std::move(keys));
  }
  for (const auto& [name, before] : previous.asObject())
    if (!files.count(name)) fault(name + " was there before and is gone");
  std::string error;
  if (!JsonFile::Replace(statePath, state, nullptr, &error)) {
    std::fprintf(stderr, "savecheck: cannot write %s: %s\n", statePath.c_str(), error.c_str());
    return 2;
  }
  return faults == 0 ? 0 : 1;
}
