/*
 * Starts the profile's next level and holds what the level flow passes between scenes, shared
 * through the instance installed in GameFlowServices.
 */
#include "level/LevelLaunch.h"

#include "client/GameFlowServices.h"
#include "client/LevelStartRequestManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "shell/LauncherServices.h"

// The cast gives null both when nothing is installed and when another kind of ILevelLaunch is, so
// callers check the result.
LevelLaunch* LevelLaunch::Installed() { return dynamic_cast<LevelLaunch*>(GameFlowServices::level); }

bool LevelLaunch::PlayProfileLevel() {
  LevelStartRequestManager* starter = engine::SceneManager::FindObjectOfType<LevelStartRequestManager>();
  if (!starter) {
    if (!engine::SceneManager::GetActiveScene()) {
      engine::Log("Level start: no scene to hold the request");
      return false;
    }
    starter = engine::GameObject::Create("LevelStart")->AddComponent<LevelStartRequestManager>();
  }
  starter->LevelStartRequest();
  return true;
}

// An index outside 0 to 2 reads as not selected, and the setter ignores it.
bool LevelLaunch::StartBoosterSelected(int index) { return index >= 0 && index < 3 && boosters_[index]; }

void LevelLaunch::SetStartBoosterSelected(int index, bool selected) {
  if (index >= 0 && index < 3) boosters_[index] = selected;
}

void LevelLaunch::BoostersBought(bool hand, int amount) {
  GameCounters::Add(hand ? counters.buyHand : counters.buyHammer, amount);
}

void LevelLaunch::SetLevelToPlay(std::shared_ptr<GameFieldSaveData> level) {
  // Copied before the move below, so both places share one record; the other order would store
  // null here.
  level_ = level;
  // The curtain caches the templates of its items before the game scene.
  LauncherServices::startFieldSaveData = std::move(level);
}
