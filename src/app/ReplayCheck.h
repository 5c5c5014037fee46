#pragma once

#include <cstdint>
#include <string>

#include "app/Recording.h"

namespace ragshot::app {

// Holds a replay to its recording: before it starts, the shipped data it needs; as it goes,
// the body hash at the end of every frame and the lines it prints; at the end, the frame
// count, the exit code and the saves. The first difference is the problem, in one line.
class ReplayCheck {
 public:
  explicit ReplayCheck(const Recording& recording) : r_(recording) {}
  // Empty when this build's assets are the recorded ones; else the one line to print.
  std::string CompareAssets(const std::string& assetsDir) const;
  // False once the run has left the recording.
  bool Frame(int64_t frame, uint64_t hash);
  bool Print(int64_t frame, const std::string& line);
  bool Finish(const std::string& dataDir, int64_t frames, int exitCode);
  const std::string& problem() const { return problem_; }

 private:
  bool Fail(const std::string& why);
  const Recording& r_;
  size_t printed_ = 0;
  std::string problem_;
};

}  // namespace ragshot::app
