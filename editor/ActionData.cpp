/*
 * Builds the log text from the two enum names alone.
 */
#include "editor/ActionData.h"

std::string ActionData::ToString() const {
  return "ACTION " + std::string(BoardEnum::Name(actionType)) + " for item " + std::string(BoardEnum::Name(gameItem));
}
