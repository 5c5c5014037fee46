#pragma once

#include <charconv>
#include <string>

namespace ragshot::rt {

// A float in its shortest exact general form: "1" for 1.0, "0.2" for 0.2f.
inline std::string FormatGeneral(float value) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

}  // namespace ragshot::rt
