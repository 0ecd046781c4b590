// The floor the game's idle cost is measured against: a bare SDL window of the game's size
// (the 1080x1920 portrait picture, as tall as fits on the display, as WindowBackend opens it,
// or WxH) that makes no renderer and draws nothing: it only waits for events until it is asked
// to quit or SECONDS have passed. What the game holds above it is the game's own.
//
//   idle_floor [SECONDS [WxH]]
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
  if (argc > 2) {
    if (std::sscanf(argv[2], "%dx%d", &w, &h) != 2 || w < 1 || h < 1 || w > 16384 || h > 16384) {
      std::fprintf(stderr, "idle_floor: '%s' is not a size WxH\n", argv[2]);
      return 2;
    }
  } else if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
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
  std::printf("idle_floor: window %dx%d\n", w, h);
  std::fflush(stdout);
  bool quit = false;
  const Uint64 start = SDL_GetTicks64();
  while (!quit && (seconds <= 0 || static_cast<double>(SDL_GetTicks64() - start) < seconds * 1000.0)) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, 100) && e.type == SDL_QUIT) quit = true;
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
