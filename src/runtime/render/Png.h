#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ragshot::rt {

// PNG files of RGBA pixels (rows from the top).
class Png {
 public:
  // False (and an error line) when the file cannot be written.
  static bool Write(const std::string& path, int width, int height,
                    const std::vector<uint8_t>& rgba);
};

}  // namespace ragshot::rt
