/*
 * Turns chosen packs and the win streak into special pieces on the board at level start.
 * QueueLevelStart fills the field's two queues; StartBonusPlacer then empties them one piece at a
 * time through delayed callbacks, packs first and streak pieces after, with the mascot's show
 * before the streak's. While this runs startBonusesInProcess is set on the field, and Complete
 * clears it together with the placer's bookkeeping. The rest decides what the pack buttons and the
 * streak displays show and how a press is answered.
 */
#include "level/StartBonuses.h"

#include <algorithm>
#include <string>

#include "client/GameFlowServices.h"
#include "client/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "field/CellData.h"
#include "field/FieldData.h"
#include "field/FieldQueries.h"
#include "field/GameParameters.h"
#include "field/ItemData.h"
#include "level/FinalBlast.h"
#include "level/GameCounters.h"
#include "match/bonuses/EffectsController.h"
#include "match/live/CellView.h"
#include "match/live/GameField.h"
#include "match/live/LiveBoard.h"
#include "match/views/ItemView.h"
#include "match/views/SpecialDeformations.h"
#include "match/views/ViewDeformationController.h"
#include "protocol/UserData.h"
#include "rules/TimeUtil.h"
#include "rules/UserDataUtil.h"
#include "shell/GameConfiguration.h"
#include "shell/ShellServices.h"
#include "shell/SoundSheduler.h"

ENGINE_COMPONENT(StartBonusPlacer, "StartBonusPlacer");
ENGINE_COMPONENT(StartBoosterButton, "StartBoosterButton");

namespace {
GameItem OneLine(float random) { return random > 0.5f ? GameItem::LineHorizontal : GameItem::LineVertical; }

// The end times stand in pack order, and the index is checked before the array is read. A pack
// ending exactly now has already ended.
bool EndlessPack(const UserData& p, int index) {
  if (!p.Boosters) return false;
  const UserBoosters& b = *p.Boosters;
  const int64_t ends[] = {b.EndlessStartBooster1EndTime, b.EndlessStartBooster2EndTime, b.EndlessStartBooster3EndTime};
  return index >= 0 && index < 3 && ends[index] - TimeUtil::TimeNow(p) > 0;
}
}  // namespace

GameItem StartBonusRules::PackPiece(int index, float random) {
  switch (index) {
    case 0: return OneLine(random);
    case 1: return GameItem::Bomb;
    case 2: return GameItem::ColorBomb;
    default: return GameItem::None;
  }
}

// The levels build on each other: 2 adds a bomb to what 1 gives, 3 adds a colour bomb to that. The
// random value only picks the line's direction.
std::vector<GameItem> StartBonusRules::GetStackBoosters(int stackLevel, float random) {
  const GameItem line = OneLine(random);
  switch (stackLevel) {
    case 1: return {GameItem::Airplane, line};
    case 2: return {GameItem::Airplane, line, GameItem::Bomb};
    case 3: return {GameItem::Airplane, line, GameItem::Bomb, GameItem::ColorBomb};
    default: return {};
  }
}

bool StartBonusRules::StackBonusesAvailable(const UserData& profile) {
  // The disabling cheat is tested first, so it beats the override cheat.
  return !stackBonusDisableByCheat && UserDataUtil::StackBonusesAvailable(profile, stackBonusOverrideByCheat);
}

int StartBonusRules::QueueLevelStart(GameField& field, const UserData& profile,
                                     const std::array<bool, kPacks>& selected, GameCounters& counters,
                                     bool editorPlayMode) {
  int* uses[] = {&counters.useBooster1, &counters.useBooster2, &counters.useBooster3};
  int queued = 0;
  for (int i = 0; i < kPacks; ++i) {
    const bool endless = EndlessPack(profile, i);
    // A running endless pack is added even when it was not selected, and its use is counted as 0
    // so that it does not read as a spent booster.
    if (!selected[i] && !endless) continue;
    field.AddStartBooster(PackPiece(i, engine::Random::Value()));
    *uses[i] = endless ? 0 : 1;
    ++queued;
  }
  const int stack = profile.Boosters ? profile.Boosters->LastWinStack : 0;
  if (StackBonusesAvailable(profile) && stack > 0 && !editorPlayMode)
    for (GameItem item : GetStackBoosters(stack, engine::Random::Value())) field.AddStackBooster(item);
  // The flag goes up only when something is queued, since Complete, at the end of a placement, is
  // what takes it down.
  if (!field.startBonuses.empty() || !field.stackBonuses.empty()) field.startBonusesInProcess = true;
  // Counts packs only; streak pieces are left out.
  return queued;
}

