/*
 * Builds screen pieces as small trees of game objects, each added under a parent the caller passes
 * in. Every rectangle comes from Node, directly or through Place and Fill; AddImage and Label then
 * put graphics on it, and cards, buttons and pop-up parts are combinations of those. The builders
 * run once and keep no handle to what they made, so later changes go through the returned
 * pointers. Two components work every frame instead: one picks the canvas scaling axis, the other
 * keeps a label's shadow in step. Shared between calls are the tinted sprite cache and one click
 * sound object per canvas.
 */
#include "content/ui/UiKit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "content/audio/SoundBank.h"
#include "content/audio/SoundPlayer.h"
#include "game/engine/AudioPlay.h"
#include "game/engine/ButtonClickAudio.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"

namespace ragshot::content::ui {

using rt::Color;
using rt::GameObject;
using rt::RectTransform;
using rt::Vector2;

namespace {
constexpr float kShadowOffset = 5;
// How far MakeButton lifts the bottom edge of the face to bare the lip. RibbonCard has its own
// literal 12, so a change here does not reach the ribbons.
constexpr float kLipHeight = 12;

// One click sound per canvas, on the canvas itself rather than on each button: a button that
// closes its own screen would switch its sound off with it before it was heard.
engine::AudioPlay* CanvasClickSound(RectTransform* node) {
  // The root is looked up while the button is being built, so the node must already hang under its
  // canvas by then.
  rt::Transform* root = node->transform()->root();
  if (rt::Transform* host = root->Find("ButtonClick"))
    if (auto* sound = host->gameObject()->GetComponent<engine::AudioPlay>()) return sound;
  // Reached for the first button under this root, or when the child found has no AudioPlay; later
  // buttons find this object by its name.
  rt::GameObject* host = rt::GameObject::Create("ButtonClick", root);
  return AddSoundPlayer(host, SoundBank::kClick, 0.55f);
}
}  // namespace

// `size` is a sizeDelta, so its meaning depends on the anchors. With equal anchors it is the real
// size; with stretched anchors it is added to the span between them, so {-24, -24} on a full
// stretch makes the rectangle 24 units smaller than its parent on each axis.
RectTransform* Node(const std::string& name, rt::Transform* parent, Vector2 anchorMin,
                    Vector2 anchorMax, Vector2 position, Vector2 size, Vector2 pivot) {
  GameObject* go = GameObject::Create(name, parent);
  auto* r = go->AddComponent<RectTransform>();
  r->SetAnchors(anchorMin, anchorMax);
  r->SetPivot(pivot);
  r->SetAnchoredPosition(position);
  r->SetSizeDelta(size);
  return r;
}

// Both anchors are the same point, so sizeDelta equals the real size. Pill and RoundButton read
// sizeDelta as a size and need a node made this way.
RectTransform* Place(const std::string& name, rt::Transform* parent, Vector2 anchor,
                     Vector2 position, Vector2 size) {
  return Node(name, parent, anchor, anchor, position, size);
}

RectTransform* Fill(const std::string& name, rt::Transform* parent, float inset) {
  // The inset is doubled because sizeDelta covers both sides: an inset of 12 gives -24, which the
  // centred pivot splits into 12 at each edge.
  return Node(name, parent, {0, 0}, {1, 1}, {0, 0}, {-2 * inset, -2 * inset});
}

rt::SpritePtr Rounded(int radius) {
  // The shape is four radii wide, so two radii of straight edge remain between the corners: radius
  // 48 gives 192 x 192.
  return rt::Sprite::RoundedRect(4 * radius, 4 * radius, radius);
}

rt::SpritePtr Vignette(const Color& color) {
  constexpr int kW = 64, kH = 112;
  auto tex = std::make_shared<rt::Texture>(kW, kH, rt::Texture::Format::RGBA8);
  auto& px = tex->pixels();
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // Sampling at pixel centres keeps the picture symmetric: x = 0 gives about -0.98 and x = 63
      // about 0.98. Scaling each axis to -1..1 by itself is what turns the circle into an oval.
      const float u = (static_cast<float>(x) + 0.5f) / kW * 2 - 1;
      const float v = (static_cast<float>(y) + 0.5f) / kH * 2 - 1;
      // Clear inside an oval, rising smoothly to full at the corners.
      const float d = std::sqrt(u * u + v * v) / 1.41421f;
      // Distance is 1 at the corners. Alpha is zero up to 0.35 and full from 0.9; the middle of an
      // edge, at about 0.71, gets a = 0.65 and, after smoothing, roughly 0.72 of the colour's
      // alpha.
      const float a = std::clamp((d - 0.35f) / 0.55f, 0.0f, 1.0f);
      const float k = a * a * (3 - 2 * a) * color.a;
      uint8_t* p = &px[static_cast<size_t>((y * kW + x) * 4)];
      p[0] = static_cast<uint8_t>(color.r * 255);
      p[1] = static_cast<uint8_t>(color.g * 255);
      p[2] = static_cast<uint8_t>(color.b * 255);
      p[3] = static_cast<uint8_t>(std::lround(k * 255));
    }
  tex->name = "vignette";
  return rt::Sprite::FromTexture(tex);
}

