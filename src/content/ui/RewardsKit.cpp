/*
 * Assembles the shared pieces of the reward screens from the UI kit's primitives. Each function
 * creates objects under `parent` and returns the part a caller needs to add to or wire up, except
 * the caption, which returns nothing. No state is kept between calls.
 */
#include "content/ui/RewardsKit.h"

#include "content/ui/UiKit.h"
#include "runtime/scene/Transform.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"

namespace ragshot::content::ui {

using rt::Color;
using rt::RectTransform;
using rt::Vector2;
namespace pal = palette;

namespace {
constexpr Vector2 kCentre{0.5f, 0.5f};
}

RectTransform* Backdrop(rt::Transform* parent) {
  RectTransform* dim = Fill("Dim", parent);
  AddImage(dim, rt::Sprite::Solid(), Color(0.02f, 0.03f, 0.08f, 0.66f), true);
  return dim;
}

// The card is returned, not the ribbon, so children are placed relative to the card's body and
// must leave room for the ribbon at the top.
RectTransform* RibbonCard(rt::Transform* parent, Vector2 position, Vector2 size,
                          const std::string& title, const Color& ribbon, const Color& ribbonDark) {
  RectTransform* card = Place("Card", parent, kCentre, position, size);
  Card(card, pal::kCard, pal::kCardEdge, 64, 8);
  RectTransform* band = Place("Ribbon", card->transform(), {0.5f, 1}, {0, -10}, {size.x - 40, 160});
  AddImage(band, Rounded(60), ribbonDark);
  RectTransform* face = Fill("Face", band->transform());
  // Lifting the face's lower edge by 12 lets the dark band show beneath it as a lip.
  face->SetOffsetMin({0, 12});
  AddImage(face, Rounded(60), ribbon);
  rt::Text* label = Label(Fill("Title", face->transform(), 12), title, 70, Color::white());
  // Long titles are fitted to the ribbon instead of running over its ends.
  FitText(label, 36);
  return card;
}

rt::Button* WatchButton(rt::Transform* parent, const std::string& name, Vector2 position,
                        Vector2 size, const std::string& text) {
  RectTransform* r = Place(name, parent, kCentre, position, size);
  // Made without a caption, because the centred one would run under the play mark; a shifted label
  // is added below. The lookup after it needs MakeButton to name a child "Face".
  rt::Button* b = MakeButton(r, pal::kGreen, pal::kGreenDark, "", 0);
  rt::Transform* face = r->transform()->Find("Face");
  RectTransform* mark = Place("Play", face, {0, 0.5f}, {86, 0}, {88, 88});
  AddImage(mark, rt::Sprite::Circle(96), Color(1, 1, 1, 0.95f));
  Icon(mark->transform(), "Arrow", rt::Sprite::Arrow(64), kCentre, {5, 0}, {44, 44},
       pal::kGreenDark);
  // Moved right by 60 and narrowed by 130, the label starts 125 from the left, about where the
  // mark ends, and stops 5 short of the right edge.
  RectTransform* label = Node("Label", face, {0, 0}, {1, 1}, {60, 0}, {-130, 0});
  FitText(Label(label, text, 58, Color::white()), 30);
  return b;
}

rt::Button* WideButton(rt::Transform* parent, const std::string& name, Vector2 position,
                       Vector2 size, const std::string& text, const Color& face, const Color& lip,
                       int fontSize) {
  RectTransform* r = Place(name, parent, kCentre, position, size);
  return MakeButton(r, face, lip, text, fontSize);
}

void Caption(rt::Transform* parent, const std::string& text, Vector2 position, Vector2 size,
             int fontSize) {
  RectTransform* r = Place("Caption", parent, kCentre, position, size);
  rt::Text* label = Label(r, text, fontSize, pal::kMuted, rt::TextAnchor::MiddleCenter, false);
  // The limit follows the asked size: 44 gives 22. Integer division rounds odd sizes down.
  FitText(label, fontSize / 2);
}

}  // namespace ragshot::content::ui
