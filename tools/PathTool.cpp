// ragshot_path: records on a path asset the facing of every point, so that a walker on it
// faces where it walks. Usage: ragshot_path FILE.json...  (each file is rewritten in place)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/path/PathFacing.h"
#include "game/path/TracerInfo.h"
#include "runtime/core/Exceptions.h"

namespace {
// Written beside the old file and renamed over it, so an interrupted run leaves it whole.
bool Replace(const std::string& file, const std::string& text, std::string& error) {
  const std::string temp = file + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      error = "cannot write " + temp;
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) error = ec.message();
  return !ec;
}
}  // namespace

int main(int argc, char** argv) {
  using ragshot::path::PathFacing;
  using ragshot::path::TracerInfo;
  if (argc < 2) {
    std::fprintf(stderr, "usage: ragshot_path FILE.json...  (records each point's facing)\n");
    return 2;
  }
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string file = argv[i];
    try {
      auto info = TracerInfo::LoadFromFile(file, file);
      auto points = info->points();
      PathFacing::Record(points);
      info->SetPoints(points);
      std::string error;
      if (!Replace(file, PathFacing::FileText(*info), error)) {
        std::fprintf(stderr, "%s: not written: %s\n", file.c_str(), error.c_str());
        status = 1;
        continue;
      }
      std::printf("%s: %zu points faced along their legs\n", file.c_str(), points.size());
    } catch (const ragshot::rt::DataFileException& e) {
      std::fprintf(stderr, "%s\n", e.what());
      status = 1;
    }
  }
  return status;
}
