#pragma once

// ImGui's platform side as the shared ImGui layer calls it; in the browser WebImGuiPlatform.cpp
// answers these calls from the page's time and the web input's pointer and keys.
#include "SDL.h"

bool ImGui_ImplSDL2_InitForOpenGL(SDL_Window* window, void* glContext);
void ImGui_ImplSDL2_Shutdown();
void ImGui_ImplSDL2_NewFrame();
bool ImGui_ImplSDL2_ProcessEvent(const SDL_Event* event);
