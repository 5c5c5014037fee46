// ImGui's platform side in the browser, under the names the shared ImGui layer calls: the
// frame's time step from the page's clock and the key slots WebInput fills. The pointer and
// the typed text reach ImGui from WebInput.
#include <backends/imgui_impl_sdl.h>
#include <emscripten/emscripten.h>
#include <imgui.h>

namespace {
double g_lastFrame = 0;
}  // namespace

bool ImGui_ImplSDL2_InitForOpenGL(SDL_Window*, void*) {
  ImGuiIO& io = ImGui::GetIO();
  io.BackendPlatformName = "ragshot_web";
  // The slots WebInput sets, in its order.
  const ImGuiKey keys[] = {ImGuiKey_Tab,     ImGuiKey_LeftArrow, ImGuiKey_RightArrow,
                           ImGuiKey_UpArrow, ImGuiKey_DownArrow, ImGuiKey_Home,
                           ImGuiKey_End,     ImGuiKey_Delete,    ImGuiKey_Backspace,
                           ImGuiKey_Enter,   ImGuiKey_Escape};
  for (int i = 0; i < static_cast<int>(sizeof keys / sizeof keys[0]); ++i)
    io.KeyMap[keys[i]] = i + 1;
  g_lastFrame = emscripten_get_now();
  return true;
}

void ImGui_ImplSDL2_Shutdown() { ImGui::GetIO().BackendPlatformName = nullptr; }

void ImGui_ImplSDL2_NewFrame() {
  const double now = emscripten_get_now();
  ImGui::GetIO().DeltaTime =
      static_cast<float>(now > g_lastFrame ? (now - g_lastFrame) / 1000.0 : 1.0 / 60.0);
  g_lastFrame = now;
}

bool ImGui_ImplSDL2_ProcessEvent(const SDL_Event*) { return false; }
