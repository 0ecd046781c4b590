// Level files: the file name of a level id, fetching and reading one level file (always fetched
// anew, never taken from the device cache; in server mode None read from the app's data
// folder), and the move limit of a level from the moves file.
#pragma once

#include <functional>
#include <string>

#include "field/GameFieldSaveData.h"
#include "protocol/ConfigRecords.h"

class LevelsDataManager {
 public:
  using LevelCallback = std::function<void(GameFieldSaveData level)>;
  using ErrorCallback = std::function<void(const std::string& message)>;

  // "Levels/Chest/<id>" for an id holding "Chest", else "Levels/Main/Lvl_" and the id
  // left-padded with "0" to 4 characters.
  static std::string GetLevelFileName(const std::string& levelId);
  // Fetches and reads the level. A file that cannot be had or read goes to `onError` (without
  // one, to the info window), never to `callback`.
  static void GetLevelData(const std::string& levelId, LevelCallback callback, ErrorCallback onError = {});
  // The first main entry with that id, else the first chest entry, else 50.
  static int GetMovesAmount(const std::string& levelId, const MovesData& movesData);
};
