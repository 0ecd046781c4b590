// Size in pixels of what the game draws into: the offscreen surface, the window, or for a
// headless run the 1080x1920 portrait phone screen it stands in for. Backends set it.
#pragma once

namespace engine {

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static float aspect() { return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f; }

  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;

  // Backend only; sizes below 1 pixel are clamped to 1.
  static void SetSize(int w, int h) {
    width_ = w < 1 ? 1 : w;
    height_ = h < 1 ? 1 : h;
  }
  static void Reset() { SetSize(kDefaultWidth, kDefaultHeight); }

 private:
  static inline int width_ = kDefaultWidth;
  static inline int height_ = kDefaultHeight;
};

}  // namespace engine
