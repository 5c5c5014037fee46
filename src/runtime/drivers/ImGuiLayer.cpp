/*
 * Turns the game's immediate-mode commands and the developer console into ImGui draw data, once
 * per Build call. Events feed the SDL backend between frames; Build then starts a frame, overrides
 * the display size and possibly the pointer, draws, and returns the data for a renderer. ImGui
 * works on a global current context, so the public entry points select this layer's own first.
 * Console edits go back to DevConsole through Safely.
 */
#include "runtime/drivers/ImGuiLayer.h"

#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "runtime/core/Log.h"
#include "runtime/input/Input.h"
#include "runtime/render/DevConsole.h"

namespace ragshot::rt {

namespace {
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kSmall = 18, kLarge = 40;

ImU32 ToImColor(const Color& c) {
  // Adding 0.5 rounds to the nearest step, so 0.5 becomes 128; clamping first keeps brightened
  // colours within a byte.
  auto b = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

Color Shade(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Game code behind a console variable must not break the ImGui frame half way.
template <class F>
void Safely(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string("Developer console: ") + e.what());
  }
}
}  // namespace

ImGuiLayer::ImGuiLayer(SDL_Window* window, void* glContext) {
  IMGUI_CHECKVERSION();
  // The context has to exist and be current before any style, font or backend call.
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini beside the game
  io.BackendRendererName = "ragshot_gl";
  ImGui::StyleColorsDark();
  ImGui::GetStyle().WindowRounding = 6;
  if (std::filesystem::exists(kFont)) {
    small_ = io.Fonts->AddFontFromFileTTF(kFont, kSmall);
    large_ = io.Fonts->AddFontFromFileTTF(kFont, kLarge);
  }
  // Both sizes share the built-in font when the file is absent or fails to load, so FontFor has
  // something to return.
  if (!small_) small_ = large_ = io.Fonts->AddFontDefault();
  io.FontDefault = small_;
  // The result is remembered because event handling, new frames and shutdown skip the backend when
  // its setup failed.
  sdlBackend_ = ImGui_ImplSDL2_InitForOpenGL(window, glContext);
}

ImGuiLayer::~ImGuiLayer() {
  ImGui::SetCurrentContext(context_);
  // The backend keeps its state inside the context, so it must go first.
  if (sdlBackend_) ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(context_);
}

void ImGuiLayer::ProcessEvent(const SDL_Event& e) {
  ImGui::SetCurrentContext(context_);
  if (sdlBackend_) ImGui_ImplSDL2_ProcessEvent(&e);
}

bool ImGuiLayer::wantsMouse() const {
  ImGui::SetCurrentContext(context_);
  return ImGui::GetIO().WantCaptureMouse;
}

bool ImGuiLayer::wantsKeyboard() const {
  ImGui::SetCurrentContext(context_);
  // Asks for text input rather than general keyboard capture, so the game keeps its keys unless a
  // text field is being edited.
  return ImGui::GetIO().WantTextInput;
}

const unsigned char* ImGuiLayer::fontPixels(int& width, int& height) {
  ImGui::SetCurrentContext(context_);
  unsigned char* px = nullptr;
  // Builds the atlas on first use. The pixels belong to ImGui, so the caller must not free them.
  ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&px, &width, &height);
  return px;
}

void ImGuiLayer::SetFontTexture(unsigned int glTexture) {
  ImGui::SetCurrentContext(context_);
  ImGui::GetIO().Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(glTexture)));
}

// Sizes up to 22.5 scale the small face; larger ones scale the 40 pixel face, which avoids
// enlarging small glyphs into a blur.
ImFont* ImGuiLayer::FontFor(float size) const { return size <= kSmall * 1.25f ? small_ : large_; }

// The order is fixed: the SDL backend writes size, time and pointer into io, the overrides follow,
// and only then may NewFrame read them. The returned data belongs to ImGui and lasts until the
// next NewFrame.
ImDrawData* ImGuiLayer::Build(const std::vector<GUICommand>& commands, int width, int height) {
  ImGui::SetCurrentContext(context_);
  if (sdlBackend_) ImGui_ImplSDL2_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  // The drawable, not the window, decides the pixel grid everything is laid out on.
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  // ImGui asserts on a time step that isn't positive, so a stalled clock counts as one frame at 60
  // Hz.
  if (io.DeltaTime <= 0) io.DeltaTime = 1.0f / 60.0f;
  if (followGamePointer_) {
    Vector3 p = Input::mousePosition();
    // The game's pointer counts y up from the bottom and ImGui counts down from the top: at height
    // 720, y = 700 becomes 20.
    io.MousePos = ImVec2(p.x, static_cast<float>(height) - p.y);
    io.MouseDown[0] = Input::GetMouseButton(0);
  }
  ImGui::NewFrame();
  DrawCommands(commands);
  if (DevConsole::visible()) DrawConsole(width, height);
  ImGui::Render();
  return ImGui::GetDrawData();
}

