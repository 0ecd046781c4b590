// The floor the game's idle cost is measured against: a bare SDL window of the game's size
// (the 1080x1920 portrait picture, as tall as fits on the display, as WindowBackend opens it,
// or WxH) that makes no renderer and draws nothing: it only waits for events until it is asked
// to quit or SECONDS have passed. What the game holds above it is the game's own.
//
// With FPS, the floor of a window that shows a small animation: FPS times a second it fills a
// 16x16 square of the window's surface (a place further on each time) and shows only that
// square, as the game's software window shows a frame that changed a little.
//
//   idle_floor [SECONDS [WxH [FPS]]]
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
  const int fps = argc > 3 ? std::atoi(argv[3]) : 0;
  if (argc > 3 && (fps < 1 || fps > 1000)) {
    std::fprintf(stderr, "idle_floor: '%s' is not a frame rate 1-1000\n", argv[3]);
    return 2;
  }
  // The window's surface in plain memory, as the game's software window has it.
  if (fps > 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  bool quit = false;
  const Uint64 start = SDL_GetTicks64();
  Uint64 frame = 0;
  while (!quit && (seconds <= 0 || static_cast<double>(SDL_GetTicks64() - start) < seconds * 1000.0)) {
    SDL_Event e;
    if (fps == 0) {
      if (SDL_WaitEventTimeout(&e, 100) && e.type == SDL_QUIT) quit = true;
      continue;
    }
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) quit = true;
    if (SDL_Surface* surface = SDL_GetWindowSurface(window)) {
      const int sw = std::max(1, surface->w - 16), sh = std::max(1, surface->h - 16);
      SDL_Rect r{static_cast<int>(frame * 7 % static_cast<Uint64>(sw)), static_cast<int>(frame * 3 % static_cast<Uint64>(sh)),
                 16, 16};
      SDL_FillRect(surface, &r, SDL_MapRGB(surface->format, static_cast<Uint8>(frame), 128, 200));
      SDL_UpdateWindowSurfaceRects(window, &r, 1);
    }
    ++frame;
    const Uint64 due = start + frame * 1000 / static_cast<Uint64>(fps);
    const Uint64 now = SDL_GetTicks64();
    if (due > now) SDL_Delay(static_cast<Uint32>(due - now));
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
