// Puts the boosters and the start bonuses into a level scene: the booster controller behind the
// board input, the swap and the buttons of the game screen, and the start packs and streak
// bonuses queued on the first field part.
#pragma once

#include <array>

class GameBoostersController;
class GameController;
class GameField;
class LiveBoard;
class MainGameScreen;

struct BoostersInLevel {
  // The start packs chosen for this level, read before the level start clears them.
  static std::array<bool, 3> SelectedPacks();
  // Adds the controller under the game controller and binds every booster button of the scene.
  static GameBoostersController* Install(GameController& game, LiveBoard& board);
  // Queues the packs and the streak on the active field (call once the parts are built).
  static void QueueStartBonuses(GameController& game, const std::array<bool, 3>& selected, MainGameScreen* screen);
  // Places what is queued on the active field after `delay`.
  static void PlaceStartBonuses(GameController& game, float delay);
  // The headless player's booster use (see GameBoostersController::AutoUse).
  static bool AutoUse(GameController& game, GameField& field, unsigned long long pick);
  // The level is over or the input stops: a selected booster is dropped.
  static void StopInput(GameController& game);
};
