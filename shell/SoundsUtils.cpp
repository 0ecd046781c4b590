/*
 * Picks the numbered sound for a match or a coin from counters kept between calls, and plays it
 * through SoundSheduler at volume 1. Matches climb the scale until the timer, advanced once a
 * frame, starts it over.
 */
#include "shell/SoundsUtils.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "shell/SoundSheduler.h"

namespace {
void Play(const std::string& name) {
  if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound(name, 1);
}
std::string Variant(const char* prefix, int n, const char* suffix) { return prefix + std::to_string(n) + suffix; }
}  // namespace

void SoundsUtils::PlayMatchSound() {
  matchTimer = 0;
  // Stays at 7 once reached: an eighth quick match repeats 07, while the coins wrap.
  matchCount = std::min(matchCount + 1, 7);
  Play(Variant("m3_element_match_0", matchCount, "_snd"));
  Play("m3_dead_empty_snd");
}

void SoundsUtils::MatchTimerUpdate() {
  matchTimer += engine::Time::DeltaTime();
  if (matchTimer > 1.0f && matchCount > 0) {
    matchTimer = 0;
    matchCount = 0;
  }
}

void SoundsUtils::PlayCoinsSound() {
  coinCount += 1;
  // After 4 comes 1, so the fifth coin plays 01 again.
  if (coinCount > 4) coinCount = 1;
  Play(Variant("map_coins_0", coinCount, "_snd"));
}

void SoundsUtils::PlayBombSound(GameItem gameItem) {
  switch (gameItem) {
    case GameItem::Bomb: Play("m3_booster_bomb_snd"); break;
    case GameItem::BigBomb: Play("m3_booster_dynamite_snd"); break;
    case GameItem::MegaBomb: Play("m3_booster_detonator_snd"); break;
    case GameItem::Rainbow: Play("m3_booster_doublebomb_snd"); break;
    default: break;
  }
}