// Calls with the same sprite object and exactly the same tint share one copy, so a change to the
// returned sprite shows wherever that copy is used.
rt::SpritePtr Tinted(const rt::SpritePtr& sprite, const Color& tint) {
  if (!sprite || !sprite->texture()) return sprite;
  static std::map<std::tuple<const rt::Sprite*, float, float, float, float>, rt::SpritePtr> cache;
  auto key = std::make_tuple(sprite.get(), tint.r, tint.g, tint.b, tint.a);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  const rt::Texture& src = *sprite->texture();
  auto tex = std::make_shared<rt::Texture>(src.width(), src.height(), rt::Texture::Format::RGBA8);
  const auto& in = src.pixels();
  auto& out = tex->pixels();
  const float k[4] = {tint.r, tint.g, tint.b, tint.a};
  if (src.format() == rt::Texture::Format::RGBA8) {
    // Channels are interleaved, so i % 4 picks the matching tint factor: a red of 200 with tint.r
    // 0.5 becomes 100. The clamp keeps factors above 1 from overflowing the byte.
    for (size_t i = 0; i < in.size(); ++i)
      out[i] = static_cast<uint8_t>(std::clamp(in[i] * k[i % 4], 0.0f, 255.0f));
  } else {
    // Any other format is read as one alpha byte per pixel over white. A byte of 128 with tint
    // (0.5, 1, 1, 0.5) becomes 127, 255, 255, 64.
    for (size_t i = 0; i < in.size(); ++i)
      for (int c = 0; c < 4; ++c)
        out[i * 4 + c] =
            static_cast<uint8_t>(std::clamp((c == 3 ? in[i] : 255) * k[c], 0.0f, 255.0f));
  }
  tex->name = src.name + ":tinted";
  // Rect and borders carry over unchanged, so the copy slices and stretches just like its source.
  auto copy = std::make_shared<rt::Sprite>(tex, sprite->rect(), sprite->borderLeft(),
                                           sprite->borderBottom(), sprite->borderRight(),
                                           sprite->borderTop());
  copy->name = sprite->name + ":tinted";
  cache[key] = copy;
  return copy;
}

rt::Image* AddImage(RectTransform* node, rt::SpritePtr sprite, const Color& color, bool raycast) {
  auto* img = node->gameObject()->AddComponent<rt::Image>();
  // Must be read before the sprite is moved away below. A null sprite is accepted and drawn as
  // Simple.
  const bool sliced = sprite && sprite->hasBorder();
  img->SetSprite(std::move(sprite));
  img->SetType(sliced ? rt::Image::Type::Sliced : rt::Image::Type::Simple);
  img->SetColor(color);
  img->SetRaycastTarget(raycast);
  return img;
}

rt::Image* Card(RectTransform* node, const Color& fill, const Color& rim, int radius,
                float rimWidth) {
  rt::Image* outer = AddImage(node, Rounded(radius), rim, true);
  RectTransform* inner = Fill("Fill", node->transform(), rimWidth);
  // The inner radius shrinks by the rim width so that both corners share a centre: 64 with a rim
  // of 8 gives 56, and never less than 4. The returned image is the rim, so recolouring it leaves
  // the fill alone.
  AddImage(inner, Rounded(std::max(4, radius - static_cast<int>(rimWidth))), fill);
  return outer;
}

rt::Text* Label(RectTransform* node, const std::string& text, int size, const Color& color,
                rt::TextAnchor align, bool shadow) {
  auto setup = [&](rt::Text* t, const Color& c) {
    t->SetText(text);
    t->SetFontSize(size);
    t->SetFontStyle(rt::Text::FontStyle::Bold);
    t->SetAlignment(align);
    t->SetHorizontalOverflow(rt::Text::HorizontalWrap::Overflow);
    t->SetVerticalOverflow(rt::Text::VerticalWrap::Overflow);
    t->SetColor(c);
    t->SetRaycastTarget(false);
  };
  rt::Text* shadowText = nullptr;
  if (shadow) {
    RectTransform* s =
        Node("Shadow", node->transform(), {0, 0}, {1, 1}, {kShadowOffset, -kShadowOffset}, {0, 0});
    shadowText = s->gameObject()->AddComponent<rt::Text>();
    // The shadow fades with the label's starting alpha: 0.5 gives 0.175. TextShadow does not copy
    // colour, so a label faded later needs its shadow faded too.
    setup(shadowText, Color(0, 0, 0, 0.35f * color.a));
  }
  RectTransform* t = Fill("Text", node->transform());
  rt::Text* label = t->gameObject()->AddComponent<rt::Text>();
  setup(label, color);
  if (shadowText) {
    // The follower sits on the parent node, not on the text object, so it keeps running when the
    // label's object is switched off and can hide the shadow as well.
    auto* follow = node->gameObject()->AddComponent<TextShadow>();
    follow->source = label;
    follow->shadow = shadowText;
  }
  return label;
}

