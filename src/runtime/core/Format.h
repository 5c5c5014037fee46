#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace ragshot::rt {

// A float in its shortest exact general form: "1" for 1.0, "0.2" for 0.2f.
inline std::string FormatGeneral(float value) {
  char buf[64];
#if defined(__cpp_lib_to_chars)
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
#else
  // The browser build's libc++ has no float to_chars: the fewest digits that read back.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) break;
  }
  return buf;
#endif
}

}  // namespace ragshot::rt
