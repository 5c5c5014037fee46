/*
 * Turns a text script of pointer actions into a list of steps sorted by frame, then feeds them to
 * the runtime input as frames pass. Load parses and checks the whole file first, so a bad line
 * yields an error and no script. Poll then advances one frame per call and sends what has come
 * due.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "runtime/input/Input.h"

namespace ragshot::app {

std::unique_ptr<InputScript> InputScript::Load(const std::string& path, int screenHeight,
                                               std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return nullptr;
  }
  auto script = std::make_unique<InputScript>();
  // Script positions count down from the top and pointer positions up from the bottom: with a
  // height of 720, y 100 becomes 620.
  const auto flip = [screenHeight](float x, float y) {
    return rt::Vector2(x, static_cast<float>(screenHeight) - y);
  };
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    std::istringstream words(line);
    std::string when, action;
    if (!(words >> when) || when[0] == '#') continue;
    const auto bad = [&](const std::string& why) {
      error = path + ":" + std::to_string(n) + ": " + why;
      return nullptr;
    };
    if (!(words >> action)) return bad("an action is missing");
    int64_t first = 0, last = 0;
    const size_t dash = when.find('-');
    try {
      // Without a dash the whole word is one frame. A leading dash leaves an empty first number,
      // which stoll rejects by throwing.
      first = std::stoll(when.substr(0, dash));
      last = dash == std::string::npos ? first : std::stoll(when.substr(dash + 1));
    } catch (const std::exception&) {
      return bad("'" + when + "' is not a frame or a frame range");
    }
    if (first < 1 || last < first) return bad("frames count from 1, ranges go forward");
    float x = 0, y = 0, x2 = 0, y2 = 0;
    if (action == "press" || action == "move") {
      if (!(words >> x >> y)) return bad(action + " needs X Y");
      script->steps_.push_back({action == "press" ? Step::Press : Step::Move, first, flip(x, y)});
    } else if (action == "release") {
      const bool point = static_cast<bool>(words >> x >> y);
      script->steps_.push_back({Step::Release, first, flip(x, y), point});
    } else if (action == "drag") {
      if (!(words >> x >> y >> x2 >> y2)) return bad("drag needs X1 Y1 X2 Y2");
      // At least 1, so a one-frame drag does not divide by zero. For 10-14 the span is 4, and
      // frame 12 gets u = 0.5, the midpoint.
      const int64_t span = std::max<int64_t>(1, last - first);
      for (int64_t f = first; f <= last; ++f) {
        const float u = static_cast<float>(f - first) / static_cast<float>(span);
        script->steps_.push_back({Step::Move, f, flip(x + (x2 - x) * u, y + (y2 - y) * u)});
      }
    } else {
      return bad("unknown action '" + action + "' (press, move, release, drag)");
    }
  }
  // Lines may come in any order. The stable sort keeps file order within a frame, so a press
  // written before a release stays before it.
  std::stable_sort(script->steps_.begin(), script->steps_.end(),
                   [](const Step& a, const Step& b) { return a.frame < b.frame; });
  return script;
}

void InputScript::Poll() {
  // Counting up first makes the first call frame 1, matching the script's numbering.
  ++frame_;
  while (next_ < steps_.size() && steps_[next_].frame <= frame_) {
    const Step& s = steps_[next_++];
    // A release without a point happens where the previous step left the pointer.
    const rt::Vector2 at = s.hasPoint ? s.at : last_;
    if (s.kind == Step::Press) rt::Input::PointerDown(at);
    if (s.kind == Step::Move) rt::Input::PointerMove(at);
    if (s.kind == Step::Release) rt::Input::PointerUp(at);
    last_ = at;
  }
}

}  // namespace ragshot::app