// The other pieces keep their order: {line, bomb, colour bomb} becomes {colour bomb, line, bomb}.
// ChooseNext relies on this, as it looks for colour bombs at the front.
std::vector<GameItem> StartBonusRules::ColorBombsFirst(std::vector<GameItem> queue) {
  std::stable_partition(queue.begin(), queue.end(), [](GameItem g) { return g == GameItem::ColorBomb; });
  return queue;
}

// Looks at the four side neighbours, not the diagonals. The placed list is needed because a piece
// is created some time after its cell is chosen, and until then the cell's item data does not show
// the bomb.
bool StartBonusRules::AreColorBombsAround(FieldData& field, const CellData& cell,
                                          const std::vector<CellData*>& placed) {
  const int around[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  for (const auto& d : around) {
    const int x = cell.x + d[0], y = cell.y + d[1];
    if (x < 0 || x >= field.fieldWidth) continue;
    CellData* n = field.GetCellByCoords(x, y);
    if (!n) continue;
    if (n->itemData && n->itemData->IsColorBomb()) return true;
    if (std::find(placed.begin(), placed.end(), n) != placed.end()) return true;
  }
  return false;
}

// Returns an index into the queue and one into the cells. The cells must not be empty, as {0, 0}
// is the fallback. With {colour bomb, bomb} and every cell beside a colour bomb the result is {1,
// 0}: the bomb takes the first cell, which may leave the colour bomb a better one next time.
std::pair<size_t, size_t> StartBonusRules::ChooseNext(FieldData& field, const std::vector<GameItem>& queue,
                                                      const std::vector<CellData*>& cells,
                                                      const std::vector<CellData*>& placed) {
  if (queue.empty() || queue.front() != GameItem::ColorBomb) return {0, 0};
  for (size_t c = 0; c < cells.size(); ++c)
    if (!AreColorBombsAround(field, *cells[c], placed)) return {0, c};
  // Every cell touches a colour bomb: another piece goes first, or the bomb goes anyway.
  for (size_t b = 0; b < queue.size(); ++b)
    if (queue[b] != GameItem::ColorBomb) return {b, 0};
  return {0, 0};
}

// ---- placement ----

StartBonusPlacer* StartBonusPlacer::For(GameField& field) {
  if (auto* p = field.GetComponent<StartBonusPlacer>()) return p;
  return field.gameObject()->AddComponent<StartBonusPlacer>();
}

GameField* StartBonusPlacer::Field() const { return GetComponent<GameField>(); }

namespace {
// A start bonus grows in on the larger curve after a short wait, with its sparkle, in place of
// the plain grow-in every piece made in play gets. The look only: the piece is already placed.
void GrowInAsStartBonus(ItemView& view) {
  engine::GameObject* g = view.gameObject();
  if (auto* plain = g->GetComponent<AppearanceDeformation>()) {
    // The larger grow-in is already there, and a second one would compete with it.
    if (dynamic_cast<SuperAppearanceDeformation*>(plain)) return;
    engine::Destroy(plain);
  }
  auto* grow = g->AddComponent<SuperAppearanceDeformation>();
  // The controller must be pointed at the new deformation, as the plain one has just been
  // destroyed.
  if (auto* controller = g->GetComponent<ViewDeformationController>()) controller->SetAppearance(grow);
}
}  // namespace

void StartBonusPlacer::Sound(const char* name, float volume) const {
  if (playSound) playSound(name, volume);
  else if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound(name, volume);
}

// The callback runs only while this component lives. That is what lets the callers capture a bare
// this in their lambdas.
void StartBonusPlacer::After(float delay, Done fn) {
  engine::Ref<StartBonusPlacer> self(this);
  engine::Engine::Get().Invokes().ScheduleCallback(this, delay, [self, fn = std::move(fn)] {
    if (self.Get()) fn();
  });
}

void StartBonusPlacer::CreateStartBonusesInvoke(float delay) {
  GameField* field = Field();
  // While a placement is pending or running, further calls are ignored, so the queues are not
  // emptied by two chains at once.
  if (!field || !field->fieldData || placing_) return;
  const bool tutorial = tutorialActive ? tutorialActive() : ShellServices::TutorialIsActive();
  if (tutorial || (field->startBonuses.empty() && field->stackBonuses.empty())) {
    // The queues wait for a later call; the board does not stay closed meanwhile.
    field->startBonusesInProcess = false;
    return;
  }
  field->startBonusesInProcess = true;
  placing_ = true;
  // With only streak pieces queued, the mascot appears first and the placement is pushed back by
  // the length of its show. When packs are queued too, the show waits until CreateStartBonuses has
  // placed them. No show is given when there is no cell to place on.
  if (field->startBonuses.empty() && !stackBonusesDogShowed &&
      !FinalBlast::CellsForBonuses(*field->fieldData).empty()) {
    stackBonusesDogShowed = true;
    After(delay, [this] {
      if (showWinStackDog) showWinStackDog();
    });
    delay += field->stackBonusesDogShowTime;
  }
  After(delay, [this] { CreateStartBonuses(); });
}

void StartBonusPlacer::CreateStartBonuses() {
  GameField* field = Field();
  if (!field || !field->fieldData) return;
  placing_ = true;
  field->startBonusesInProcess = true;
  std::vector<CellData*> cells = FinalBlast::CellsForBonuses(*field->fieldData);
  // Shuffles the cells, because placement mostly takes the first one in the list.
  for (size_t i = cells.size(); i > 1; --i)
    std::swap(cells[i - 1], cells[engine::Random::Range(0, static_cast<int>(i))]);
  // With no cell the queues stay as they are, and the board opens again after a second.
  if (cells.empty()) {
    After(1, [this] { Complete(); });
    return;
  }
  // The streak's placement starts from this callback, once the pack queue is through, so the two
  // never place at the same time.
  PlaceQueue(true, cells, [this] {
    GameField* f = Field();
    if (!f || !f->fieldData) return;
    // PlaceStep puts unplaced pieces back in the field's queue, so a queue that is not empty here
    // means there was no room.
    if (!f->startBonuses.empty()) {  // cells ran out: the streak's wait too
      After(1, [this] { Complete(); });
      return;
    }
    auto stack = [this] {
      GameField* g = Field();
      if (!g || !g->fieldData) return;
      // The cells left over: those without a piece placed or about to be placed.
      std::vector<CellData*> left;
      // The cells are asked for anew, since the board has changed. taken_ also rules out cells
      // whose piece is still waiting for its effect.
      for (CellData* c : FinalBlast::CellsForBonuses(*g->fieldData))
        if (std::find(taken_.begin(), taken_.end(), c) == taken_.end()) left.push_back(c);
      for (size_t i = left.size(); i > 1; --i)
        std::swap(left[i - 1], left[engine::Random::Range(0, static_cast<int>(i))]);
      PlaceQueue(false, left, [this] { After(1, [this] { Complete(); }); });
    };
    if (startBonusCreated && !f->stackBonuses.empty() && !stackBonusesDogShowed) {
      stackBonusesDogShowed = true;
      // The two delays run one after the other. Were the show time 2 and the show delay 0.5, the
      // mascot would appear after 0.7 s and the streak pieces start 2.7 s later, 3.4 s in all.
      const float show = 0.2f + f->stackBonusesShowDelay;
      const float wait = 0.2f + f->stackBonusesDogShowTime + f->stackBonusesShowDelay;
      After(show, [this, stack, wait] {
        if (showWinStackDog) showWinStackDog();
        After(wait, stack);
      });
    } else {
      After(0, stack);
    }
  });
}

void StartBonusPlacer::PlaceQueue(bool start, std::vector<CellData*> cells, Done done) {
  GameField* field = Field();
  if (!field) return;
  std::vector<GameItem>& source = start ? field->startBonuses : field->stackBonuses;
  std::vector<GameItem> queue = StartBonusRules::ColorBombsFirst(std::move(source));
  // A vector that was moved from has no promised content, so it is emptied explicitly before
  // PlaceStep may put leftovers back.
  source.clear();
  const size_t n = queue.size();
  PlaceStep(start, std::move(queue), std::move(cells), n, std::move(done));
}

// Places one piece and schedules itself for the next, carrying the remaining queue and cells
// along. It ends when the pieces, the cells or the count run out, and only then calls done; if the
// field is gone the chain stops without calling it.
void StartBonusPlacer::PlaceStep(bool start, std::vector<GameItem> queue, std::vector<CellData*> cells, size_t left,
                                 Done done) {
  GameField* field = Field();
  if (!field || !field->fieldData) return;
  if (left == 0 || queue.empty() || cells.empty()) {
    // What found no cell waits for a later placement.
    std::vector<GameItem>& back = start ? field->startBonuses : field->stackBonuses;
    back.insert(back.end(), queue.begin(), queue.end());
    done();
    return;
  }
  auto [b, c] = StartBonusRules::ChooseNext(*field->fieldData, queue, cells, colorBombBonusesCreated);
  const GameItem item = queue[b];
  CellData* cell = cells[c];
  // Recorded at once, so that the next colour bomb keeps away from this cell before the piece
  // exists.
  if (item == GameItem::ColorBomb) colorBombBonusesCreated.push_back(cell);
  taken_.push_back(cell);
  CreateBonus(start, item, *cell);
  queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(b));
  cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(c));
  // The lambda is mutable because it moves its captured lists on into the next step instead of
  // copying them.
  After(GameParameters::Instance().createStartBonusDelay,
        [this, start, queue = std::move(queue), cells = std::move(cells), left, done = std::move(done)]() mutable {
          PlaceStep(start, std::move(queue), std::move(cells), left - 1, std::move(done));
        });
}

