// Frame time of the running engine. The Engine advances it once per frame.
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  // Scaled seconds of the last frame (unscaled x time scale).
  static float DeltaTime() { return static_cast<float>(delta_); }
  static float UnscaledDeltaTime() { return static_cast<float>(unscaledDelta_); }
  // Scaled seconds since the engine started.
  static double GameTime() { return time_; }
  static double UnscaledTime() { return unscaledTime_; }
  static float TimeScale() { return timeScale_; }
  // NaN and negative scales are 0.
  static void SetTimeScale(float scale) { timeScale_ = static_cast<float>(Delay(scale)); }
  // A span of seconds given by code or data, for every wait, delay and timer: NaN and negative
  // values are 0 (the wait ends in the next frame), so they all behave the same.
  static double Delay(double seconds) { return seconds > 0 ? seconds : 0; }
  // Frames run so far; the first frame is 1.
  static uint64_t FrameCount() { return frame_; }
  // Frames per second the window backend aims for; -1 means as fast as possible.
  static int TargetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // Engine only.
  static void Advance(double unscaledSeconds) {
    ++frame_;
    unscaledDelta_ = unscaledSeconds;
    delta_ = unscaledSeconds * timeScale_;
    unscaledTime_ += unscaledDelta_;
    time_ += delta_;
  }
  static void Reset() {
    delta_ = unscaledDelta_ = time_ = unscaledTime_ = 0;
    timeScale_ = 1;
    frame_ = 0;
    targetFrameRate_ = -1;
  }

 private:
  static inline double delta_ = 0, unscaledDelta_ = 0, time_ = 0, unscaledTime_ = 0;
  static inline float timeScale_ = 1;
  static inline uint64_t frame_ = 0;
  static inline int targetFrameRate_ = -1;
};

}  // namespace engine
