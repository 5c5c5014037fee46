/*
 * Shows and hides a panel by switching its own game object on and off.
 */
#include "game/main/ui/Panel.h"

#include "runtime/scene/GameObject.h"

namespace ragshot::main::ui {

bool Panel::activeSelf() const { return gameObject()->activeSelf(); }
void Panel::Show() { gameObject()->SetActive(true); }
void Panel::Hide() { gameObject()->SetActive(false); }

}  // namespace ragshot::main::ui
