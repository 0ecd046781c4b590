/*
 * Looks up what a continue costs and gives, and what boosters and start bonuses cost. All three
 * continue lookups test the counter with InTable, so price, moves and pieces fall back to the last
 * row together.
 */
#include "rules/PriceUtils.h"

#include "engine/core/Random.h"

namespace {
// Rows 0..5; a counter past the end or below 0 takes the row after them.
constexpr int kContinuePrices[] = {900, 1200, 2000, 2800, 3300, 3800};
constexpr int kContinueMoves[] = {5, 5, 5, 5, 5, 15};
constexpr int kLastRowPrice = 3800;
// Counter 5 costs 3800 for 15 moves; counter 6 costs the same and gives 50.
constexpr int kLastRowMoves = 50;
// Must equal the length of both arrays, because InTable guards their indexing with it.
constexpr int kRows = 6;

bool InTable(int c) { return c >= 0 && c < kRows; }
}  // namespace

int PriceUtils::GetContinuePrice(int continueCounter) {
  return InTable(continueCounter) ? kContinuePrices[continueCounter] : kLastRowPrice;
}

int PriceUtils::GetContinueMoves(int continueCounter) {
  return InTable(continueCounter) ? kContinueMoves[continueCounter] : kLastRowMoves;
}

std::vector<GameItem> PriceUtils::GetStartBoosters(int continueCounter, float random) {
  const GameItem line = random > 0.5f ? GameItem::LineVertical : GameItem::LineHorizontal;
  // Counters outside the table become 6, which has no case and lands in default.
  switch (InTable(continueCounter) ? continueCounter : kRows) {
    case 0: return {};
    case 1: return {line};
    case 2: return {line, GameItem::Airplane};
    case 3: return {GameItem::ColorBomb, GameItem::Airplane};
    case 4: return {GameItem::ColorBomb, GameItem::Bomb, line};
    case 5: return {GameItem::ColorBomb, GameItem::Bomb};
    default: return {GameItem::ColorBomb, GameItem::Bomb, line};
  }
}

std::vector<GameItem> PriceUtils::GetStartBoosters(int continueCounter) {
  return GetStartBoosters(continueCounter, engine::Random::Value());
}

int PriceUtils::BoosterPrice(BoosterType type) {
  return type == BoosterType::HorizontalLine || type == BoosterType::VerticalLine ? kLineBoosterPrice : kBoosterPrice;
}

int PriceUtils::StartBonusPrice(int index) {
  if (index == 2) return 1900;
  if (index == 1) return 1500;
  return 900;
}
