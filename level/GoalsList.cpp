/*
 * Keeps the goals and moves of a level and decides when both are used up. A removed item lowers
 * its entry's current count at once and its shown count after the flight delay, so two completion
 * flags exist: one for what the board has removed and one for what the player has seen land. When
 * the shown goals are met, or a hit is counted with no moves left, the list asks the field for a
 * check through a callback. SetupGoals starts a level, and ShowCoin later replaces its goals with
 * a coin counter that counts up.
 */
#include "level/GoalsList.h"

#include <algorithm>
#include <climits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

ENGINE_COMPONENT(GoalsList, "GoalsList");

namespace {
constexpr int kFewMoves = 6;      // the display warns below this
constexpr int kWarningMoves = 5;  // the sound plays at exactly this
constexpr float kPulseLead = 0.07f;

bool Positive(int v) { return v > 0; }
}  // namespace

// Several removed kinds share one entry: a red LineHorizontal counts for the red LineVertical
// goal, and a Flask of whatever colour counts for the colourless one.
std::pair<GameItem, ItemColor> GoalsList::MapGoal(GameItem gameItem, ItemColor itemColor) {
  switch (gameItem) {
    case GameItem::LineHorizontal:
    case GameItem::LineBoth: return {GameItem::LineVertical, itemColor};
    case GameItem::IdolHorizontal:
    case GameItem::IdolVertical: return {GameItem::IdolBig, itemColor};
    case GameItem::Flask: return {GameItem::Flask, ItemColor::None};
    default: return {gameItem, itemColor};
  }
}

int GoalsList::AutomaticCount(const GameFieldSaveData& level, const LevelGoal& goal) {
  long long total = 0;
  for (const Line& line : level.lines) {
    for (const CellSaveData& c : line.cells) {
      if (!c.exist) continue;
      // A cell whose bonus is the goal's own kind adds one and skips the switch, so it can't be
      // counted twice.
      if (c.bonus == goal.gameItem) {
        ++total;
        continue;
      }
      switch (goal.gameItem) {
        case GameItem::ColorChip: total += c.itemColor == goal.color; break;
        // Positive turns a layer number into one per cell: a blocker of 3 adds 1, not 3.
        case GameItem::BlockerStatic: total += Positive(c.blockerStatic); break;
        case GameItem::BlockerDynamic: total += Positive(c.blockerDynamic); break;
        case GameItem::Chain: total += Positive(c.chain); break;
        case GameItem::Ice: total += Positive(c.ice); break;
        case GameItem::Ground: total += Positive(c.ground); break;
        case GameItem::Stone: total += Positive(c.stone); break;
        case GameItem::Bush: total += Positive(c.bush); break;
        case GameItem::Column: total += Positive(c.column); break;
        case GameItem::Cloud: total += Positive(c.cloud); break;
        case GameItem::Compass: total += c.compass != CompassArrowDirection::None; break;
        case GameItem::Coconut: total += Positive(c.coconut); break;
        case GameItem::Plate: total += Positive(c.bubble); break;
        case GameItem::Artefact: total += c.artefact != GameItem::None; break;
        case GameItem::Flask: total += c.flask != GameItem::None; break;
        case GameItem::Prill: total += c.prill; break;
        case GameItem::IdolHorizontal:
        case GameItem::IdolVertical:
        case GameItem::IdolBig:
          // The three idol fields are joined, so a cell with more than one of them set still adds
          // 1.
          total += Positive(c.idolBig) || Positive(c.idolHorizontal) || Positive(c.idolVertical);
          break;
        case GameItem::Jelly: total += c.jelly || c.barrelOfHoney; break;
        // A cell with bulbs stands for four goal items, however many its list holds.
        case GameItem::Bulbs: total += c.bulbs.empty() ? 0 : 4; break;
        case GameItem::Snail: total += !c.snail.empty(); break;
        case GameItem::Carpet: total += !c.carpet && c.polaroid == GameItem::None; break;
        default: break;
      }
    }
  }
  return static_cast<int>(std::min<long long>(total, INT_MAX));
}

void GoalsList::SetupGoals(const GameFieldSaveData& level) {
  SetMovesLeft(level.levelGoals.movesCount);
  lowAmount = false;
  ClearGoals();
  // A new set of goals is open, also on a panel that ran a level before.
  visualGoalsComplete_ = currentGoalsComplete_ = false;
  for (const LevelGoal& goal : level.levelGoals.goals) {
    if (goal.gameItem == GameItem::Coin) bonusLevel_ = true;
    // Only an exact 0 asks for the automatic count. A negative count goes on to AddGoal, which
    // makes it 0.
    int count = goal.count != 0 ? goal.count : AutomaticCount(level, goal);
    AddGoal(goal.gameItem, goal.color, count);
  }
}