// Gives the sound and the effect now and makes the piece createEffectTime seconds later, so the
// cell is reserved before it is filled.
void StartBonusPlacer::CreateBonus(bool start, GameItem item, CellData& cell) {
  if (start) {
    startBonusCreated = true;
    Sound("m3_booster_match_snd", 1);
  } else {
    // One of four variants is drawn, for example "m3_final_blast_flying_lights_03_snd".
    Sound(("m3_final_blast_flying_lights_0" + std::to_string(engine::Random::RangeInclusive(1, 4)) + "_snd").c_str(),
          0.8f);
    Sound(("m3_final_blast_booster_transformation_0" + std::to_string(engine::Random::RangeInclusive(1, 4)) + "_snd")
              .c_str(),
          1);
  }
  if (auto config = GameConfiguration::Get())
    if (CellView* view = cell.cellView.Get())
      if (engine::GameObject* effect =
              EffectsController::Spawn(config->startBonusCreateEffect, view->transform()->position(), 2))
        effect->transform()->SetParent(view->transform(), true);
  // The delayed step keeps coordinates rather than the cell, and looks the cell up again in the
  // field data of that moment.
  const int x = cell.x, y = cell.y;
  After(createEffectTime, [this, item, x, y] {
    GameField* f = Field();
    CellData* c = f && f->fieldData ? f->fieldData->GetCellByCoords(x, y) : nullptr;
    if (!c || !c->exist) return;
    ItemView* view = f->CreateItem(item, c->cellView.Get(), true);
    if (view) GrowInAsStartBonus(*view);
  });
}

