#pragma once

#include <memory>
#include <string>

#include "runtime/core/Color.h"
#include "runtime/core/Vector2.h"
#include "runtime/render/Texture.h"
#include "runtime/ui/UiTypes.h"

namespace ragshot::rt {

class Sprite;
using SpritePtr = std::shared_ptr<Sprite>;

// A picture for UI images: a rectangle of a texture (pixels), with optional borders (left,
// bottom, right, top, pixels) that stay unstretched when an image draws it sliced.
class Sprite {
 public:
  Sprite(TexturePtr texture, Rect rect, float borderLeft = 0, float borderBottom = 0,
         float borderRight = 0, float borderTop = 0);

  const TexturePtr& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }
  // Border sizes in pixels: x left, y bottom, z right, w top.
  float borderLeft() const { return border_[0]; }
  float borderBottom() const { return border_[1]; }
  float borderRight() const { return border_[2]; }
  float borderTop() const { return border_[3]; }
  bool hasBorder() const { return border_[0] + border_[1] + border_[2] + border_[3] > 0; }
  // Texture coordinates of the rectangle (v up; row 0 of the pixels is the top of the picture).
  Vector2 uvMin() const;
  Vector2 uvMax() const;
  // False for solid fills, which have no size of their own for layouts.
  bool hasNativeSize() const { return nativeSize_; }
  std::string name;

  // A plain colour (white tinted by the image's colour looks the same and batches better).
  static SpritePtr Solid(const Color& color = Color::white());
  // Anti-aliased shapes, white unless noted, so an image's colour tints them. Sizes in pixels.
  static SpritePtr RoundedRect(int width, int height, int radius);  // sliced by its corners
  static SpritePtr Circle(int diameter);
  static SpritePtr Ring(int diameter, int thickness);
  static SpritePtr Star(int size, int points = 5);
  static SpritePtr Arrow(int size);  // pointing right
  static SpritePtr Coin(int size);   // gold
  static SpritePtr Key(int size);    // gold
  static SpritePtr Lock(int size);   // grey body, dark keyhole
  // A PNG file (a path relative to the assets folder, or absolute). A file that cannot be read
  // logs one line and gives a solid magenta sprite.
  static SpritePtr Load(const std::string& path);
  // Wraps a texture the renderer draws into (render-to-texture); the whole texture.
  static SpritePtr FromTexture(const TexturePtr& texture);

 private:
  TexturePtr texture_;
  Rect rect_;
  float border_[4];
  bool nativeSize_ = true;
};

// Reads image files into textures (implemented by the image driver).
class ImageFile {
 public:
  // RGBA8 texture of a PNG; null with `error` set when the file cannot be read.
  static TexturePtr LoadPng(const std::string& path, std::string& error);
};

}  // namespace ragshot::rt
