// What the level start reads and sets of the level flow: the start bonuses chosen for the next
// level, the level record to play (the game controller's and the level editor's), and the
// number of tries of the current level.
#pragma once

#include <memory>

struct GameFieldSaveData;

class ILevelLaunch {
 public:
  virtual ~ILevelLaunch() = default;
  // index 0 to 2
  virtual bool StartBoosterSelected(int index) = 0;
  // A bought pack is switched on for the coming level.
  virtual void SetStartBoosterSelected(int index, bool selected) { (void)index, (void)selected; }
  // Boosters bought for coins during the level, for its counters: the hand's apart, every
  // other kind counted with the hammer.
  virtual void BoostersBought(bool hand, int amount) { (void)hand, (void)amount; }
  virtual void SetLevelToPlay(std::shared_ptr<GameFieldSaveData> level) = 0;
  virtual int TryCount() = 0;
};
