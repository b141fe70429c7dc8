// The floor of the start and of the memory: an empty window, opened and drawn once as the game opens its own and,
// without a graphics card, copies its frames to it.
#include <SDL.h>

#include <cstdio>

#include "setups/resident.h"

int main() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "vornic-bench-window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Vornic", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Surface* pane = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!pane) {
    std::fprintf(stderr, "vornic-bench-window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_PumpEvents();
  SDL_FillRect(pane, nullptr, SDL_MapRGB(pane->format, 0, 0, 0));
  SDL_UpdateWindowSurface(window);
  vornic::PrintProcessReport("memory");
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
