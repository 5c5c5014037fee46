/*
 * Shows and hides an ad window's scene object through references that are checked before use, so
 * showing or hiding after the object is gone changes only the isEnable flag. Construction adds the
 * label and ends hidden.
 */
#include "game/apps/adsview/Window.h"

#include "runtime/app/Runtime.h"
#include "runtime/core/Exceptions.h"
#include "runtime/input/Input.h"

namespace ragshot::apps::adsview {

Window::Window(rt::GameObject* windowGameObject) {
  if (!windowGameObject) throw rt::ArgumentNullException("The GameObject is has null value.");
  _windowGameObject = windowGameObject;
  rt::DontDestroyOnLoad(windowGameObject);
  auto* text = windowGameObject->AddComponent<GUIText>();
  // The halves are integer divisions: a width of 1081 puts the label at x 540.
  text->Initialize("", rt::Rect(static_cast<float>(rt::Input::screenWidth() / 2),
                                static_cast<float>(rt::Input::screenHeight() / 2), 0, 0));
  _text = text;
  HideWindow();
}

void Window::ShowWindow(const std::string& placementName) {
  if (GUIText* t = _text.get()) t->SetText(placementName);
  isEnable = true;
  if (rt::GameObject* go = _windowGameObject.get()) go->SetActive(true);
}

void Window::HideWindow() {
  if (GUIText* t = _text.get()) t->SetText("");
  isEnable = false;
  if (rt::GameObject* go = _windowGameObject.get()) go->SetActive(false);
}

void Window::Dispose() {
  rt::GameObject* go = _windowGameObject.get();
  if (!go) return;
  // Callbacks are cut even when there is no runtime to destroy the object, so a surviving button
  // can't call into its owner.
  for (GUIButton* b : go->GetComponents<GUIButton>()) b->ClearOnClick();
  if (rt::Runtime::TryCurrent()) rt::Destroy(go);
}

}  // namespace ragshot::apps::adsview
