/*
 * Turns a level id into a file name, has DataStorage fetch that file and parses it into a level
 * record, so that a caller gets either a whole level or an error message. The move limits are
 * looked up separately, in a moves record that the caller passes in.
 */
#include "client/LevelsDataManager.h"

#include <utility>

#include "client/DataStorage.h"
#include "client/ServerServices.h"
#include "engine/io/Log.h"
#include "field/DataParser.h"

std::string LevelsDataManager::GetLevelFileName(const std::string& levelId) {
  if (levelId.find("Chest") != std::string::npos) return "Levels/Chest/" + levelId;
  std::string padded = levelId;
  // "7" becomes "Levels/Main/Lvl_0007"; an id of four or more characters, such as "12345", is kept
  // whole.
  if (padded.size() < 4) padded.insert(0, 4 - padded.size(), '0');
  return "Levels/Main/Lvl_" + padded;
}

void LevelsDataManager::GetLevelData(const std::string& levelId, LevelCallback callback, ErrorCallback onError) {
  const std::string fileName = GetLevelFileName(levelId);
  // Shared by both ways to fail, a file that was not had and a text that was not a level.
  auto fail = [onError](const std::string& message) {
    engine::Log(message);
    if (onError) onError(message);
    else ServerServices::InfoWindow().Show(ServerServices::Localize("Error"), message, "", {});
  };
  DataStorage::LoadXML(
      fileName, -1,
      [fileName, callback, fail](const std::string& text) {
        GameFieldSaveData level;
        std::string error;
        if (!DataParser::TryReadLevel(text, fileName, level, error)) {
          fail(error);
          return;
        }
        if (callback) callback(std::move(level));
      },
      fail);
}

int LevelsDataManager::GetMovesAmount(const std::string& levelId, const MovesData& movesData) {
  for (const MoveData& m : movesData.moves)
    if (m.levelId == levelId) return m.movesCount;
  for (const MoveData& m : movesData.chestMoves)
    if (m.levelId == levelId) return m.movesCount;
  return 50;
}
