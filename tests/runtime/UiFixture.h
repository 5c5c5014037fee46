#pragma once

#include <gtest/gtest.h>

#include "runtime/input/Input.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/GraphicRaycaster.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace ragshot::test {

// A headless world with one canvas (reference 1080x1920, matching the width) on a 540x960
// screen, a ray caster and an event system.
class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::Input::SetScreenSize(540, 960);
    rt::GameObject* c = rt::GameObject::Create("Canvas");
    canvas = c->AddComponent<rt::Canvas>();
    c->AddComponent<rt::RectTransform>();
    raycaster = c->AddComponent<rt::GraphicRaycaster>();
    events = rt::GameObject::Create("EventSystem")->AddComponent<rt::EventSystem>();
  }
  void TearDown() override { rt::Input::SetScreenSize(540, 960); }

  // A rectangle under `parent` (the canvas when null), in canvas units.
  rt::RectTransform* Rect(const std::string& name, rt::Vector2 anchorMin, rt::Vector2 anchorMax,
                          rt::Vector2 pos, rt::Vector2 size, rt::Transform* parent = nullptr) {
    rt::GameObject* go = rt::GameObject::Create(name, parent ? parent : canvas->transform());
    auto* r = go->AddComponent<rt::RectTransform>();
    r->SetAnchors(anchorMin, anchorMax);
    r->SetAnchoredPosition(pos);
    r->SetSizeDelta(size);
    return r;
  }
  // A solid image centred at `pos` (canvas units from the centre).
  rt::Image* Box(const std::string& name, rt::Vector2 pos, rt::Vector2 size,
                 rt::Transform* parent = nullptr) {
    auto* r = Rect(name, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size, parent);
    return r->gameObject()->AddComponent<rt::Image>();
  }
  // Screen pixels of a canvas point given from the centre (scale 0.5 at 540x960).
  static rt::Vector2 Px(rt::Vector2 canvasFromCentre) {
    return {270 + canvasFromCentre.x * 0.5f, 480 + canvasFromCentre.y * 0.5f};
  }

  TestWorld w;
  rt::Canvas* canvas = nullptr;
  rt::GraphicRaycaster* raycaster = nullptr;
  rt::EventSystem* events = nullptr;
};

}  // namespace ragshot::test
