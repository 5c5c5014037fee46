#pragma once

#include <string>

#include "runtime/core/Color.h"
#include "runtime/core/Vector2.h"

namespace ragshot::rt {
class Button;
class RectTransform;
class Transform;
}  // namespace ragshot::rt

// Pieces the reward screens share, in the UI kit's style: a dimmed backdrop, a card with a
// ribbon title and the big buttons of an offer.
namespace ragshot::content::ui {

// A full-screen dark backdrop that also swallows taps meant for the level.
rt::RectTransform* Backdrop(rt::Transform* parent);
// A card centred at `position` with a coloured ribbon across its top carrying `title`.
rt::RectTransform* RibbonCard(rt::Transform* parent, rt::Vector2 position, rt::Vector2 size,
                              const std::string& title, const rt::Color& ribbon,
                              const rt::Color& ribbonDark);
// A green button with a play mark: the offer asks for a rewarded video.
rt::Button* WatchButton(rt::Transform* parent, const std::string& name, rt::Vector2 position,
                        rt::Vector2 size, const std::string& text);
// A plain wide button.
rt::Button* WideButton(rt::Transform* parent, const std::string& name, rt::Vector2 position,
                       rt::Vector2 size, const std::string& text, const rt::Color& face,
                       const rt::Color& lip, int fontSize = 58);
// A caption under a title, muted and without a shadow.
void Caption(rt::Transform* parent, const std::string& text, rt::Vector2 position, rt::Vector2 size,
             int fontSize = 44);

}  // namespace ragshot::content::ui
