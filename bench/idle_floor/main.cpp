// The floor the game's idle cost is measured against: a bare SDL window of the game's size
// (the 1080x1920 portrait picture, as tall as fits on the display, as WindowBackend opens it)
// with a renderer made the same way, that draws a clear colour once and then only reads
// events at 60 frames a second until it is asked to quit or SECONDS have passed.
//
//   idle_floor [SECONDS]
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 0;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "idle_floor: %s\n", SDL_GetError());
    return 1;
  }
  int h = 1920, w = 1080;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
    int maxH = std::max(200, usable.h * 9 / 10);
    if (h > maxH) {
      h = maxH;
      w = h * 1080 / 1920;
    }
  }
  SDL_Window* window =
      SDL_CreateWindow("idle floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE);
  if (!window) {
    std::fprintf(stderr, "idle_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "idle_floor: %s\n", SDL_GetError());
    return 1;
  }
  std::printf("idle_floor: window %dx%d\n", w, h);
  std::fflush(stdout);
  bool draw = true, quit = false;
  const Uint64 start = SDL_GetTicks64();
  while (!quit && (seconds <= 0 || static_cast<double>(SDL_GetTicks64() - start) < seconds * 1000.0)) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) quit = true;
      if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                        e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
        draw = true;
    }
    if (draw) {
      SDL_SetRenderDrawColor(renderer, 20, 24, 32, 255);
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
      draw = false;
    }
    SDL_WaitEventTimeout(nullptr, 16);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
