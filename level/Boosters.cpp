/*
 * Runs a level's boosters from the button press to the spent item. A press passes through
 * ButtonPressed, ActivateBooster and Select, which stores the type in selectedBooster; a target
 * cell then goes to StrikeHammer or SweepLine, and a finished hand move to HandSwapped. These
 * paths meet in BoosterUsed, which spends the booster and clears the selection, so selectedBooster
 * has to stay set until then. boosterActivated covers the time between the hammer's launch and its
 * impact and blocks cancelling or reselecting meanwhile. Hits can tear the field down, so the code
 * holds it through a Ref and tests that before going on.
 */
#include "level/Boosters.h"

#include <algorithm>
#include <any>

#include "client/NetworkHelper.h"
#include "client/UserDataManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/backend/Input.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "field/CellData.h"
#include "field/FieldData.h"
#include "field/FieldQueries.h"
#include "field/GameParameters.h"
#include "field/Generator.h"
#include "field/ItemData.h"
#include "field/ItemUtils.h"
#include "field/WallData.h"
#include "level/BoosterHammer.h"
#include "level/GameController.h"
#include "level/GameCounters.h"
#include "level/GoalsList.h"
#include "match/bonuses/BonusesActivator.h"
#include "match/bonuses/EffectsController.h"
#include "match/live/CellView.h"
#include "match/live/CoverLayers.h"
#include "match/live/GameField.h"
#include "match/live/InputManager.h"
#include "match/live/LiveBoard.h"
#include "match/live/MultiCellRules.h"
#include "match/views/ItemView.h"
#include "match/views/ViewDeformationController.h"
#include "protocol/APIMessages.h"
#include "protocol/APIPaths.h"
#include "protocol/UserData.h"
#include "shell/GameConfiguration.h"
#include "shell/Screens.h"
#include "shell/ShellServices.h"
#include "shell/SoundSheduler.h"

ENGINE_COMPONENT(GameBoosterActivationButton, "GameBoosterActivationButton");
ENGINE_COMPONENT(GameBoosterUpdateListener, "GameBoosterUpdateListener");
ENGINE_COMPONENT(GameBoostersController, "GameBoostersController");

namespace {

// The sweep of a line booster: from start to target in `duration`, then gone.
class GameBoosterLine : public engine::Component {
 public:
  float destroyDelay = 0.3f;
  engine::Vector3 startPosition{}, targetPosition{};
  float duration = 1;
  float moveTime = 0;
  bool move = false;
  void Init(engine::Vector3 start, engine::Vector3 target, float d) {
    startPosition = start;
    targetPosition = target;
    // Update divides by the duration, so zero or less becomes one second.
    duration = d <= 0 ? 1 : d;
    transform()->SetPosition(start);
    engine::Ref<GameBoosterLine> self(this);
    // The sweep rests at its start for 0.1 seconds before Update begins to move it.
    engine::Engine::Get().Invokes().ScheduleCallback(this, 0.1f, [self] {
      if (GameBoosterLine* l = self.Get()) l->move = true;
    });
  }
  void Update() override {
    if (!move) return;
    moveTime += engine::Time::DeltaTime();
    // The clamp makes the last step land exactly on the target, even when a long frame overshoots
    // the duration.
    const float f = std::clamp(moveTime / duration, 0.0f, 1.0f);
    transform()->SetPosition(startPosition + (targetPosition - startPosition) * f);
    if (f >= 1) {
      // Cleared so that the trigger and the delayed destroy happen once; the object stays for
      // destroyDelay seconds to show its "Disappear" animation.
      move = false;
      if (auto* a = GetComponent<engine::Animator>()) a->SetTrigger("Disappear");
      engine::Destroy(gameObject(), destroyDelay);
    }
  }
};

// Null stands for both no manager and no loaded profile, so callers need a single test before they
// read amounts or unlocks.
UserDataManager* Profile() {
  UserDataManager* users = UserDataManager::Instance();
  return users && users->HasProfile() ? users : nullptr;
}

float Distance(engine::Vector3 a, engine::Vector3 b) { return BonusesActivator::Distance(a, b); }

}  // namespace

// ---- facts ----

int BoosterInfo::UnlockLevel(BoosterType type) { return UserDataManager::GetBoosterUnlockLevel(type); }

