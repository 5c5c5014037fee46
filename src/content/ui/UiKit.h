#pragma once

#include <string>

#include "game/main/ui/FxStyle.h"
#include "runtime/core/Color.h"
#include "runtime/core/Vector2.h"
#include "runtime/render/GUI.h"
#include "runtime/scene/Component.h"
#include "runtime/ui/Sprite.h"

namespace ragshot::rt {
class Button;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace ragshot::rt

// Small builders shared by the game's screen layouts: rectangles, rounded panels, labels with a
// drop shadow and chunky buttons, in one palette. Sizes are canvas units of the 1080 x 1920
// reference screen.
//
// The house style every screen follows:
// - dark navy cards with a lighter rim (Card, TitledCard in the layouts), a coloured ribbon per
//   mood: gold for rewards, red for loss, blue for neutral, green for "watch a video";
// - bold white labels with a soft drop shadow; captions in kMuted without shadow;
// - HUD items sit on translucent navy pills (Pill) and shrink their text to fit (FitText);
// - chunky buttons with a darker lip (MakeButton); round icon buttons for small actions; every
//   button made here clicks (SoundBank::kClick);
// - danger is kDanger (red), caution kWarn (amber), hostages kHostage (sky blue), money kGold;
// - pop-ups pop in with a short overshoot and live in real time, never in slowed game time
//   (the timings are in game/main/ui/FxStyle.h, shared with the effect code).
namespace ragshot::content::ui {

namespace palette {
inline constexpr rt::Color kCard = rt::Color::Hex(0x1d2747);
inline constexpr rt::Color kCardEdge = rt::Color::Hex(0x3a4a7e);
inline constexpr rt::Color kCardInner = rt::Color::Hex(0x151c36);
inline constexpr rt::Color kGold = rt::Color::Hex(0xffc83d);
inline constexpr rt::Color kGoldDark = rt::Color::Hex(0xc98a12);
inline constexpr rt::Color kGreen = rt::Color::Hex(0x4fd36b);
inline constexpr rt::Color kGreenDark = rt::Color::Hex(0x2a9444);
inline constexpr rt::Color kOrange = rt::Color::Hex(0xff9234);
inline constexpr rt::Color kOrangeDark = rt::Color::Hex(0xc2601a);
inline constexpr rt::Color kBlue = rt::Color::Hex(0x3fa7f5);
inline constexpr rt::Color kBlueDark = rt::Color::Hex(0x2370b8);
inline constexpr rt::Color kRed = rt::Color::Hex(0xff5252);
inline constexpr rt::Color kRedDark = rt::Color::Hex(0xb82e35);
inline constexpr rt::Color kMuted = rt::Color::Hex(0x9fb0d8);
inline constexpr rt::Color kShadow = rt::Color(0, 0, 0, 0.35f);
inline constexpr rt::Color kPill = rt::Color(0.07f, 0.09f, 0.18f, 0.72f);
inline constexpr rt::Color kDanger = main::ui::fx::kDanger;
inline constexpr rt::Color kWarn = main::ui::fx::kWarn;
inline constexpr rt::Color kHostage = main::ui::fx::kHostage;
}  // namespace palette

// The middle of a rectangle, as an anchor or pivot.
inline constexpr rt::Vector2 kCentre{0.5f, 0.5f};

// A rectangle under `parent`, anchored between `anchorMin` and `anchorMax`.
rt::RectTransform* Node(const std::string& name, rt::Transform* parent, rt::Vector2 anchorMin,
                        rt::Vector2 anchorMax, rt::Vector2 position, rt::Vector2 size,
                        rt::Vector2 pivot = {0.5f, 0.5f});
// A rectangle at one anchor point.
rt::RectTransform* Place(const std::string& name, rt::Transform* parent, rt::Vector2 anchor,
                         rt::Vector2 position, rt::Vector2 size);
// A rectangle filling its parent, inset by `inset` on every side.
rt::RectTransform* Fill(const std::string& name, rt::Transform* parent, float inset = 0);

// The sliced rounded shape used for panels and buttons.
rt::SpritePtr Rounded(int radius);
// A frame of `color` that is strongest at the screen's edges and clear in the middle.
rt::SpritePtr Vignette(const rt::Color& color);
// A copy of a sprite with its pixels multiplied by `tint` (two looks of one shape).
rt::SpritePtr Tinted(const rt::SpritePtr& sprite, const rt::Color& tint);

rt::Image* AddImage(rt::RectTransform* node, rt::SpritePtr sprite, const rt::Color& color,
                    bool raycast = false);
// A rounded panel with a lighter rim.
rt::Image* Card(rt::RectTransform* node, const rt::Color& fill, const rt::Color& rim, int radius,
                float rimWidth);
// A bold label filling `node`, with a soft drop shadow that follows its text.
rt::Text* Label(rt::RectTransform* node, const std::string& text, int size, const rt::Color& color,
                rt::TextAnchor align = rt::TextAnchor::MiddleCenter, bool shadow = true);
// Lets `text` (and the shadow Label gave it) shrink to fit its rectangle, from its own size down
// to `minSize`; longer titles then stay inside their pill.
void FitText(rt::Text* text, int minSize);
// A translucent rounded HUD pill with a label that shrinks to fit; returns the label.
rt::Text* Pill(rt::RectTransform* node, const std::string& text, int fontSize,
               const rt::Color& color = rt::Color::white(), float inset = 16);
rt::Image* Icon(rt::Transform* parent, const std::string& name, rt::SpritePtr sprite,
                rt::Vector2 anchor, rt::Vector2 position, rt::Vector2 size,
                const rt::Color& color = rt::Color::white());

// A raised button: a darker lip under a rounded face; the face takes the press tint. The label
// (if any) is returned through `label`.
rt::Button* MakeButton(rt::RectTransform* node, const rt::Color& face, const rt::Color& lip,
                       const std::string& text, int fontSize, rt::Text** label = nullptr,
                       int radius = 48);
// A round icon button with a glyph on it.
rt::Button* RoundButton(rt::RectTransform* node, const rt::Color& face, const rt::Color& lip,
                        const std::string& glyph, int fontSize);

// Pieces of the pop-up screens (rewards, offers, settings, win and loss): a dimmed backdrop, a
// card with a ribbon title and the big buttons of an offer.
// A full-screen dark backdrop that also swallows taps meant for the level.
rt::RectTransform* Backdrop(rt::Transform* parent);
// A cell of a layout group: a square `side` wide and high, centred in its slot.
rt::RectTransform* LayoutCell(const std::string& name, rt::Transform* parent, float side);
// A card centred at `position` with a coloured ribbon across its top carrying `title`.
rt::RectTransform* RibbonCard(rt::Transform* parent, rt::Vector2 position, rt::Vector2 size,
                              const std::string& title, const rt::Color& ribbon,
                              const rt::Color& ribbonDark, int titleSize = 70);
// A green button with a play mark: the offer asks for a rewarded video.
rt::Button* WatchButton(rt::Transform* parent, const std::string& name, rt::Vector2 position,
                        rt::Vector2 size, const std::string& text, int fontSize = 58);
// A plain wide button.
rt::Button* WideButton(rt::Transform* parent, const std::string& name, rt::Vector2 position,
                       rt::Vector2 size, const std::string& text, const rt::Color& face,
                       const rt::Color& lip, int fontSize = 58);
// A caption under a title, muted and without a shadow.
void Caption(rt::Transform* parent, const std::string& text, rt::Vector2 position, rt::Vector2 size,
             int fontSize = 44);

// Keeps the whole reference screen visible whatever the window's shape: matches the width on
// tall screens and the height on wide ones.
class CanvasFit : public rt::Component {
 public:
  void Awake() override { Fit(); }
  void LateUpdate() override { Fit(); }

 private:
  void Fit();
};

// Copies a label's text into its shadow each frame. Copies of a template keep theirs.
class TextShadow : public rt::Clonable<TextShadow> {
 public:
  void LateUpdate() override;
  void RemapReferences(const rt::CloneMap& map) override;
  rt::Ref<rt::Text> source;
  rt::Ref<rt::Text> shadow;
};

}  // namespace ragshot::content::ui