// Ends a placement and lets a later one start. stackBonusesDogShowed is not reset, so this placer
// does not give the mascot's show again.
void StartBonusPlacer::Complete() {
  colorBombBonusesCreated.clear();
  taken_.clear();
  startBonusCreated = false;
  placing_ = false;
  GameField* field = Field();
  if (!field) return;
  field->startBonusesInProcess = false;
  // Another kind of board, or none, skips the match-finding reset.
  if (auto* live = dynamic_cast<LiveBoard*>(field->liveBoard); live && field->fieldData)
    live->ResetBonusesMatchFinding(*field);
}

// ---- pack buttons ----

StartPackButtonState StartPackButtonState::Of(int count, bool unlocked, bool endless) {
  // An unlocked pack shows its count when it has some, say 3, and a plus at 0. Endless hides both
  // and shows the countdown, whether or not the pack is unlocked.
  StartPackButtonState s;
  s.showLock = !unlocked;
  s.showCountParent = unlocked && !endless;
  s.showCount = unlocked && !endless && count > 0;
  s.showPlus = unlocked && !endless && count <= 0;
  s.showCountdown = endless;
  s.colored = unlocked;
  return s;
}

// The order of the checks decides the answer: endless comes before the lock, and the lock before
// the count. So a locked pack with a count of 2 gives the locked hint and is not toggled.
StartBoosterButton::Press StartBoosterButton::Pressed(int count, bool unlocked, bool isEndless) {
  if (isEndless) {
    if (showEndlessHint) showEndlessHint(index);
    return Press::EndlessHint;
  }
  if (!unlocked) {
    if (showUnavailableHint) showUnavailableHint(UserDataManager::GetStartBonusesUnlockLevel(index));
    if (playSound) playSound("m3_wrong_match_snd", 1);
    return Press::Locked;
  }
  if (count > 0) {
    SetSelected(!selected);
    // The launch gets the value after the toggle, so both sides agree.
    if (ILevelLaunch* level = GameFlowServices::level) level->SetStartBoosterSelected(index, selected);
    return Press::Toggled;
  }
  if (showBuyPopup) showBuyPopup(index);
  return Press::BuyPopup;
}

