#pragma once

#include <string>

#include "game/apps/adsview/GUIView.h"
#include "runtime/core/Object.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::apps::adsview {

// A fake ad window: a scene object kept across scene loads, with a label centred on the
// screen and the drawing pieces added to it.
class Window {
 public:
  // Throws rt::ArgumentNullException "The GameObject is has null value." for no object.
  explicit Window(rt::GameObject* windowGameObject);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void ShowWindow(const std::string& placementName);
  void HideWindow();

  bool isEnable = false;
  // False once the window's object is gone.
  bool alive() const { return static_cast<bool>(_windowGameObject); }
  rt::GameObject* gameObject() const { return _windowGameObject.get(); }
  GUIText* text() const { return _text.get(); }
  // Cuts every button's callback and destroys the object (its owner is going away).
  void Dispose();

 private:
  rt::Ref<GUIText> _text;
  rt::Ref<rt::GameObject> _windowGameObject;
};

}  // namespace ragshot::apps::adsview
