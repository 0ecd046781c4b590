// The pages of the instruction screen.
#pragma once

enum class InstructionScreenType {
  Stars = 0,
  SeasonPass = 1,
  BoomTime = 2,
  KnightsTournament = 3,
  CrysConvertation = 4,
  FarmTournament = 5,
  DiscoParty = 6,
  NewYearSeasonPass = 7,
};
