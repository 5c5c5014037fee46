// PNG reading for UI sprites.
#include <stb_image.h>

#include <cstring>

#include "runtime/ui/Sprite.h"

namespace ragshot::rt {

TexturePtr ImageFile::LoadPng(const std::string& path, std::string& error) {
  int w = 0, h = 0, channels = 0;
  // The 4 makes stb expand any PNG to RGBA, so channels, the file's own count, plays no part in
  // the size.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    const char* reason = stbi_failure_reason();
    error = reason ? reason : "unknown error";
    return nullptr;
  }
  auto t = std::make_shared<Texture>(w, h);
  // Relies on the texture holding four bytes per pixel.
  std::memcpy(t->pixels().data(), data, static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return t;
}

}  // namespace ragshot::rt
