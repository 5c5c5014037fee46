/*
 * Converts input events to single text lines and back. A line is a word for the kind of event, a
 * space, and then either two numbers or a key name. The parser splits at the first space and
 * refuses numbers that are malformed, not finite or, for sizes, out of range.
 */
#include "runtime/input/InputEventText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ragshot::rt {

namespace {
// Nine significant digits bring any float back bit for bit.
std::string Number(float v) {
  char buf[32];
  // For example, 0.1f is written as 0.100000001.
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

// Two finite numbers and nothing else.
bool ParsePair(const std::string& rest, float& a, float& b) {
  const char* p = rest.c_str();
  char* end = nullptr;
  a = std::strtof(p, &end);
  // strtof leaves `end` at the start when it finds no number.
  if (end == p) return false;
  p = end;
  b = std::strtof(p, &end);
  if (end == p) return false;
  while (*end == ' ') ++end;
  // strtof also accepts "inf" and "nan", hence the finite test.
  return *end == '\0' && std::isfinite(a) && std::isfinite(b);
}
}  // namespace

std::string FormatInputEvent(const InputEvent& e) {
  const std::string at = Number(e.position.x) + " " + Number(e.position.y);
  switch (e.kind) {
    case InputEvent::Kind::PointerDown:
      return "down " + at;
    case InputEvent::Kind::PointerMove:
      return "move " + at;
    case InputEvent::Kind::PointerUp:
      return "up " + at;
    case InputEvent::Kind::KeyDown:
      return "key " + e.key;
    case InputEvent::Kind::KeyUp:
      return "keyup " + e.key;
    case InputEvent::Kind::ScreenSize:
      return "size " + std::to_string(e.width) + " " + std::to_string(e.height);
  }
  return "";
}

bool ParseInputEvent(const std::string& text, InputEvent& out) {
  const size_t space = text.find(' ');
  const std::string word = text.substr(0, space);
  const std::string rest = space == std::string::npos ? "" : text.substr(space + 1);
  // `out` is reset even when parsing then fails, so callers should use it only after true.
  out = InputEvent{};
  if (word == "down" || word == "move" || word == "up") {
    out.kind = word == "down"   ? InputEvent::Kind::PointerDown
               : word == "move" ? InputEvent::Kind::PointerMove
                                : InputEvent::Kind::PointerUp;
    return ParsePair(rest, out.position.x, out.position.y);
  }
  if (word == "key" || word == "keyup") {
    if (space == std::string::npos) return false;
    out.kind = word == "key" ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    out.key = rest;  // key names may hold spaces ("left shift")
    return true;
  }
  if (word == "size") {
    float w = 0, h = 0;
    // Sizes must be whole numbers from 1 to 65536: "540 960" passes, "540.5 960" and "0 960"
    // don't. Floats hold whole numbers of this size exactly, so the casts below lose nothing.
    if (!ParsePair(rest, w, h) || w < 1 || h < 1 || w > 65536 || h > 65536 || w != std::floor(w) ||
        h != std::floor(h))
      return false;
    out.kind = InputEvent::Kind::ScreenSize;
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    return true;
  }
  return false;
}

}  // namespace ragshot::rt