RewardType BoosterInfo::Reward(BoosterType type) {
  switch (type) {
    case BoosterType::Hammer: return RewardType::BoosterHammer;
    case BoosterType::Hand: return RewardType::BoosterHand;
    case BoosterType::HorizontalLine: return RewardType::BoosterHorizontalLine;
    case BoosterType::VerticalLine: return RewardType::BoosterVerticalLine;
    default: return RewardType::None;
  }
}

// Returns a pointer into the caller's counters, valid as long as they are; a type without a
// counter gives null, which the caller has to test.
int* BoosterInfo::UseCounter(GameCounters& c, BoosterType type) {
  switch (type) {
    case BoosterType::Hammer: return &c.useHammer;
    case BoosterType::Hand: return &c.useHand;
    case BoosterType::HorizontalLine: return &c.useHorizontalLine;
    case BoosterType::VerticalLine: return &c.useVerticalLine;
    default: return nullptr;
  }
}

std::string BoosterInfo::Name(BoosterType type) { return std::string(EnumName(type)); }

std::string BoosterInfo::ButtonName(BoosterType type) {
  // The tutorials' names (the chainsaw's begins with a Cyrillic letter, as their table has it).
  switch (type) {
    case BoosterType::Hammer: return "Hummer";
    case BoosterType::Hand: return "Hand";
    case BoosterType::HorizontalLine: return "Rake";
    case BoosterType::VerticalLine: return "\u0421hainsaw";
    default: return "";
  }
}

// ---- button ----

void GameBoosterActivationButton::OnClick() {
  // During a tutorial only the step's continue object reacts.
  if (!ContinueGuard()) return;
  // AddButton sets the controller; a button that was never added finds one by searching the scene.
  GameBoostersController* c = controller.Get();
  if (!c) c = engine::SceneManager::FindObjectOfType<GameBoostersController>();
  if (c) c->ButtonPressed(*this);
}

void GameBoosterActivationButton::SetInteractable(bool value) {
  if (auto* b = GetComponent<engine::Button>()) b->interactable = value;
}

bool GameBoosterActivationButton::Interactable() const {
  auto* b = GetComponent<engine::Button>();
  // An object without a Button component counts as interactable.
  return !b || b->interactable;
}

// ---- count display ----

BoosterButtonState BoosterButtonState::Of(int owned, int inFlight, bool unlocked) {
  BoosterButtonState s;
  // Widened: a count near INT_MIN less what flies must not wrap.
  const long long n = static_cast<long long>(owned) - std::max(0, inFlight);
  // Owned 3 with 1 in flight shows 2, and owned 2 with 5 in flight shows 0. A negative flight
  // amount is taken as 0, and a negative owned count also ends at 0.
  s.count = static_cast<int>(std::clamp<long long>(n, 0, owned < 0 ? 0 : owned));
  s.showLock = !unlocked;
  s.showCount = unlocked && s.count > 0;
  // The number and the plus never show together, and a locked booster shows neither.
  s.showPlus = unlocked && s.count == 0;
  s.colored = unlocked;
  return s;
}

BoosterType GameBoosterUpdateListener::Type() const {
  // A type set on the listener wins over the one of a button on the same object.
  if (boosterType != BoosterType::None) return boosterType;
  auto* b = GetComponent<GameBoosterActivationButton>();
  return b ? b->boosterType : BoosterType::None;
}

void GameBoosterUpdateListener::Start() { UpdateUnlockState(); }

void GameBoosterUpdateListener::UpdateUnlockState() {
  UserDataManager* users = Profile();
  const bool unlocked = users && users->BoosterUnlocked(Type());
  if (auto* lock = lockIcon.Get()) lock->SetActive(!unlocked);
  // Switches the text's parent, so whatever else sits under that parent appears and disappears
  // with the number.
  if (auto* text = boostersCount.Get())
    if (auto* parent = text->transform()->parent()) parent->gameObject()->SetActive(unlocked);
  SetColored(unlocked);
}

void GameBoosterUpdateListener::UserDataUpdated(const UserData&) {
  // The number rises only when the flying icon lands.
  UpdateBoostersCount(ShellServices::RewardAmountInFlight(BoosterInfo::Reward(Type())));
}

