/*
 * Opens one prize box when its panel agrees: the button asks OpenBox with the box's id, and only a
 * yes swaps the closed object for the opened one.
 */
#include "game/main/ui/BoxPrizeItem.h"

#include <string>

#include "game/main/ui/KeyPrizePanel.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace ragshot::main::ui {

void BoxPrizeItem::Initialize(KeyPrizePanel* panel, int boxId) {
  _myPanel = panel;
  id = boxId;
  if (_openButton) _openButton->onClick.Subscribe(this, [this] { OnClickOpen(); });
}

void BoxPrizeItem::OnClickOpen() {
  // The state is tested first, so an open box asks for no second key. A refusal changes nothing
  // and the button stays usable.
  if (statue == BoxStatue::Open || !_myPanel || !_myPanel->OpenBox(id)) return;
  if (_closedObject) _closedObject->SetActive(false);
  if (_openedObject) _openedObject->SetActive(true);
  if (_openButton) _openButton->SetInteractable(false);
  statue = BoxStatue::Open;
}

void BoxPrizeItem::DefinePrize(rt::SpritePtr picture, bool hasValue, int amount) {
  if (_prizeImage) _prizeImage->SetSprite(std::move(picture));
  if (_value) {
    _value->gameObject()->SetActive(hasValue);
    if (hasValue) _value->SetText(std::to_string(amount));
  }
}

}  // namespace ragshot::main::ui