void FitText(rt::Text* text, int minSize) {
  if (!text) return;
  text->SetHorizontalOverflow(rt::Text::HorizontalWrap::Overflow);
  // The present font size becomes the upper limit, so set the size before calling this. The lower
  // limit is capped to it, keeping the range valid when minSize is larger.
  text->SetResizeTextMaxSize(text->fontSize());
  text->SetResizeTextMinSize(std::min(minSize, text->fontSize()));
  text->SetResizeTextForBestFit(true);
}

rt::Text* Pill(RectTransform* node, const std::string& text, int fontSize, const Color& color,
               float inset) {
  AddImage(node, Rounded(static_cast<int>(std::max(8.0f, node->sizeDelta().y / 2))),
           palette::kPill);
  // The text area also gives up a fifth of the height in width, to clear the round ends. With
  // inset 16 and height 80 it loses 48 across, 24 a side, and 16 down, 8 a side.
  RectTransform* area = Node("Text", node->transform(), {0, 0}, {1, 1}, {0, 0},
                             {-2 * inset - node->sizeDelta().y * 0.2f, -inset});
  rt::Text* label = Label(area, text, fontSize, color);
  FitText(label, std::max(12, fontSize / 3));
  return label;
}

rt::Image* Icon(rt::Transform* parent, const std::string& name, rt::SpritePtr sprite,
                Vector2 anchor, Vector2 position, Vector2 size, const Color& color) {
  RectTransform* r = Place(name, parent, anchor, position, size);
  rt::Image* img = AddImage(r, std::move(sprite), color);
  img->SetPreserveAspect(true);
  return img;
}

rt::Button* MakeButton(RectTransform* node, const Color& face, const Color& lip,
                       const std::string& text, int fontSize, rt::Text** label, int radius) {
  // The lip covers the whole node and is the part that takes taps; the face and gloss above it do
  // not.
  AddImage(node, Rounded(radius), lip, true);
  RectTransform* faceRect = Fill("Face", node->transform());
  faceRect->SetOffsetMin({0, kLipHeight});
  rt::Image* faceImage = AddImage(faceRect, Rounded(radius), face);
  // A soft highlight across the upper half of the face.
  RectTransform* gloss =
      Node("Gloss", faceRect->transform(), {0, 0.5f}, {1, 1}, {0, -6}, {-24, -12});
  AddImage(gloss, Rounded(std::max(8, radius - 10)), Color(1, 1, 1, 0.16f));
  auto* button = node->gameObject()->AddComponent<rt::Button>();
  // Only the face is tinted by the button states; the lip keeps its colour.
  button->SetTargetGraphic(faceImage);
  rt::ColorBlock colors;
  colors.pressedColor = Color(0.82f, 0.82f, 0.82f, 1);
  colors.disabledColor = Color(0.6f, 0.6f, 0.6f, 0.75f);
  button->SetColors(colors);
  // Every button clicks, through the sound switch.
  auto* click = node->gameObject()->AddComponent<engine::ButtonClickAudio>();
  click->_audioPlayButton = CanvasClickSound(node);
  // With empty text no label is made and `*label` is left untouched, so callers should initialise
  // their pointer.
  if (!text.empty()) {
    RectTransform* l = Fill("Label", faceRect->transform());
    rt::Text* t = Label(l, text, fontSize, Color::white());
    if (label) *label = t;
  }
  return button;
}

rt::Button* RoundButton(RectTransform* node, const Color& face, const Color& lip,
                        const std::string& glyph, int fontSize) {
  const int radius = static_cast<int>(std::min(node->sizeDelta().x, node->sizeDelta().y) / 2);
  return MakeButton(node, face, lip, glyph, fontSize, nullptr, std::max(8, radius));
}

void CanvasFit::Fit() {
  auto* canvas = GetComponent<rt::Canvas>();
  if (!canvas) return;
  Vector2 screen = canvas->screenSize();
  Vector2 ref = canvas->referenceResolution();
  // Guards the divisions below while a size is not yet known.
  if (screen.y <= 0 || ref.y <= 0) return;
  // 1 matches height and 0 matches width. Against 1080 x 1920 (0.5625), a 1536 x 2048 screen
  // (0.75) matches height and gains width, while 1080 x 2400 (0.45) matches width and gains
  // height.
  canvas->SetMatchWidthOrHeight(screen.x / screen.y > ref.x / ref.y ? 1.0f : 0.0f);
}

