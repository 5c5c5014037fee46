/*
 * Saves RGBA pixels as a PNG, reporting failure through both the log and the result.
 */
#include <stb_image_write.h>

#include "runtime/core/Log.h"
#include "runtime/render/Png.h"

namespace ragshot::rt {

bool Png::Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  // stb trusts the dimensions it is given, so a short buffer would be read past its end.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
    Log::Error("PNG " + path + " not written: the image is empty");
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    Log::Error("PNG " + path + " could not be written");
    return false;
  }
  return true;
}

}  // namespace ragshot::rt
