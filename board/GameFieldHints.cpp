// Move hints and the reshuffle of a field. For now the hints are not shown and a reshuffle only
// says that it would run.
#include "board/GameField.h"
#include "engine/io/Log.h"

void GameField::UpdateHints(float) {}
void GameField::ShowMoveHelp() {}
void GameField::BreakMoveHelp() {}
void GameField::BreakBoosterHandHelp() {}
void GameField::Reshuffle() { engine::Log("reshuffle: not built yet"); }
bool GameField::ShuffleInProcess() const { return false; }
