#pragma once

// The page has no SDL: the shared ImGui layer names SDL's window and event types in its
// interface, so they exist here as types the web drivers never fill.
typedef struct SDL_Window SDL_Window;
typedef union SDL_Event SDL_Event;