void GameBoosterUpdateListener::UpdateBoostersCount(int rewardAmount) {
  UserDataManager* users = Profile();
  const BoosterType type = Type();
  // Without a profile the state is that of a locked booster with a count of 0.
  shown_ = BoosterButtonState::Of(users ? users->GetBoosterAmount(type) : 0, rewardAmount,
                                  users && users->BoosterUnlocked(type));
  if (auto* text = boostersCount.Get()) {
    text->text = std::to_string(shown_.count);
    text->gameObject()->SetActive(shown_.showCount);
  }
  if (auto* plus = plusIcon.Get()) plus->SetActive(shown_.showPlus);
}

void GameBoosterUpdateListener::SetColored(bool value) {
  for (engine::Image* image : {buttonBg.Get(), boosterIcon.Get()})
    if (image) image->color = value ? colored : gray;
}

// ---- controller ----

void GameBoostersController::AddButton(GameBoosterActivationButton* b) {
  if (!b) return;
  // Lets OnClick reach this controller without a scene search.
  b->controller = this;
  boostersButtons.emplace_back(b);
}

bool GameBoostersController::TutorialActive() const {
  // A callback set on the controller replaces the shared tutorial state; Play, the hint, the buy
  // popup and the pointer test have similar hooks.
  return tutorialActive ? tutorialActive() : ShellServices::TutorialIsActive();
}

void GameBoostersController::Play(const char* name, float volume) const {
  if (playSound) playSound(name, volume);
  else if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound(name, volume);
}

// Collects the conditions under which a booster may start: a running level with goals and moves
// left, finished appearance animations, and a field that is not shuffling, changing part or
// playing its start bonuses. ButtonPressed and AutoUse both ask it first.
bool GameBoostersController::LevelPlayable() const {
  GameController* g = game.Get();
  if (!g) return false;
  if (g->gameOver || g->CurrentGoalsComplete() || g->MovesOut() || g->fieldPartChangeInProcess) return false;
  if (!g->levelAppearanceComplete || !g->fieldAppearanceComplete) return false;
  GameField* field = g->ActiveGameField();
  if (!field) return false;
  if (field->ShuffleInProcess() || field->startBonusesInProcess) return false;
  // A colour bomb still going off.
  if (auto* live = dynamic_cast<LiveBoard*>(field->liveBoard);
      live && live->bonusHub && live->Hub().ColorBombActivated())
    return false;
  return true;
}

GameBoostersController::Press GameBoostersController::ButtonPressed(GameBoosterActivationButton& pressed) {
  UserDataManager* users = Profile();
  if (!users || !LevelPlayable()) return Press::Ignored;
  const BoosterType type = pressed.boosterType;
  // The lock is tested before the amount, so a locked booster gives the hint and never the buy
  // popup, even at a count of 0.
  if (!users->BoosterUnlocked(type)) {
    const engine::Vector3 at = pressed.transform()->position();
    if (showUnavailableHint) showUnavailableHint(BoosterInfo::UnlockLevel(type), at);
    if (auto* lock = pressed.lockIcon.Get()) lock->SetTrigger("Animate");
    Play("m3_wrong_match_snd", 1);
    return Press::Locked;
  }
  if (users->GetBoosterAmount(type) > 0) {
    // ActivateBooster returns nothing, so the outcome is read by comparing the selection before
    // and after the call. A change to this type is Selected, a change from it to None is
    // Deselected, and a refusal, such as a cancel during a tutorial, leaves the selection alone
    // and reports Ignored.
    const BoosterType before = selectedBooster;
    ActivateBooster(pressed);
    if (selectedBooster == type && before != type) return Press::Selected;
    if (before == type && selectedBooster == BoosterType::None) return Press::Deselected;
    return Press::Ignored;
  }
  if (showBuyPopup) showBuyPopup(type);
  else if (Screens* screens = Screens::Instance()) screens->ShowScreen(ScreenType::BuyBooster, std::any(type), true);
  return Press::BuyPopup;
}

void GameBoostersController::Glow(GameBoosterActivationButton* b, bool on) {
  if (!b) return;
  if (auto* a = b->GetComponent<engine::Animator>()) a->SetBool("Glow", on);
  // The selected button draws in a slot of its own, over the cover that dims the others.
  auto* own = b->GetComponent<engine::Canvas>();
  // A button that already has a canvas keeps it and gets no second one.
  if (on && !own) {
    own = b->gameObject()->AddComponent<engine::Canvas>();
    own->overrideSorting = true;
    own->sortingOrder = kSelectedButtonOrder;
  } else if (!on && own && own->overrideSorting && own->sortingOrder == kSelectedButtonOrder) {
    // Only a canvas with this exact override and order is removed, so one the button carries for
    // another purpose stays.
    engine::Destroy(own);
  }
}

