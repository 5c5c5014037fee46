/*
 * Makes the pictures that UI images draw, each a pixel rectangle of a texture with optional
 * slicing borders. The built-in shapes are described as signed-distance functions, composited
 * layer by layer in a float buffer, converted to an 8-bit texture and wrapped as a sprite covering
 * all of it. Their factories clamp the sizes first and then build a cache key from them, so equal
 * requests share one sprite. Solid fills, loaded files and wrapped textures bypass that cache and
 * give a new sprite on each call.
 */
#include "runtime/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>

#include "runtime/core/Application.h"
#include "runtime/core/Log.h"

namespace ragshot::rt {

Sprite::Sprite(TexturePtr texture, Rect rect, float l, float b, float r, float t)
    : texture_(std::move(texture)), rect_(rect), border_{l, b, r, t} {}

// Pixel rows are stored top first and uploaded as they are, so v grows downwards in the
// picture; the driver draws render targets upside down so that they read the same way.
Vector2 Sprite::uvMin() const {
  if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return {0, 0};
  float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  // The lower edge takes the larger v: a rectangle covering the whole texture gives (0, 1) here
  // and (1, 0) from uvMax.
  return {rect_.x / w, rect_.yMax() / h};
}

Vector2 Sprite::uvMax() const {
  if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return {1, 1};
  float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  return {rect_.xMax() / w, rect_.y / h};
}

namespace {

// A small RGBA painter: shapes given as signed distances (pixels, negative inside) are
// composited with one pixel of anti-aliasing.
class Painter {
 public:
  // Starts fully transparent. Colours are kept unmultiplied by alpha, and the cast comes first so
  // the buffer size is not computed in int.
  Painter(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0.0f) {}
  using Sdf = std::function<float(float, float)>;
  // Paints colour `c` where the shape is (y grows upwards, origin at the bottom-left).
  void Fill(const Sdf& sdf, const Color& c) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        // Samples at pixel centres and flips y, because row 0 is the top: with a height of 4, row
        // 0 samples y = 3.5 and row 3 samples 0.5.
        float d = sdf(x + 0.5f, (h_ - 1 - y) + 0.5f);
        // Distance -0.5 or less is full coverage, 0 is half and 0.5 or more is none, so the soft
        // edge is centred on the outline.
        float cov = std::clamp(0.5f - d, 0.0f, 1.0f) * c.a;
        if (cov <= 0) continue;
        float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
        float a = p[3];
        // Source-over blending. Dividing by the resulting alpha keeps the colour unmultiplied:
        // half coverage over an empty pixel stores the full colour with alpha 0.5, so soft edges
        // do not darken.
        float outA = cov + a * (1 - cov);
        for (int k = 0; k < 3; ++k) {
          float src = k == 0 ? c.r : k == 1 ? c.g : c.b;
          p[k] = outA > 0 ? (src * cov + p[k] * a * (1 - cov)) / outA : 0;
        }
        p[3] = outA;
      }
  }
  TexturePtr ToTexture(const std::string& name) const {
    auto t = std::make_shared<Texture>(w_, h_);
    auto& out = t->pixels();
    for (size_t i = 0; i < px_.size(); ++i)
      out[i] = static_cast<uint8_t>(std::clamp(px_[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    t->name = name;
    return t;
  }

 private:
  int w_, h_;
  std::vector<float> px_;
};

float Circle(float x, float y, float cx, float cy, float r) {
  return std::hypot(x - cx, y - cy) - r;
}
// Takes half extents and a corner radius. With hw = 10 and r = 2, a point 10 to the right of the
// centre has qx = 2 and gives 2 - 2 = 0, exactly on the edge.
float Box(float x, float y, float cx, float cy, float hw, float hh, float r) {
  float qx = std::fabs(x - cx) - hw + r, qy = std::fabs(y - cy) - hh + r;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}
// Signed distance to a convex or star polygon through the even-odd rule.
float Polygon(float x, float y, const std::vector<Vector2>& v) {
  float d = 1e9f;
  bool inside = false;
  // j trails i and starts at the last vertex, so the closing edge is included. With no vertices
  // the loop is skipped and the huge distance paints nothing.
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    Vector2 e = v[j] - v[i], w = Vector2(x, y) - v[i];
    float t = std::clamp(Vector2::Dot(w, e) / std::max(e.sqrMagnitude(), 1e-6f), 0.0f, 1.0f);
    d = std::min(d, (w - e * t).magnitude());
    // The two comparisons differ only when the edge really crosses this height, so horizontal
    // edges are skipped and the division below cannot be by zero.
    if ((v[i].y > y) != (v[j].y > y) &&
        x < (v[j].x - v[i].x) * (y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return inside ? -d : d;
}
std::vector<Vector2> StarPoints(float cx, float cy, float outer, float inner, int points) {
  std::vector<Vector2> v;
  for (int i = 0; i < points * 2; ++i) {
    // The first vertex points straight up and outer and inner ones alternate; five points give ten
    // vertices, 36 degrees apart.
    float a = 3.14159265f * 0.5f + i * 3.14159265f / points;
    float r = i % 2 == 0 ? outer : inner;
    v.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  return v;
}

// Shapes are cached by name so that many images share one texture. The cache keeps them
// alive: every scene load would otherwise paint the same few shapes again.
SpritePtr Cached(const std::string& key, const std::function<SpritePtr()>& make) {
  static std::map<std::string, SpritePtr> cache;
  static std::mutex mutex;
  // The lock is held while `make` runs and the mutex is not recursive, so a `make` function must
  // not call Cached itself.
  std::lock_guard<std::mutex> lock(mutex);
  SpritePtr& slot = cache[key];
  if (!slot) {
    slot = make();
    slot->name = key;
  }
  // Callers get the same sprite object, so changing it, even its name, shows everywhere that shape
  // is used.
  return slot;
}

SpritePtr Whole(const TexturePtr& t, float border = 0) {
  return std::make_shared<Sprite>(
      t, Rect(0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())), border,
      border, border, border);
}

const Color kGold = Color::Hex(0xF5B400);
const Color kGoldDark = Color::Hex(0xC98600);
const Color kGoldLight = Color::Hex(0xFFD84D);

}  // namespace

SpritePtr Sprite::Solid(const Color& color) {
  auto t = std::make_shared<Texture>(4, 4);
  for (size_t i = 0; i < t->pixels().size(); i += 4) {
    t->pixels()[i] = static_cast<uint8_t>(std::clamp(color.r, 0.0f, 1.0f) * 255 + 0.5f);
    t->pixels()[i + 1] = static_cast<uint8_t>(std::clamp(color.g, 0.0f, 1.0f) * 255 + 0.5f);
    t->pixels()[i + 2] = static_cast<uint8_t>(std::clamp(color.b, 0.0f, 1.0f) * 255 + 0.5f);
    t->pixels()[i + 3] = static_cast<uint8_t>(std::clamp(color.a, 0.0f, 1.0f) * 255 + 0.5f);
  }
  t->name = "solid";
  // Sample the centre texels only, so filtering never reaches the edge.
  auto s = std::make_shared<Sprite>(t, Rect(1, 1, 2, 2));
  s->nativeSize_ = false;
  s->name = "solid";
  return s;
}

SpritePtr Sprite::RoundedRect(int w, int h, int radius) {
  w = std::max(w, 2), h = std::max(h, 2);
  // The radius cannot exceed half the shorter side: 20x10 with radius 8 becomes radius 5. Clamping
  // before the key is built lets both requests share an entry.
  radius = std::clamp(radius, 0, std::min(w, h) / 2);
  std::string key =
      "rounded:" + std::to_string(w) + "x" + std::to_string(h) + ":" + std::to_string(radius);
  return Cached(key, [=] {
    Painter p(w, h);
    float r = static_cast<float>(radius);
    // The outline lies on the texture's edge, so the outermost pixel centres along the straight
    // sides are 0.5 inside and stay opaque; only the corners are softened.
    p.Fill([=](float x, float y) { return Box(x, y, w * 0.5f, h * 0.5f, w * 0.5f, h * 0.5f, r); },
           Color::white());
    return Whole(p.ToTexture(key), r);
  });
}

SpritePtr Sprite::Circle(int d) {
  d = std::max(d, 2);
  std::string key = "circle:" + std::to_string(d);
  return Cached(key, [=] {
    Painter p(d, d);
    float c = d * 0.5f;
    // The half pixel taken off the radius leaves room for the soft edge: for a diameter of 32 the
    // radius is 15.5 and coverage reaches zero at 16.
    p.Fill([=](float x, float y) { return rt::Circle(x, y, c, c, c - 0.5f); }, Color::white());
    return Whole(p.ToTexture(key));
  });
}

SpritePtr Sprite::Ring(int d, int thickness) {
  d = std::max(d, 2);
  std::string key = "ring:" + std::to_string(d) + ":" + std::to_string(thickness);
  return Cached(key, [=] {
    Painter p(d, d);
    float c = d * 0.5f, half = std::max(0.5f, thickness * 0.5f);
    // Puts the ring's outer edge where Circle has its own. Diameter 32 and thickness 4 give half =
    // 2 and mid = 13.5, a band from 11.5 to 15.5.
    float mid = c - 0.5f - half;
    p.Fill([=](float x, float y) { return std::fabs(rt::Circle(x, y, c, c, mid)) - half; },
           Color::white());
    return Whole(p.ToTexture(key));
  });
}

SpritePtr Sprite::Star(int size, int points) {
  size = std::max(size, 4);
  points = std::max(points, 3);
  std::string key = "star:" + std::to_string(size) + ":" + std::to_string(points);
  return Cached(key, [=] {
    Painter p(size, size);
    float c = size * 0.5f;
    // A five-pointed star reaches further up than down from its centre, so the centre is lowered:
    // at size 64 it spans about 5 to 61 vertically.
    auto v = StarPoints(c, c * 0.94f, c - 1, (c - 1) * 0.45f, points);
    p.Fill([=](float x, float y) { return Polygon(x, y, v); }, Color::white());
    return Whole(p.ToTexture(key));
  });
}

SpritePtr Sprite::Arrow(int size) {
  size = std::max(size, 4);
  std::string key = "arrow:" + std::to_string(size);
  return Cached(key, [=] {
    Painter p(size, size);
    float s = static_cast<float>(size);
    std::vector<Vector2> v = {{s * 0.08f, s * 0.38f}, {s * 0.52f, s * 0.38f},
                              {s * 0.52f, s * 0.14f}, {s * 0.94f, s * 0.5f},
                              {s * 0.52f, s * 0.86f}, {s * 0.52f, s * 0.62f},
                              {s * 0.08f, s * 0.62f}};
    // Subtracting from the distance grows the shape, by 2 pixels at size 100, and rounds its outer
    // corners.
    p.Fill([=](float x, float y) { return Polygon(x, y, v) - s * 0.02f; }, Color::white());
    return Whole(p.ToTexture(key));
  });
}

SpritePtr Sprite::Coin(int size) {
  size = std::max(size, 8);
  std::string key = "coin:" + std::to_string(size);
  return Cached(key, [=] {
    Painter p(size, size);
    float c = size * 0.5f, r = c - 0.5f;
    // Later fills cover earlier ones, so the order matters. The gold disc is smaller and raised,
    // leaving a dark rim of 0.06r at the top and 0.18r at the bottom.
    p.Fill([=](float x, float y) { return rt::Circle(x, y, c, c, r); }, kGoldDark);
    p.Fill([=](float x, float y) { return rt::Circle(x, y, c, c + r * 0.06f, r * 0.88f); }, kGold);
    p.Fill(
        [=](float x, float y) { return std::fabs(rt::Circle(x, y, c, c, r * 0.68f)) - r * 0.04f; },
        kGoldDark);
    auto v = StarPoints(c, c - r * 0.03f, r * 0.42f, r * 0.19f, 5);
    p.Fill([=](float x, float y) { return Polygon(x, y, v); }, kGoldLight);
    return Whole(p.ToTexture(key));
  });
}

SpritePtr Sprite::Key(int size) {
  size = std::max(size, 8);
  std::string key = "key:" + std::to_string(size);
  return Cached(key, [=] {
    Painter p(size, size);
    float s = static_cast<float>(size);
    auto shape = [=](float x, float y) {
      float head = std::fabs(rt::Circle(x, y, s * 0.28f, s * 0.5f, s * 0.17f)) - s * 0.075f;
      float shaft = Box(x, y, s * 0.64f, s * 0.5f, s * 0.26f, s * 0.055f, s * 0.02f);
      float tooth1 = Box(x, y, s * 0.78f, s * 0.4f, s * 0.04f, s * 0.09f, s * 0.015f);
      float tooth2 = Box(x, y, s * 0.88f, s * 0.41f, s * 0.035f, s * 0.08f, s * 0.015f);
      // The minimum of the distances joins the parts into one shape. The shaft starts within the
      // band of the head, so the hole stays open.
      return std::min({head, shaft, tooth1, tooth2});
    };
    p.Fill(shape, kGoldDark);
    // Adding to the distance shrinks the same shape, so a dark outline of 3% of the size remains
    // around the gold.
    p.Fill([=](float x, float y) { return shape(x, y) + s * 0.03f; }, kGold);
    return Whole(p.ToTexture(key));
  });
}

SpritePtr Sprite::Lock(int size) {
  size = std::max(size, 8);
  std::string key = "lock:" + std::to_string(size);
  return Cached(key, [=] {
    Painter p(size, size);
    float s = static_cast<float>(size);
    auto shackle = [=](float x, float y) {
      float cx = s * 0.5f, cy = s * 0.62f, r = s * 0.2f, t = s * 0.06f;
      // An arch above cy and two straight legs below it. At y = cy both formulas give the same
      // distance, so they meet without a seam.
      if (y >= cy) return std::fabs(rt::Circle(x, y, cx, cy, r)) - t;
      return std::fabs(std::fabs(x - cx) - r) - t;
    };
    p.Fill(shackle, Color::Hex(0xA7AFB9));
    p.Fill([=](float x,
               float y) { return Box(x, y, s * 0.5f, s * 0.3f, s * 0.36f, s * 0.27f, s * 0.07f); },
           Color::Hex(0x6D7785));
    p.Fill([=](float x,
               float y) { return Box(x, y, s * 0.5f, s * 0.31f, s * 0.32f, s * 0.23f, s * 0.05f); },
           Color::Hex(0x8C96A3));
    std::vector<Vector2> slot = {{s * 0.46f, s * 0.16f},
                                 {s * 0.54f, s * 0.16f},
                                 {s * 0.52f, s * 0.3f},
                                 {s * 0.48f, s * 0.3f}};
    p.Fill(
        [=](float x, float y) {
          return std::min(rt::Circle(x, y, s * 0.5f, s * 0.33f, s * 0.065f), Polygon(x, y, slot));
        },
        Color::Hex(0x2B2F36));
    return Whole(p.ToTexture(key));
  });
}

SpritePtr Sprite::Load(const std::string& path) {
  std::string full = path;
  // Absolute paths, and an empty one, are passed on unchanged.
  if (!path.empty() && path[0] != '/') full = Application::assetsPath() + "/" + path;
  std::string error;
  TexturePtr t = ImageFile::LoadPng(full, error);
  if (!t) {
    Log::Error("Cannot read image " + full + ": " + error);
    SpritePtr s = Solid(Color(1, 0, 1, 1));
    s->name = path;
    return s;
  }
  t->name = path;
  SpritePtr s = Whole(t);
  s->name = path;
  return s;
}

SpritePtr Sprite::FromTexture(const TexturePtr& texture) {
  // A null texture gives a white fill, which has no native size, instead of a null sprite.
  if (!texture) return Solid();
  SpritePtr s = Whole(texture);
  s->name = texture->name;
  return s;
}

}  // namespace ragshot::rt