void GoalsList::ClearGoals() {
  items_.clear();
  // Landings still waiting carry the old number and drop themselves, so they can't lower an entry
  // of the new set at the same index.
  ++generation_;
}

void GoalsList::AddGoal(GameItem gameItem, ItemColor itemColor, int actualCount) {
  GoalsListItem item;
  item.gameItem = gameItem;
  item.itemColor = itemColor;
  item.bonusLevel = gameItem == GameItem::Coin;
  // A negative count in a file is no count at all.
  int count = item.bonusLevel ? 0 : std::max(actualCount, 0);
  item.animatedCountLeft = item.currentCountLeft = count;
  items_.push_back(item);
}

void GoalsList::CopyGoals(const GoalsList& origin) {
  ClearGoals();
  // The copy starts from the current counts, so items still flying in the origin count as landed
  // here. A coin entry starts again at 0.
  for (const GoalsListItem& o : origin.items_) AddGoal(o.gameItem, o.itemColor, o.currentCountLeft);
}

// An open entry wins over a met one: with red at 0 and a second red at 5, the second is returned.
// If all matches are met, the first is returned, and -1 means the kind is no goal.
int GoalsList::FindEntry(GameItem gameItem, ItemColor itemColor) const {
  auto [kind, color] = MapGoal(gameItem, itemColor);
  int first = -1;
  for (size_t i = 0; i < items_.size(); ++i) {
    const GoalsListItem& e = items_[i];
    if (e.gameItem != kind || e.itemColor != color) continue;
    if (e.Open()) return static_cast<int>(i);
    if (first < 0) first = static_cast<int>(i);
  }
  return first;
}

void GoalsList::Change(int& count, bool up, int amount) {
  // The sum is done in 64 bits and then clamped: 3 left minus 5 removed gives 0, and counting up
  // stops at INT_MAX instead of overflowing.
  long long v = static_cast<long long>(count) + (up ? amount : -static_cast<long long>(amount));
  count = static_cast<int>(std::clamp<long long>(v, 0, INT_MAX));
}

// A coin entry keeps both flags false whatever its count. An empty list would set both, but the
// two callers come here only with at least one entry.
void GoalsList::RefreshFlags() {
  bool currentOpen = std::any_of(items_.begin(), items_.end(), [](const GoalsListItem& e) { return e.Open(); });
  bool shownOpen = std::any_of(items_.begin(), items_.end(),
                               [](const GoalsListItem& e) { return e.animatedCountLeft > 0 || e.bonusLevel; });
  currentGoalsComplete_ = !currentOpen;
  visualGoalsComplete_ = !shownOpen;
}

void GoalsList::UpdateGoal(GameItem gameItem, ItemColor itemColor, int removedCount, float delay) {
  if (visualGoalsComplete_) return;
  int index = FindEntry(gameItem, itemColor);
  if (index < 0) return;
  GoalsListItem& entry = items_[index];
  bool up = entry.bonusLevel;
  Change(entry.currentCountLeft, up, removedCount);

  bool panelActive = gameObject() && gameObject()->activeInHierarchy();
  // With no visible panel or no engine there is no landing to wait for, so the delay is ignored.
  if (!panelActive || !engine::Engine::Exists()) {
    // Both counts at once. The flags follow too, so a goal met behind another screen still
    // ends the level.
    Change(entry.animatedCountLeft, up, removedCount);
    bool wasVisual = visualGoalsComplete_;
    RefreshFlags();
    if ((visualGoalsComplete_ && !wasVisual) || MovesOut()) {
      if (scheduleFieldCheck) scheduleFieldCheck();
    }
    return;
  }

  bool currentOpen = std::any_of(items_.begin(), items_.end(), [](const GoalsListItem& e) { return e.Open(); });
  // This flag turns true while the last items are still in the air. The shown flag waits for the
  // landing callback below.
  if (!currentOpen) currentGoalsComplete_ = true;

  unsigned generation = generation_;
  // The callbacks keep an index rather than a reference, because the entries may be replaced
  // before they run. A delay of 0.5 pulses at 0.43, and one of 0.05 pulses at 0 instead of at a
  // negative time.
  engine::Engine::Get().Invokes().ScheduleCallback(this, std::max(delay - kPulseLead, 0.0f), [this, index, generation] {
    if (!visualGoalsComplete_ && generation == generation_ && onPick) onPick(index);
  });
  engine::Engine::Get().Invokes().ScheduleCallback(this, delay, [this, index, up, removedCount, generation] {
    if (visualGoalsComplete_ || generation != generation_ || index >= static_cast<int>(items_.size())) return;
    Change(items_[index].animatedCountLeft, up, removedCount);
    if (playSound && items_[index].gameItem != GameItem::Carpet) playSound("m3_collect_goal_chip_snd", 0.8f);
    // Several landings may be pending for one entry, so the finish sound depends on the shown
    // count reaching 0, not on the current count.
    if (playSound && items_[index].animatedCountLeft == 0 && !up) playSound("m3_finish_goal_snd", 1);
    bool shownOpen = std::any_of(items_.begin(), items_.end(),
                                 [](const GoalsListItem& e) { return e.animatedCountLeft > 0 || e.bonusLevel; });
    if (shownOpen) {
      // Goals are still open but no moves are left, so each landing asks for a check that can end
      // the level.
      if (MovesOut() && scheduleFieldCheck) scheduleFieldCheck();
      return;
    }
    // Set before the check is asked for, so a check that runs at once already finds the goals
    // complete.
    visualGoalsComplete_ = true;
    if (scheduleFieldCheck) scheduleFieldCheck();
  });
}