void GameBoostersController::ActivateBooster(GameBoosterActivationButton& pressed) {
  // The selection must not change while the hammer is on its way, because BoosterUsed spends
  // whatever is selected at the impact.
  if (boosterActivated) return;
  // A second press on the selected booster works as a cancel.
  if (pressed.boosterType == selectedBooster) {
    BoosterCancel();
    return;
  }
  GameController* g = game.Get();
  if (!g || g->gameOver || g->CurrentGoalsComplete()) return;
  Select(pressed.boosterType, &pressed);
}

// Puts the controller into aiming mode. AutoUse passes a null button; then nothing glows and the
// stored button is emptied, so BoosterUsed has no glow to take off.
void GameBoostersController::Select(BoosterType type, GameBoosterActivationButton* pressed) {
  if (GameController* g = game.Get())
    if (GameField* field = g->ActiveGameField()) field->BreakMoveHelp();
  if (InputManager* in = input.Get()) in->UnselectCell();
  selectedBooster = type;
  Glow(pressed, true);
  button = pressed;
  // Buttons stay disabled until BoosterUsed, or until the pointer release that follows a cancel.
  SetButtonsInteractable(false);
  if (!TutorialActive()) ShowFieldMask(true);
}

void GameBoostersController::ShowFieldMask(bool shown) {
  if (auto* mask = fieldMask.Get()) mask->SetActive(shown);
  // The camera's depth changes together with the mask, so aiming always has to end through this
  // method as well.
  if (engine::Camera* camera = UICamera.Get()) camera->depth = shown ? kAimingDepth : kIdleDepth;
}

// Uses a booster without a player. The first type that is unlocked and owned wins, in the order
// hammer, horizontal line, vertical line; the hand is not tried, as it works on a moved piece and
// not on one cell. False means that nothing was selected or spent.
bool GameBoostersController::AutoUse(GameField& field, uint64_t pick) {
  UserDataManager* users = Profile();
  if (!users || !LevelPlayable() || selectedBooster != BoosterType::None || boosterActivated || !field.fieldData)
    return false;
  BoosterType type = BoosterType::None;
  for (BoosterType t : {BoosterType::Hammer, BoosterType::HorizontalLine, BoosterType::VerticalLine})
    if (users->BoosterUnlocked(t) && users->GetBoosterAmount(t) > 0) {
      type = t;
      break;
    }
  if (type == BoosterType::None) return false;
  std::vector<CellData*> targets;
  // Candidates are existing cells that hold an item with a live view, leaving out plaids and snail
  // targets.
  for (CellData& c : field.fieldData->cellsData)
    if (c.exist && !c.IsPlaid() && c.itemData && c.itemData->itemView.Get() && !c.IsSnailTarget())
      targets.push_back(&c);
  if (targets.empty()) return false;
  // The remainder maps any pick onto the list: pick 17 with 5 targets takes index 2. The empty
  // list was turned away above, so the divisor is never 0.
  CellData& target = *targets[pick % targets.size()];
  // Has to come before the strike or sweep, since SweepLine reads its direction from the selection
  // and BoosterUsed does nothing without one.
  Select(type, nullptr);
  if (type == BoosterType::Hammer) StrikeHammer(field, target);
  else SweepLine(field, target);
  return true;
}

void GameBoostersController::BoosterCancel() {
  // A tutorial's booster cannot be put back, nor can a hammer already swinging.
  if (TutorialActive() || selectedBooster == BoosterType::None || boosterActivated) return;
  // The buttons are not enabled here but in Update once the pointer is released, so they take no
  // input while it is still down.
  enableButtonsOnMouseUp = true;
  Glow(button.Get(), false);
  selectedBooster = BoosterType::None;
  ShowFieldMask(false);
}

void GameBoostersController::Update() {
  if (!enableButtonsOnMouseUp) return;
  const bool released = pointerReleased ? pointerReleased() : engine::Input::GetMouseButtonUp(0);
  if (!released) return;
  SetButtonsInteractable(true);
  // One release answers one cancel; later releases are ignored until the next.
  enableButtonsOnMouseUp = false;
}

