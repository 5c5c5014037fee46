#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/core/Application.h"
#include "runtime/core/Log.h"
#include "runtime/core/SourceAssets.h"

namespace ragshot::fuzz {

// One private directory per fuzzing process: a data directory and a copy of the shipped
// assets that the targets may overwrite. Removed when the process ends normally.
class FuzzDirs {
 public:
  static FuzzDirs& Get() {
    static FuzzDirs dirs;
    return dirs;
  }
  std::string root, data, assets;

  // A world kept to the end of the process: the runtime must not outlive the statics it uses.
  // Its own data directory goes at once; the fuzzing directory serves instead.
  template <class World>
  World* Keep(World* world) const {
    std::error_code ec;
    std::filesystem::remove_all(world->dataDir, ec);
    rt::Application::SetPersistentDataPath(data);
    return world;
  }

  void Write(const std::string& path, const uint8_t* bytes, size_t size) const {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  }

 private:
  FuzzDirs() {
    namespace fs = std::filesystem;
    root = (fs::temp_directory_path() / ("ragshot-fuzz-" + std::to_string(::getpid()))).string();
    data = root + "/data";
    assets = root + "/assets";
    fs::remove_all(root);
    fs::create_directories(data);
    fs::copy(RAGSHOT_SOURCE_ASSETS, assets, fs::copy_options::recursive);
    rt::Application::SetPersistentDataPath(data);
    rt::Application::SetAssetsPath(assets);
    rt::Application::SetHeadless(true);
    rt::Log::SetConsole(std::getenv("RAGSHOT_FUZZ_LOG") != nullptr);
  }
  ~FuzzDirs() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

}  // namespace ragshot::fuzz
