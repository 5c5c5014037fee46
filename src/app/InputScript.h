#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Vector2.h"
#include "runtime/input/InputSource.h"

namespace ragshot::app {

// A pointer played from a text file, frame by frame, for screenshots of moments a person
// would reach by hand (aiming at a hostage, a cancel, a loss). One step a line, positions in
// window pixels from the top-left corner as a screenshot shows them:
//   <frame> press X Y      <frame> move X Y      <frame> release [X Y]
//   <first>-<last> drag X1 Y1 X2 Y2   (moves from the first point to the second over those frames)
// Lines starting with '#' and blank lines are skipped.
class InputScript : public rt::InputSource {
 public:
  // Null with `error` naming the file, line and problem.
  static std::unique_ptr<InputScript> Load(const std::string& path, int screenHeight,
                                           std::string& error);
  void Poll() override;

 private:
  struct Step {
    enum Kind { Press, Move, Release } kind;
    int64_t frame;
    rt::Vector2 at;
    bool hasPoint = true;
  };
  std::vector<Step> steps_;
  size_t next_ = 0;
  int64_t frame_ = 0;
  rt::Vector2 last_;
};

}  // namespace ragshot::app
