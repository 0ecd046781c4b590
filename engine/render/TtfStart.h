// One holder's start of SDL_ttf. The library counts its starts, so each holder (an Engine's
// fonts, its sprite labels) starts and quits its own, and none closes the library under
// another's open fonts. Close the holder's fonts before this goes.
#pragma once

#include <SDL_ttf.h>

#include <string>

#include "engine/io/Log.h"

namespace engine::detail {

class TtfStart {
 public:
  TtfStart() = default;
  TtfStart(const TtfStart&) = delete;
  TtfStart& operator=(const TtfStart&) = delete;
  ~TtfStart() {
    if (started_) TTF_Quit();
  }
  // Starts SDL_ttf once; false (logged once, after `failureNote`) when it cannot.
  bool Start(const char* failureNote) {
    if (started_) return true;
    if (failed_) return false;
    if (TTF_Init() != 0) {
      failed_ = true;
      Log(std::string(failureNote) + TTF_GetError());
      return false;
    }
    started_ = true;
    return true;
  }

 private:
  bool started_ = false;
  bool failed_ = false;
};

}  // namespace engine::detail
