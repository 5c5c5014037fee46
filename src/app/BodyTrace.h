#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace ragshot::app {

// The state of every body in the loaded scenes (position, rotation, velocities), to tell two
// runs apart: one hash a frame for recordings, and with --trace-bodies one line per body and
// frame, numbers that read back exactly, so a diff of two traces names the first body and
// frame where they part.
class BodyTrace {
 public:
  BodyTrace() = default;
  BodyTrace(const BodyTrace&) = delete;
  BodyTrace& operator=(const BodyTrace&) = delete;
  ~BodyTrace();
  static uint64_t Hash();
  // False with `error` when the file cannot be written.
  bool Open(const std::string& path, std::string& error);
  void Write(int64_t frame);

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace ragshot::app
