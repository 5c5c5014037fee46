/*
 * Hides the images and texts it finds and restores them, driven by key presses in Update.
 * HideInterface records what it changed and ShowInterface works back through those lists, with
 * isHiden making the two alternate.
 */
#include "game/main/ui/UIDisabler.h"

#include "runtime/app/Runtime.h"
#include "runtime/input/Input.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace ragshot::main::ui {

namespace {
constexpr const char* kModifier = "left alt";
bool Kept(const rt::Image* image) { return image->gameObject()->name() == UIDisabler::kKeepImage; }
}  // namespace

void UIDisabler::Update() {
  if (!rt::Input::GetKey(kModifier)) return;
  if (rt::Input::GetKeyDown("h")) HideInterface();
  if (rt::Input::GetKeyDown("s")) ShowInterface();
}

void UIDisabler::HideInterface() {
  // A second hide would record the zeroed alphas as the originals, and the images could not be
  // restored.
  if (isHiden) return;
  _img2.clear();
  _alphas.clear();
  _txt.clear();
  for (rt::Image* image : rt::FindObjectsOfType<rt::Image>(true)) {
    if (Kept(image)) continue;
    // _img2 and _alphas grow together: entry i of one belongs to entry i of the other.
    _img2.emplace_back(image);
    rt::Color c = image->color();
    _alphas.push_back(c.a);
    c.a = 0;
    image->SetColor(c);
  }
  for (rt::Ref<rt::Image>& image : _img1)
    if (image) image->SetEnabled(false);
  for (rt::Text* text : rt::FindObjectsOfType<rt::Text>(true)) {
    _txt.emplace_back(text);
    text->SetEnabled(false);
  }
  for (rt::Ref<rt::Text>& text : _txt2)
    if (text) text->SetEnabled(false);
  isHiden = true;
}

void UIDisabler::ShowInterface() {
  if (!isHiden) return;
  for (rt::Ref<rt::Image>& image : _img1)
    if (image) image->SetEnabled(true);
  for (size_t i = 0; i < _img2.size() && i < _alphas.size(); ++i) {
    rt::Image* image = _img2[i].get();
    if (!image) continue;
    // The colour is read afresh and only its alpha replaced, so a tint changed while hidden
    // survives.
    rt::Color c = image->color();
    c.a = _alphas[i];
    image->SetColor(c);
  }
  for (auto* list : {&_txt, &_txt2})
    for (rt::Ref<rt::Text>& text : *list)
      if (text) text->SetEnabled(true);
  isHiden = false;
}

void UIDisabler::OnDestroy() {
  HideInterface();
  ShowInterface();
}

}  // namespace ragshot::main::ui
