// Counters that step through the numbered variants of the match and coin sounds, and the
// bomb sounds by kind.
#pragma once

#include "field/BoardEnums.h"

class SoundsUtils {
 public:
  static inline int matchCount = 0;
  static inline int coinCount = 0;
  static inline float matchTimer = 0;

  // "m3_element_match_01_snd" and up to 07 for matches less than 1 s apart, and
  // "m3_dead_empty_snd".
  static void PlayMatchSound();
  // "map_coins_01_snd" to 04, then 01 again.
  static void PlayCoinsSound();
  static void PlayBombSound(GameItem gameItem);
  // Every frame: after more than 1 s without a match the scale starts again at 01.
  static void MatchTimerUpdate();
  static void Reset() {
    matchCount = 0;
    coinCount = 0;
    matchTimer = 0;
  }
};
