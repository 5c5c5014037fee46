#include "runtime/services/AdMediationDebugger.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/input/Input.h"
#include "runtime/render/GUI.h"
#include "runtime/render/RenderSystem.h"
#include "runtime/scene/GameObject.h"
#include "runtime/services/AdMediationSdk.h"

namespace ragshot::rt::services {

namespace {
using Sdk = AdMediationSdk;

Ref<AdMediationDebugger> g_debugger;
bool g_showing = false;
bool g_pressOnClose = false;
// The list under the title scrolls: how far it is moved up, how far it may go (from the last
// drawn frame) and the drag moving it.
float g_scroll = 0;
float g_maxScroll = 0;
bool g_dragging = false;
float g_dragFromY = 0, g_dragFromScroll = 0;

// One text size for the whole panel, from the short side so landscape reads the same.
int TextSize() { return std::max(12, std::min(Input::screenWidth(), Input::screenHeight()) / 27); }

Rect CloseRect() {
  const float s = static_cast<float>(TextSize());
  const float w = static_cast<float>(Input::screenWidth());
  const float margin = s * 0.8f;
  return Rect(w - margin - s * 5.5f, margin, s * 5.5f, s * 2.2f);
}

// Where the list starts, under the title and the close button.
float ListTop() { return static_cast<float>(TextSize()) * 3.6f; }

void ScrollTo(float offset) { g_scroll = std::clamp(offset, 0.0f, g_maxScroll); }

// Positions from the input are bottom-left based; the panel is laid out top-left.
Vector2 ToGui(Vector2 p) { return {p.x, static_cast<float>(Input::screenHeight()) - p.y}; }

std::string YesNo(bool v) { return v ? "yes" : "no"; }

std::string Percent(double v) {
  return std::to_string(static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 100))) + "%";
}

std::string Seconds(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f s", static_cast<double>(v));
  return buf;
}

Color StateColor(const std::string& state) {
  if (state == "ready" || state == "showing") return Color(0.45f, 0.85f, 0.5f, 1);
  if (state == "loading") return Color(1, 0.8f, 0.3f, 1);
  return Color(0.75f, 0.78f, 0.85f, 1);
}
}  // namespace

void AdMediationDebugger::Show() {
  if (!Runtime::TryCurrent()) return;
  if (!g_debugger) {
    RenderSystem::Ensure();
    GameObject* go = GameObject::Create("AdMediationDebugger");
    DontDestroyOnLoad(go);
    g_debugger = Ref<AdMediationDebugger>(go->AddComponent<AdMediationDebugger>());
  }
  if (g_showing) return;
  g_showing = true;
  g_pressOnClose = g_dragging = false;
  g_scroll = 0;
  Input::SetPointerSink(OnPointer);
  Log::Info("AdMediationSdk: mediation debugger opened");
}

void AdMediationDebugger::Hide() {
  if (!g_showing) return;
  g_showing = false;
  Input::SetPointerSink(nullptr);
  Log::Info("AdMediationSdk: mediation debugger closed");
}

bool AdMediationDebugger::isShowing() { return g_showing; }
Rect AdMediationDebugger::closeButtonRect() { return CloseRect(); }
float AdMediationDebugger::scroll() { return g_scroll; }
float AdMediationDebugger::maxScroll() { return g_maxScroll; }

void AdMediationDebugger::OnPointer(TouchPhase phase, Vector2 position) {
  const Vector2 p = ToGui(position);
  const bool inside = CloseRect().Contains(p);
  if (phase == TouchPhase::Began) {
    g_pressOnClose = inside;
    // Anywhere else the press grabs the list; it follows the finger.
    g_dragging = !inside;
    g_dragFromY = p.y;
    g_dragFromScroll = g_scroll;
  }
  if (phase == TouchPhase::Moved && g_dragging) ScrollTo(g_dragFromScroll + g_dragFromY - p.y);
  if (phase == TouchPhase::Ended) {
    // A button: pressed and released on it.
    if (g_pressOnClose && inside) Hide();
    g_pressOnClose = g_dragging = false;
  }
}

void AdMediationDebugger::OnDestroy() {
  if (g_debugger.get() == this) Hide();
}

