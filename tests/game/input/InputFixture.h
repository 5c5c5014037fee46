/*
 * Gives input tests a small stage and a way to read back what the input system announced. The
 * constructor builds the screen, canvas, caster, button and InputSystem, then adds a recorder that
 * subscribes itself to the four static input signals. A test feeds touches through the runtime,
 * and each signal raised ends up as an entry in the recorder's list. Tests can then compare the
 * order of signals, their frames or the records themselves.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/input/ControllerInputs.h"
#include "game/input/IBeginDrag.h"
#include "game/input/IClick.h"
#include "game/input/IDrag.h"
#include "game/input/IEndDrag.h"
#include "game/input/InputEvents.h"
#include "game/input/InputSystem.h"
#include "runtime/input/Input.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/GraphicRaycaster.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace ragshot::test {

// Every signal it hears, with the frame and the record as handed over.
struct SignalRecorder : rt::Component,
                        input::IClick,
                        input::IBeginDrag,
                        input::IDrag,
                        input::IEndDrag {
  struct Heard {
    std::string kind;
    int64_t frame;
    input::InputInfo info;
  };
  std::vector<Heard> heard;

  void Awake() override {
    input::InputEvents::SubscribeClick(this);
    input::InputEvents::SubscribeBegineDrag(this);
    input::InputEvents::SubscribeDrag(this);
    input::InputEvents::SubscribeEndDrag(this);
  }
  // Gives back the four subscriptions taken in Awake, because the static signal lists are not tied
  // to this object's life.
  void OnDestroy() override {
    input::InputEvents::UnsubscribeClick(this);
    input::InputEvents::UnsubscribeBegineDrag(this);
    input::InputEvents::UnsubscribeDrag(this);
    input::InputEvents::UnsubscribeEndDrag(this);
  }
  void OnClick(input::InputInfo i) override { Add("click", i); }
  void OnBeginDrag(input::InputInfo i) override { Add("begin", i); }
  void OnDrag(input::InputInfo i) override { Add("drag", i); }
  void OnEndDrag(input::InputInfo i) override { Add("end", i); }
  // The frame is read on delivery, so it tells when the listener was called, not when the touch
  // began.
  void Add(const char* k, input::InputInfo i) { heard.push_back({k, rt::Time::frameCount(), i}); }
  // Joins the kinds with single spaces, so a whole gesture compares as one string such as "begin
  // drag end"; nothing heard gives an empty string.
  std::string kinds() const {
    std::string s;
    for (auto& h : heard) s += (s.empty() ? "" : " ") + h.kind;
    return s;
  }
};

// A 540x960 screen with a canvas of one pixel per unit, its ray caster and a "Button" image
// covering x 170..370, y 430..530; an InputSystem using that caster; a recorder.
class InputFixture : public ::testing::Test {
 protected:
  // The order matters: Box parents to the canvas and the InputSystem takes the caster, so both
  // must exist first.
  explicit InputFixture(bool passThroughUI = true, float smoothDrag = 0) {
    rt::Input::SetScreenSize(540, 960);
    rt::GameObject* c = rt::GameObject::Create("Canvas");
    c->AddComponent<rt::RectTransform>();
    canvas = c->AddComponent<rt::Canvas>();
    canvas->SetUiScaleMode(rt::Canvas::ScaleMode::ConstantPixelSize);
    raycaster = c->AddComponent<rt::GraphicRaycaster>();
    button = Box("Button", {0, 0}, {200, 100});
    MakeInputSystem(raycaster, passThroughUI, smoothDrag);
    recorder = rt::GameObject::Create("player")->AddComponent<SignalRecorder>();
  }

  input::InputSystem* MakeInputSystem(rt::GraphicRaycaster* caster, bool passThroughUI,
                                      float smoothDrag, bool enable = true) {
    w.runtime->BeginBuild();  // fields first, then Awake
    auto* s = rt::GameObject::Create("InputSystem")->AddComponent<input::InputSystem>();
    s->_mainGraphicRaycaster = caster;
    s->_initEnableInput = enable;
    s->_passThroughUI = passThroughUI;
    s->_smoothDrag = smoothDrag;
    w.runtime->EndBuild();
    return s;
  }

  // An image centred `fromCentre` pixels from the screen centre.
  rt::Image* Box(const std::string& name, rt::Vector2 fromCentre, rt::Vector2 size) {
    // Needs canvas to be set, since the new image becomes its child.
    rt::GameObject* go = rt::GameObject::Create(name, canvas->transform());
    auto* r = go->AddComponent<rt::RectTransform>();
    r->SetAnchoredPosition(fromCentre);
    r->SetSizeDelta(size);
    return go->AddComponent<rt::Image>();
  }

  // Half of 540 by 960, the button's centre. The other point lies left of x 170 and below y 430,
  // so it misses the button.
  static constexpr rt::Vector2 kOnButton{270, 480};
  static constexpr rt::Vector2 kOffUI{100, 100};

  // Declared before the pointers and built before the constructor body runs, so the runtime is
  // there when the first object is created.
  TestWorld w;
  rt::Canvas* canvas = nullptr;
  rt::GraphicRaycaster* raycaster = nullptr;
  rt::Image* button = nullptr;
  SignalRecorder* recorder = nullptr;
};

}  // namespace ragshot::test