void ImGuiLayer::DrawCommands(const std::vector<GUICommand>& commands) {
  // The background list lies behind ImGui windows, so the console covers the game's own GUI.
  // Within the list, later commands paint over earlier ones.
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  const GUISkin& skin = GUI::skin();
  for (const GUICommand& c : commands) {
    ImVec2 a(c.rect.x, c.rect.y), b(c.rect.xMax(), c.rect.yMax());
    if (c.kind == GUICommand::Kind::Rect) {
      dl->AddRectFilled(a, b, ToImColor(c.color));
      continue;
    }
    const GUIStyle& s = c.style;
    Color bg = s.background;
    if (c.kind == GUICommand::Kind::Button) {
      if (c.state == GUICommand::State::Hover) bg = Shade(bg, 1.25f);
      if (c.state == GUICommand::State::Pressed) bg = Shade(bg, 0.7f);
    }
    // A fifth of the height, at most 6: a box 20 high gets 4, and from 30 upwards it stays at 6.
    float rounding =
        c.kind == GUICommand::Kind::Label ? 0.0f : std::min(6.0f, c.rect.height * 0.2f);
    if (bg.a > 0) dl->AddRectFilled(a, b, ToImColor(bg * c.color), rounding);
    if (c.kind == GUICommand::Kind::Button)
      dl->AddRect(a, b, ToImColor(Color(1, 1, 1, 0.18f) * c.color), rounding);
    if (c.text.empty()) continue;

    float size = static_cast<float>(s.fontSize > 0 ? s.fontSize : skin.defaultFontSize);
    ImFont* font = FontFor(size);
    float pad = s.padding;
    float innerW = std::max(0.0f, c.rect.width - 2 * pad);
    // ImGui takes a wrap width of 0 as no wrapping.
    float wrap = s.wordWrap ? innerW : 0.0f;
    const char* begin = c.text.c_str();
    const char* end = begin + c.text.size();
    ImVec2 ts = font->CalcTextSizeA(size, FLT_MAX, wrap, begin, end);
    // The alignment value counts row by row through a 3 by 3 grid: 5 gives column 2 and row 1, so
    // right and vertically centred.
    int col = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
    float x = c.rect.x + pad, y = c.rect.y + pad;
    if (col == 1) x = c.rect.x + (c.rect.width - ts.x) * 0.5f;
    if (col == 2) x = c.rect.xMax() - pad - ts.x;
    if (row == 1) y = c.rect.y + (c.rect.height - ts.y) * 0.5f;
    if (row == 2) y = c.rect.yMax() - pad - ts.y;
    ImVec4 clip(c.rect.x, c.rect.y, c.rect.xMax(), c.rect.yMax());
    // Labels may spill past their rectangle's bottom (as long lines usually do); boxes clip.
    if (c.kind == GUICommand::Kind::Label) clip = ImVec4(-1e5f, -1e5f, 1e5f, 1e5f);
    // Whole-pixel positions keep the glyph edges sharp after centring yields fractions.
    dl->AddText(font, size, ImVec2(std::floor(x), std::floor(y)), ToImColor(s.textColor * c.color),
                begin, end, wrap, &clip);
  }
}

void ImGuiLayer::DrawConsole(int width, int height) {
  // The game says where the window leaves its own buttons clear; it goes back there whenever
  // that place moves (a new scene, a turned screen), and stays where it was dragged otherwise.
  // Never taller than that place: the rest scrolls inside.
  const Rect area = DevConsole::windowArea(width, height);
  const bool moved = !(area == consoleArea_);
  consoleArea_ = area;
  ImGui::SetNextWindowPos(ImVec2(area.x, area.y), moved ? ImGuiCond_Always : ImGuiCond_Appearing);
  // The minimum width shrinks with the area, so it can't exceed the maximum on a narrow screen.
  ImGui::SetNextWindowSizeConstraints(ImVec2(std::min(200.0f, area.width), 0),
                                      ImVec2(area.width, area.height));
  ImGui::SetNextWindowBgAlpha(0.8f);
  bool open = true;
  if (ImGui::Begin("Developer console", &open, ImGuiWindowFlags_AlwaysAutoResize)) {
    ImGui::TextDisabled("%.1f ms", 1000.0f * ImGui::GetIO().DeltaTime);
    // Copies: a change handler may add or remove variables.
    auto vars = DevConsole::variables();
    for (const auto& v : vars) {
      if (v.kind == DevConsole::Kind::Int) {
        // The widget edits a local copy, and the change goes through SetInt instead of being
        // written straight to the variable.
        int value = *v.intValue;
        // A slider needs two real bounds and a span of at most 1000. Testing for open bounds first
        // keeps INT_MIN and INT_MAX out of the subtraction.
        bool edited = (v.min != INT_MIN && v.max != INT_MAX && v.max - v.min <= 1000)
                          ? ImGui::SliderInt(v.name.c_str(), &value, v.min, v.max)
                          : ImGui::InputInt(v.name.c_str(), &value);
        if (edited && value != *v.intValue) Safely([&] { DevConsole::SetInt(v.name, value); });
      } else {
        bool value = *v.boolValue;
        if (ImGui::Checkbox(v.name.c_str(), &value))
          Safely([&] { DevConsole::SetBool(v.name, value); });
      }
    }
    // Fetched after the variable handlers have run and held as a copy, so an action may alter the
    // list while it is being walked.
    auto actions = DevConsole::actions();
    if (!actions.empty()) ImGui::Separator();
    for (const auto& action : actions) {
      const std::string& name = action.first;
      if (ImGui::Button(name.c_str())) Safely([&] { DevConsole::RunAction(name); });
    }
  }
  // ImGui requires End after Begin even when Begin returned false for a collapsed window.
  ImGui::End();
  // Begin clears open when the close button is pressed; the console then disappears from the next
  // frame on.
  if (!open) DevConsole::SetVisible(false);
}

}  // namespace ragshot::rt