void GameBoostersController::SetButtonsInteractable(bool value) {
  for (auto& b : boostersButtons)
    if (GameBoosterActivationButton* button = b.Get()) button->SetInteractable(value);
}

void GameBoostersController::BoosterUsed() {
  // Without a selection there is nothing to spend, so a repeated call neither lowers the count nor
  // raises the counter again.
  if (selectedBooster == BoosterType::None) return;
  Glow(button.Get(), false);
  SetButtonsInteractable(true);
  // The buttons are already enabled, so a release still awaited from an earlier cancel no longer
  // matters.
  enableButtonsOnMouseUp = false;
  const BoosterType used = selectedBooster;
  UseBooster(used);
  if (GameController* g = game.Get())
    if (int* counter = BoosterInfo::UseCounter(g->Counters(), used)) GameCounters::Add(*counter);
  selectedBooster = BoosterType::None;
  ShowFieldMask(false);
  boosterActivated = false;
}

void GameBoostersController::UseBooster(BoosterType type) {
  // The local amount drops first, without waiting for the server; with no network helper that is
  // all that happens.
  if (UserDataManager* users = Profile()) users->UseBooster(type);
  NetworkHelper* net = NetworkHelper::Instance();
  if (!net) return;
  // The count stays lowered whatever the answer; a refusal is only logged.
  net->Post<APIMessage>(std::string(APIPaths::USE_BOOSTER), FormData{{"used_booster", static_cast<int64_t>(type)}},
                        [](const APIMessage& answer) {
                          if (answer.Code != APIMessageCodes::OK)
                            engine::Log("use_booster: " + APIMessageCodes::GetCodeMessage(answer.Code));
                        });
}

// ---- hammer ----

void GameBoostersController::StrikeHammer(GameField& field, CellData& cell) {
  NextTutorialStep();
  // Holds off cancels and new selections until the impact, or until the hammer is released without
  // one.
  boosterActivated = true;
  CellData* target = &cell;
  engine::Vector3 at = BonusesActivator::Position(cell);
  if (ItemData* item = cell.itemData) {
    if (item->IsBulbs() && item->cellData) {
      // Bulbs are struck at a fixed offset from their anchor cell's position, but the cell that
      // takes the hit is still the chosen one.
      at = BonusesActivator::Position(*item->cellData) + engine::Vector3{0.6f, -0.7f, 0};
    } else if (item->IsColumn() && item->cellData) {
      target = item->cellData;  // a column is struck at its anchor cell
      at = BonusesActivator::Position(*target);
    }
  }
  engine::Ref<GameField> fieldRef(&field);
  engine::Ref<GameBoostersController> self(this);
  // The callback runs after the swing, when the field may be gone or its cells rebuilt. It
  // therefore keeps coordinates and looks the cell up again, instead of holding a cell pointer.
  const int x = target->x, y = target->y;
  GameBoosterHammer* hammer = CreateHammerAnimation(at, [self, fieldRef, x, y] {
    GameBoostersController* me = self.Get();
    GameField* f = fieldRef.Get();
    CellData* c = f && f->fieldData ? f->fieldData->GetCellByCoords(x, y) : nullptr;
    if (!me) return;
    if (!c) {
      // With no cell left to hit, the flag is cleared without calling BoosterUsed, so the booster
      // is not spent and stays selected.
      me->boosterActivated = false;
      return;
    }
    me->HammerHit(*f, *c);
  });
  // Gone before its impact: nothing was hit, the hammer stays selected for another aim.
  hammer->onReleased = [self] {
    if (GameBoostersController* me = self.Get()) me->boosterActivated = false;
  };
}

GameBoosterHammer* GameBoostersController::CreateHammerAnimation(engine::Vector3 position,
                                                                 std::function<void()> onHitAction) {
  Play("m3_booster_hummer_snd", 1);
  engine::GameObject* go = engine::Instantiate(boosterHammerPrefab, transform());
  // Without a usable prefab a bare object carries the hammer component, so the strike still
  // happens on time, only without a picture.
  if (!go) go = engine::GameObject::Create("BoosterHammer", transform());
  auto* hammer = go->GetComponent<GameBoosterHammer>();
  if (!hammer) hammer = go->AddComponent<GameBoosterHammer>();
  // The object sits below and in front of the struck point: a cell at (2, 3, 0) puts it at (1.8,
  // 1, -1).
  go->transform()->SetPosition({position.x - 0.2f, position.y - 2, position.z - 1});
  hammer->Init(std::move(onHitAction), hammerImpactTime);
  return hammer;
}

