/*
 * Draws the pieces of a simulated ad window in immediate mode: on each OnGUI pass an enabled view
 * writes the scaled font size into the shared skin and then calls its own Draw. GUIText copies its
 * size from that skin while drawing, so the skin must be written first.
 */
#include "game/apps/adsview/GUIView.h"

#include "runtime/input/Input.h"
#include "runtime/render/RenderSystem.h"

namespace ragshot::apps::adsview {

namespace {
bool g_scaled = false;
float g_heightScaling = 1;
}  // namespace

// The factor is cached, so a later change of screen height has no effect until the test reset. A
// height of 960 gives 0.5, which turns the base font size of 35 into 17 after truncation.
float GUIView::heightScaling() {
  if (!g_scaled) {
    g_heightScaling = static_cast<float>(rt::Input::screenHeight()) / 1920.0f;
    g_scaled = true;
  }
  return g_heightScaling;
}

void GUIView::ResetScalingForTests() { g_scaled = false; }

// Immediate-mode drawing runs inside the render system, headless too.
void GUIView::Awake() { rt::RenderSystem::Ensure(); }

void GUIView::OnGUI() {
  if (!isEnable) return;
  rt::GUISkin& skin = rt::GUI::skin();
  int size = static_cast<int>(35 * heightScaling());
  skin.button.fontSize = size;
  skin.box.fontSize = size;
  skin.label.fontSize = size;
  Draw();
}

void GUIView::Initialize(const std::string& content, const rt::Rect& rect) {
  _content = content;
  _rect = rect;
}

void GUIBox::Draw() { rt::GUI::Box(_rect, _content); }

void GUIButton::Initialize(const std::string& content, const rt::Rect& rect,
                           std::function<void()> onClick) {
  GUIView::Initialize(content, rect);
  _onClick = std::move(onClick);
  isEnable = true;
}

void GUIButton::Draw() {
  // An empty or cleared callback leaves the button drawn, but a press does nothing.
  if (rt::GUI::Button(_rect, _content) && _onClick) {
    // The callback may hide this window; keep it alive for the call.
    auto onClick = _onClick;
    onClick();
  }
}

void GUIText::Initialize(const std::string& content, const rt::Rect& rect) {
  GUIView::Initialize(content, rect);
  // A fresh style drops earlier settings; the font size is left to Draw, which takes it from the
  // skin.
  _style = rt::GUIStyle{};
  _style.alignment = rt::TextAnchor::MiddleCenter;
  isEnable = true;
}

void GUIText::Initialize(const std::string& content, const rt::Rect& rect,
                         const std::string& text) {
  Initialize(content, rect);
  _text = text;
}

void GUIText::Draw() {
  _style.fontSize = rt::GUI::skin().label.fontSize;
  rt::GUI::Label(_rect, _text, _style);
}

}  // namespace ragshot::apps::adsview