// Points a clone's follower at the clone's own texts instead of those of the template.
void TextShadow::RemapReferences(const rt::CloneMap& map) {
  rt::RemapRef(source, map);
  rt::RemapRef(shadow, map);
}

void TextShadow::LateUpdate() {
  rt::Text* s = source.get();
  rt::Text* d = shadow.get();
  if (!s || !d) return;
  if (d->text() != s->text()) d->SetText(s->text());
  if (d->fontSize() != s->fontSize()) d->SetFontSize(s->fontSize());
  // Fit settings are copied as well because FitText is called on the label alone, after the shadow
  // exists.
  d->SetResizeTextForBestFit(s->resizeTextForBestFit());
  d->SetResizeTextMinSize(s->resizeTextMinSize());
  d->SetResizeTextMaxSize(s->resizeTextMaxSize());
  d->gameObject()->SetActive(s->gameObject()->activeSelf());
}

RectTransform* Backdrop(rt::Transform* parent) {
  RectTransform* dim = Fill("Dim", parent);
  AddImage(dim, rt::Sprite::Solid(), Color(0.02f, 0.03f, 0.08f, 0.66f), true);
  return dim;
}

RectTransform* LayoutCell(const std::string& name, rt::Transform* parent, float side) {
  RectTransform* cell = Place(name, parent, kCentre, {0, 0}, {side, side});
  auto* element = cell->gameObject()->AddComponent<rt::LayoutElement>();
  element->preferredWidth = element->preferredHeight = side;
  return cell;
}

RectTransform* RibbonCard(rt::Transform* parent, Vector2 position, Vector2 size,
                          const std::string& title, const Color& ribbon, const Color& ribbonDark,
                          int titleSize) {
  RectTransform* card = Place("Card", parent, kCentre, position, size);
  Card(card, palette::kCard, palette::kCardEdge, 64, 8);
  // The band is centred 10 below the card's top edge, so its 160 units reach 70 above the card and
  // 90 into it. Leave room above, and start card content below that.
  RectTransform* band = Place("Ribbon", card->transform(), {0.5f, 1}, {0, -10}, {size.x - 40, 160});
  AddImage(band, Rounded(60), ribbonDark);
  RectTransform* face = Fill("Face", band->transform());
  face->SetOffsetMin({0, 12});
  AddImage(face, Rounded(60), ribbon);
  rt::Text* label = Label(Fill("Title", face->transform(), 12), title, titleSize, Color::white());
  FitText(label, 36);
  return card;
}

rt::Button* WatchButton(rt::Transform* parent, const std::string& name, Vector2 position,
                        Vector2 size, const std::string& text, int fontSize) {
  RectTransform* r = Place(name, parent, kCentre, position, size);
  rt::Button* b = MakeButton(r, palette::kGreen, palette::kGreenDark, "", 0);
  // Relies on the child name MakeButton gives the face. The empty text above keeps it from adding
  // its own centred label, which would run under the play mark.
  rt::Transform* face = r->transform()->Find("Face");
  RectTransform* mark = Place("Play", face, {0, 0.5f}, {86, 0}, {88, 88});
  AddImage(mark, rt::Sprite::Circle(96), Color(1, 1, 1, 0.95f));
  Icon(mark->transform(), "Arrow", rt::Sprite::Arrow(64), kCentre, {5, 0}, {44, 44},
       palette::kGreenDark);
  // Shifted right by 60 and narrowed by 130, the label runs from 125 units inside the left edge to
  // 5 short of the right one, leaving the left end to the mark.
  RectTransform* label = Node("Label", face, {0, 0}, {1, 1}, {60, 0}, {-130, 0});
  FitText(Label(label, text, fontSize, Color::white()), 30);
  return b;
}

rt::Button* WideButton(rt::Transform* parent, const std::string& name, Vector2 position,
                       Vector2 size, const std::string& text, const Color& face, const Color& lip,
                       int fontSize) {
  RectTransform* r = Place(name, parent, kCentre, position, size);
  // The label is not passed through FitText, so long text keeps its font size and can run past the
  // face.
  return MakeButton(r, face, lip, text, fontSize);
}

void Caption(rt::Transform* parent, const std::string& text, Vector2 position, Vector2 size,
             int fontSize) {
  RectTransform* r = Place("Caption", parent, kCentre, position, size);
  rt::Text* label = Label(r, text, fontSize, palette::kMuted, rt::TextAnchor::MiddleCenter, false);
  FitText(label, fontSize / 2);
}

}  // namespace ragshot::content::ui