void GameBoostersController::HammerHit(GameField& field, CellData& cell) {
  const GameItem kind = cell.itemData ? cell.itemData->gameItem : GameItem::None;
  // The hit may destroy the field, so this is tested again before each later use.
  engine::Ref<GameField> alive(&field);
  if (BonusesActivator* hub = BonusesActivator::For(field))
    hub->HitCell(GameItem::None, &cell, 0, Utils::GetRemoveItemDataDelay(kind));
  if (auto* live = dynamic_cast<LiveBoard*>(field.liveBoard); live && alive && field.fieldData)
    live->HitWalls(field, cell);
  // Runs even if the hit took the field away: a booster that has struck is spent.
  BoosterUsed();
  if (!alive || !field.fieldData) return;
  MultiCellRules::BoosterUsed(field, 1);
  field.CheckForStartBonuses();
  if (auto config = GameConfiguration::Get())
    EffectsController::Spawn(config->rocketBrokenEffect, BonusesActivator::Position(cell), 2);
}

// ---- lines ----

void GameBoostersController::LineEnds(engine::Vector3 first, bool horizontal, engine::Vector3& start,
                                      engine::Vector3& target) {
  // The ends are fixed board coordinates and only the cross axis follows the line. For a first
  // cell at (2, 3), the horizontal sweep goes from (-6, 2.75) to (5.5, 2.75) and the vertical one
  // from (2, -6) to (2, 7).
  if (horizontal) {
    start = {-6, first.y - 0.25f, 0};
    target = {5.5f, first.y - 0.25f, 0};
  } else {
    start = {first.x, -6, 0};
    target = {first.x, 7, 0};
  }
}

float GameBoostersController::LineHitTime(float startDistance, float along) {
  const GameParameters& p = GameParameters::Instance();
  // Time grows with the distance from the sweep's start to the first cell and on to this one. With
  // a remove delay of 0.05, an activation delay of 0.2 and distances 4 and 3, it is 0.2 + 0.2 +
  // 0.15 = 0.55 seconds.
  return startDistance * p.lineBoosterRemoveDelay + p.lineBoosterActivationDelay + along * p.lineBoosterRemoveDelay;
}

// Starts the sweep and schedules the hits along the line, each timed by its distance. Returns the
// latest cell hit time in seconds, which SweepLine uses to time what follows, or 0 when there is
// no usable cell or field.
float GameBoostersController::ActivateLineBooster(GameField& field, CellData* cell, bool horizontal) {
  if (!cell || !cell->exist || !field.fieldData) return 0;
  FieldData& data = *field.fieldData;
  std::vector<CellData*> cells;
  std::vector<WallData*> walls;
  if (horizontal) FieldQueries::GetHorizontalLine(data, cell, cells, walls);
  else FieldQueries::GetVerticalLine(data, cell, cells, walls);
  // Nulls go first, because the reference cell and the loop below dereference the entries.
  cells.erase(std::remove(cells.begin(), cells.end(), nullptr), cells.end());
  // Distances are measured from the line's first cell, not from the chosen one, which serves only
  // when the line is empty.
  CellData& reference = cells.empty() ? *cell : *cells.front();

  // The sweep.
  Play(horizontal ? "m3_rake_03_snd" : "m3_chinsaw_snd", 1);
  const engine::Vector3 first = BonusesActivator::Position(reference);
  engine::Vector3 start, target;
  LineEnds(first, horizontal, start, target);
  const GameParameters& p = GameParameters::Instance();
  engine::GameObject* sweep =
      engine::GameObject::Create(horizontal ? "BoosterLineHorizontal" : "BoosterLineVertical", transform());
  sweep->AddComponent<GameBoosterLine>()->Init(
      start, target, Distance(start, target) * p.lineBoosterRemoveDelay + p.lineBoosterActivationDelay);
  const float startDistance = Distance(start, first);

  // Stands for the sweep in the carpet rule.
  ItemData* sweepData =
      data.Make<ItemData>(horizontal ? GameItem::LineHorizontal : GameItem::LineVertical, ItemColor::None);
  sweepData->cellData = &reference;

  engine::Ref<GameField> alive(&field);
  BonusesActivator* hub = BonusesActivator::For(field);
  float longest = 0;
  for (CellData* c : cells) {
    // An earlier hit may have ended the field, and the cells would be gone with it.
    if (!alive || !field.fieldData) break;
    const float t = LineHitTime(startDistance, Distance(first, BonusesActivator::Position(*c)));
    longest = std::max(longest, t);
    // A cell whose generator is at work is only highlighted, with no carpet check and no hit, yet
    // its time already counts towards the longest.
    if (Generator* g = c->generator.get(); g && g->generateInProcess) {
      if (CellView* v = c->cellView.Get()) v->Highlight(t);
      continue;
    }
    // Nothing falls into an empty cell before the sweep has passed it.
    BonusesActivator::HoldEmptyCell(data, *c, t + p.dataBoosterLineRemoveDelay);
    CarpetRules::CheckCarpetWithDelay(field, *sweepData, c, t, Side::None);
    if (hub) hub->HitCell(GameItem::None, c, t, t + p.dataBoosterLineRemoveDelay);
  }
  if (auto* live = dynamic_cast<LiveBoard*>(field.liveBoard))
    for (WallData* w : walls) {
      // Walls without a live view are passed over; their times do not enter the returned value.
      if (!w || !w->wallView.Get() || !alive || !field.fieldData) continue;
      const float t = LineHitTime(startDistance, Distance(first, BonusesActivator::Position(*w)));
      live->HitWall(field, w, t, t + p.dataBoosterLineRemoveDelay);
    }
  return longest;
}