void StartBoosterButton::SetSelected(bool value) {
  // Any choice by hand ends the endless look; SetEndless, in turn, leaves selected alone.
  endless = false;
  selected = value;
}

void StartBoosterButton::SetEndless(bool value) { endless = value; }

StartPackButtonState StartBoosterButton::Refresh(int count, bool unlocked, bool isEndless) {
  if (isEndless) {
    SetEndless(true);
    // The launch's selection is dropped because QueueLevelStart adds an endless pack without it.
    // Left set, it would still count as chosen after the endless time ran out.
    if (ILevelLaunch* level = GameFlowServices::level) level->SetStartBoosterSelected(index, false);
  } else {
    ILevelLaunch* level = GameFlowServices::level;
    // The launch is the source of the selection; without one the button shows as not selected.
    SetSelected(level && level->StartBoosterSelected(index));
  }
  return StartPackButtonState::Of(count, unlocked, isEndless);
}

// ---- streak displays ----

StreakDisplay::Bar StreakDisplay::ShowBar(int stack) {
  Bar bar;
  bar.particles = stack > 0;
  // After a win the bar is first drawn one step back, and the flag is used up. With a stack of 2
  // the first call gives step 1 and slider 0.341, the next gives step 2 and 0.666. The particles
  // follow the stack as passed in.
  if (winStackedIncreased) {
    winStackedIncreased = false;
    --stack;
  }
  bar.step = stack;
  bar.slider = stack == 0 ? 0.0f : stack == 1 ? 0.341f : stack == 2 ? 0.666f : 1.0f;
  return bar;
}

// Streaks 1 to 3 become flags 0 to 2, and anything else, a missing booster record included, gives
// -1. In a level the streak it began with is used, outside it the current one.
int StreakDisplay::PopupFlag(const UserData& profile, bool inLevel) {
  const int s = !profile.Boosters ? 0 : inLevel ? profile.Boosters->LastWinStack : profile.Boosters->WinStack;
  return s >= 1 && s <= 3 ? s - 1 : -1;
}