void AdMediationDebugger::OnGUI() {
  if (!g_showing) return;
  const float w = static_cast<float>(Input::screenWidth());
  const float h = static_cast<float>(Input::screenHeight());
  const int size = TextSize();
  const float s = static_cast<float>(size);
  const float line = s * 1.45f;
  const float margin = s * 0.9f;
  // Wide screens put the ad units in a second column, so the game's few fit without scrolling.
  const bool twoColumns = w > h * 1.2f;
  const float width = twoColumns ? (w - 3 * margin) / 2 : w - 2 * margin;
  float left = margin;

  const Color panel(0.06f, 0.07f, 0.1f, 1);
  GUI::DrawRect(Rect(0, 0, w, h), Color(panel.r, panel.g, panel.b, 0.96f));
  // Last frame's reach, in case the list or the screen changed since.
  ScrollTo(g_scroll);

  GUIStyle heading;
  heading.fontSize = size;
  heading.textColor = Color(0.55f, 0.75f, 1, 1);
  GUIStyle text;
  text.fontSize = size;
  GUIStyle value = text;
  value.alignment = TextAnchor::UpperRight;
  const float listTop = ListTop();
  const float top = s * 4 - g_scroll;
  float y = top, lowest = top;
  auto section = [&](const std::string& name) {
    y += line * 0.4f;
    GUI::DrawRect(Rect(left, y, width, 1), Color(1, 1, 1, 0.15f));
    y += line * 0.2f;
    GUI::Label(Rect(left, y, width, line), name, heading);
    y += line;
  };
  auto row = [&](const std::string& name, const std::string& v, const Color& color) {
    GUI::Label(Rect(left + s, y, width - s, line), name, text);
    GUIStyle c = value;
    c.textColor = color;
    GUI::Label(Rect(left, y, width, line), v, c);
    y += line;
  };
  const Color plain(0.92f, 0.93f, 0.96f, 1);

  section("SDK");
  row("Initialised",
      Sdk::IsInitialized()             ? "yes"
      : Sdk::IsInitializationStarted() ? "starting"
                                       : "no",
      plain);
  const std::string key = Sdk::maskedSdkKey();
  row("SDK key", key.empty() ? "none" : key, plain);

  section("Privacy");
  const Sdk::SdkConfiguration config = Sdk::configuration();
  row("Consent dialog", Sdk::Name(config.consentDialogState), plain);
  row("User consent", YesNo(Sdk::HasUserConsent()), plain);
  row("Country", config.countryCode.empty() ? "unknown" : config.countryCode, plain);

  section("Network");
  const Sdk::Settings& settings = Sdk::settings();
  row(settings.networkName, "fill " + Percent(settings.fill), plain);
  row("Load time", Seconds(settings.loadDelaySeconds), plain);

  if (twoColumns) {
    left = 2 * margin + width;
    lowest = y;
    y = top;
  }
  section("Ad units");
  const std::vector<Sdk::AdUnitStatus> units = Sdk::adUnitStatuses();
  if (units.empty()) row("none yet", "", plain);
  GUIStyle small = text;
  small.fontSize = std::max(10, size * 4 / 5);
  small.textColor = Color(0.7f, 0.73f, 0.8f, 1);
  for (const auto& u : units) {
    row(u.format.empty() ? "unused" : u.format, u.state, StateColor(u.state));
    GUI::Label(Rect(left + s, y - line * 0.1f, width - s, line), u.adUnitIdentifier, small);
    y += line * 0.85f;
  }
  if (Sdk::isAdShowing()) {
    section("On screen");
    row(Sdk::Name(Sdk::showingFormat()), Sdk::showingPlacement(), plain);
  }
  lowest = std::max(lowest, y);
  // The last line may come up to the bottom margin, no further.
  const float viewHeight = h - margin - listTop;
  const float contentHeight = lowest + g_scroll - listTop;
  g_maxScroll = std::max(0.0f, contentHeight - viewHeight);
  if (g_maxScroll > 0) {
    // Where the view is in the list, so a player sees there is more.
    const float track = std::max(1.0f, viewHeight);
    const float thumb = std::max(s * 2, track * viewHeight / contentHeight);
    const float at = listTop + (track - thumb) * g_scroll / g_maxScroll;
    GUI::DrawRect(Rect(w - margin * 0.55f, at, margin * 0.3f, thumb), Color(1, 1, 1, 0.35f));
  }

  // The title bar over the scrolled list (unscrolled, nothing reaches it).
  if (g_scroll > 0) {
    GUI::DrawRect(Rect(0, 0, w, listTop), panel);
    GUI::DrawRect(Rect(0, listTop, w, 1), Color(1, 1, 1, 0.2f));
  }
  GUIStyle title;
  title.fontSize = size * 3 / 2;
  title.alignment = TextAnchor::MiddleLeft;
  GUI::Label(Rect(margin, s * 0.8f, w - 2 * margin, s * 2.2f), "Mediation Debugger", title);
  GUIStyle close = GUI::skin().button;
  close.fontSize = size;
  close.background = Color(0.75f, 0.22f, 0.25f, 1);
  const Rect closeRect = CloseRect();
  GUI::Box(closeRect, "Close", close);
  // Held down on it (the game's own pointer state is not told while the panel is up).
  if (g_pressOnClose) GUI::DrawRect(closeRect, Color(0, 0, 0, 0.25f));
}

}  // namespace ragshot::rt::services