void GameBoostersController::SweepLine(GameField& field, CellData& cell) {
  NextTutorialStep();
  engine::Ref<GameField> alive(&field);
  // Any selection other than HorizontalLine sweeps vertically. This has to run before BoosterUsed,
  // which resets the selection.
  const float d = ActivateLineBooster(field, &cell, selectedBooster == BoosterType::HorizontalLine);
  // The booster is spent at once, while the hits are still pending, so no activation flag is
  // needed during the sweep.
  BoosterUsed();
  if (!alive || !field.fieldData) return;
  // The multi-cell rules follow half a second after the last cell hit: 0.55 becomes 1.05.
  MultiCellRules::BoosterUsed(field, d + 0.5f);
  field.CheckForStartBonuses();
}

// ---- hand ----

void GameBoostersController::HandSwapped(GameField& field, ItemView& moved) {
  // A tutorial step already moved on when the board let the swipe through.
  CreateHandBooster(moved, GameParameters::Instance().swipeTime + 0.5f);
  engine::Ref<GameField> alive(&field);
  BoosterUsed();
  // The field is tested again, since spending the booster runs code that could end it.
  if (alive && field.fieldData) field.CheckForStartBonuses();
}

engine::GameObject* GameBoostersController::CreateHandBooster(ItemView& itemView, float disappearTime) {
  // On the piece's deformation, so the hand rides the piece's squash and slide.
  engine::Transform* parent = itemView.transform();
  // A piece without a deformation controller carries the hand on its own transform.
  if (ViewDeformationController* d = itemView.deformation.Get()) parent = d->transform();
  engine::GameObject* hand = engine::Instantiate(boosterHandPrefab, parent);
  if (!hand) hand = engine::GameObject::Create("BoosterHand", parent);
  hand->transform()->localPosition = {-0.1f, 0, 0};
  HandDisappear(hand, disappearTime);
  return hand;
}

void GameBoostersController::HandDisappear(engine::GameObject* hand, float disappearTime) {
  // The hand is a child of the piece and may be destroyed with it before the delay ends; then
  // there is nothing left to hide.
  engine::Ref<engine::GameObject> handRef(hand);
  engine::Engine::Get().Invokes().ScheduleCallback(this, disappearTime, [handRef] {
    engine::GameObject* h = handRef.Get();
    if (!h) return;
    // Detached first, so the removal of the piece cannot take the hand away in the middle of its
    // fade.
    h->transform()->SetParent(nullptr, true);
    if (auto* a = h->GetComponent<engine::Animator>()) a->SetTrigger("Hide");
    // The picture fades out over the second it has left.
    for (engine::SpriteRenderer* r : h->GetComponentsInChildren<engine::SpriteRenderer>())
      engine::Tweens::Fade(r, 0, 1);
    // The one second matches the fade's length, so the object goes when its picture is fully
    // transparent.
    engine::Destroy(h, 1);
  });
}