void GoalsList::OnEnable() {
  // A panel shown again catches its shown counts up with the current ones.
  bool changed = false;
  for (GoalsListItem& e : items_) {
    if (e.animatedCountLeft != e.currentCountLeft) {
      e.animatedCountLeft = e.currentCountLeft;
      changed = true;
    }
  }
  if (!changed || items_.empty()) return;
  bool wasVisual = visualGoalsComplete_;
  RefreshFlags();
  // Only the change to complete asks for a check. Showing a finished panel again does not ask
  // twice.
  if (visualGoalsComplete_ && !wasVisual && scheduleFieldCheck) scheduleFieldCheck();
}

bool GoalsList::ContainsGoal(GameItem gameItem, ItemColor itemColor) const {
  int index = FindEntry(gameItem, itemColor);
  // A met goal no longer counts as contained, though FindEntry still finds its entry.
  return index >= 0 && items_[index].Open();
}

std::vector<GoalsListItem> GoalsList::GetUnassembledGoals() const {
  std::vector<GoalsListItem> open;
  for (const GoalsListItem& e : items_)
    if (e.Open()) open.push_back(e);
  return open;
}

std::vector<GameItem> GoalsList::GetCurrentGoals() const {
  std::vector<GameItem> kinds;
  for (const GoalsListItem& e : items_)
    if (e.currentCountLeft > 0) kinds.push_back(e.gameItem);
  return kinds;
}

int GoalsList::GetCoinsAmount() const {
  for (const GoalsListItem& e : items_)
    if (e.gameItem == GameItem::Coin) return e.currentCountLeft;
  return 0;
}

bool GoalsList::AllGoalsAnimated() const {
  // Also true for an empty list.
  return std::all_of(items_.begin(), items_.end(),
                     [](const GoalsListItem& e) { return e.animatedCountLeft == e.currentCountLeft; });
}

void GoalsList::SetMovesLeft(int moves) { movesLeft_ = moves; }

void GoalsList::DecreaseMovesCount() {
  // Moves left stop at 0, while the moves made below still go up.
  movesLeft_ = movesLeft_ - 1 <= 0 ? 0 : movesLeft_ - 1;
  CheckMovesCountAnimation();
  if (movesDone_ < INT_MAX) ++movesDone_;
  // Told last, so the listener reads both counters already updated.
  if (onMoveSpent) onMoveSpent();
}

void GoalsList::IncreaseMovesCount(int n) {
  // A negative n adds nothing, so this can't take moves away.
  Change(movesLeft_, true, std::max(n, 0));
  CheckMovesCountAnimation();
}

void GoalsList::CheckMovesCountAnimation() {
  if (finalBlastRunning) {
    lowAmount = false;
    return;
  }
  // The test is for equality, so going 6, 5, 4 plays the sound once. Added moves that bring the
  // count to exactly 5 play it too.
  if (movesLeft_ == kWarningMoves && playSound) playSound("m3_50_left_snd", 1.5f);
  lowAmount = movesLeft_ < kFewMoves;
}

void GoalsList::ShowCoin() {
  ClearGoals();
  AddGoal(GameItem::Coin, ItemColor::None, 0);
  // The flags are reopened because UpdateGoal returns at once while the shown goals are complete,
  // and then no coin would be counted.
  visualGoalsComplete_ = currentGoalsComplete_ = false;
}

void GoalsList::AnimateCoins(int amount) {
  if (items_.empty()) return;
  GoalsListItem& e = items_.front();
  // Both counts are set together, so nothing is left to land, and the amount replaces the old
  // count instead of adding to it.
  e.animatedCountLeft = e.currentCountLeft = std::max(amount, 0);
  if (onPick) onPick(0);
}
