/*
 * Runs the tutorial table: picks a tutorial that fits the player, plays its steps one after
 * another and stores that it is complete. ShowTutorial leads to StartTutorial and
 * NextTutorialStep, which schedules StartTutorialStep after the step's delay; that call puts up
 * text, highlights, pointer and cells. A step ends through a tap in PointerPressed or a press on
 * its continue object, and both come back to NextTutorialStep. The position is held in
 * activeIndex_ and the tutorial's stepIndex, while interactable tells whether taps count yet. The
 * canvas may be absent, so code that draws checks it first.
 */
#include "level/TutorialManager.h"

#include <algorithm>

#include "client/ServerServices.h"
#include "client/UserDataManager.h"
#include "engine/backend/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "field/CellData.h"
#include "field/FieldData.h"
#include "level/GameController.h"
#include "level/GoalsList.h"
#include "level/TutorialCanvas.h"
#include "level/TutorialHighlightedUI.h"
#include "match/live/CellView.h"
#include "match/live/GameField.h"
#include "platform/analytics/AnalyticsUtil.h"
#include "protocol/UserData.h"
#include "rules/TimeUtil.h"
#include "shell/BuildConfiguration.h"
#include "shell/ScreenBase.h"
#include "shell/Screens.h"

ENGINE_COMPONENT(TutorialManager, "TutorialManager");
ENGINE_COMPONENT(TutorialHighlightedUI, "TutorialHighlightedUI");
ENGINE_COMPONENT(TutorialContinueUI, "TutorialContinueUI");
ENGINE_COMPONENT(TutorialSceneHook, "TutorialSceneHook");

namespace {
// Gives an empty string while no profile is loaded, so the analytics calls can run before login.
std::string UserId() {
  UserDataManager* users = UserDataManager::Instance();
  return users && users->HasProfile() ? users->UserId() : std::string();
}

// A screen point of a scene object: an interface object through its canvas, another one
// through the main camera.
bool ScreenPointOf(engine::GameObject& object, engine::Vector2& out) {
  // An interface object with no canvas above it falls through to the main camera below.
  if (auto* rect = dynamic_cast<engine::RectTransform*>(object.transform())) {
    if (engine::Canvas* canvas = object.GetComponentInParent<engine::Canvas>()) {
      auto corners = rect->GetWorldCorners();
      // Corners 0 and 2 lie diagonally opposite, so their average is the middle of the rectangle
      // wherever its pivot is.
      engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
      out = canvas->rootCanvas()->WorldToScreen(centre);
      return true;
    }
  }
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  engine::Vector3 p = cam->WorldToScreenPoint(object.transform()->position());
  out = {p.x, p.y};
  return true;
}

bool CellPoint(const CellData& cell, engine::Vector2& out) {
  CellView* view = cell.cellView.Get();
  engine::Camera* cam = engine::Camera::main();
  if (!view || !cam) return false;
  engine::Vector3 p = cam->WorldToScreenPoint(view->transform()->position());
  out = {p.x, p.y};
  return true;
}
}  // namespace

// Takes a snapshot of the profile values that TutorialIsValid tests. Parts of the profile can be
// absent: no Wallet counts as 0 stars and no Buildings as building level 0.
TutorialPlayerState TutorialPlayerState::FromProfile(const UserData& p) {
  TutorialPlayerState s;
  s.metaLevel = p.MetaLevel;
  s.gameLevel = p.GameLevel;
  s.stars = p.Wallet ? p.Wallet->StarsAmount : 0;
  s.firstBuildingLevel = p.Buildings ? p.Buildings->Building1 : 0;
  if (p.UserSeasonPass) {
    s.seasonPass = true;
    s.seasonPassWatched = p.UserSeasonPass->TutorialWatched;
    s.seasonPassId = p.UserSeasonPass->SeasonPassId;
    s.seasonPassEndTime = p.UserSeasonPass->EndTime;
  }
  s.now = TimeUtil::TimeNow(p);
  if (p.Boosters) {
    s.hammers = p.Boosters->HammerBooster;
    s.hands = p.Boosters->HandBooster;
    s.verticalLines = p.Boosters->VerticalLineBooster;
    s.horizontalLines = p.Boosters->HorizontalLineBooster;
  }
  // The screen and object questions are functions, not copied values: each call looks up the scene
  // as it is at that moment.
  s.screenShown = [](int type) {
    Screens* screens = Screens::Instance();
    ScreenBase* screen = screens ? screens->GetScreen(static_cast<ScreenType>(type)) : nullptr;
    return screen && screen->IsShow();
  };
  s.objectShown = [](const std::string& name) {
    engine::GameObject* g = engine::GameObject::Find(name);
    return g && g->activeInHierarchy();
  };
  return s;
}

// Creates the manager on first use, with the canvas made under its transform. If the template
// fails, canvas stays empty: steps still advance and are recorded, only the drawing is skipped.
TutorialManager* TutorialManager::Ensure() {
  if (TutorialManager* m = Instance()) return m;
  engine::GameObject* go = engine::GameObject::Create("TutorialManager");
  TutorialManager* m = go->AddComponent<TutorialManager>();
  if (engine::GameObject* c = engine::Instantiate("TutorialCanvas", go->transform()))
    m->canvas = c->GetComponent<TutorialCanvas>();
  else engine::Log("Tutorial: the template TutorialCanvas could not be made; tutorials run without pictures");
  m->HideALl();
  return m;
}

void TutorialManager::StartForScene(engine::GameObject& controller, TutorialType type) {
  // The hook ties the tutorial to the scene: when the controller is destroyed, the hook cancels
  // whatever runs. The test keeps a repeated start from adding a second hook.
  if (!controller.GetComponent<TutorialSceneHook>()) controller.AddComponent<TutorialSceneHook>();
  Ensure()->ShowTutorial(type);
}

void TutorialSceneHook::OnDestroy() {
  // Uses Instance and not Ensure, so that tearing down a scene does not create a manager.
  if (TutorialManager* m = TutorialManager::Instance()) m->CancelTutorial();
}

void TutorialManager::SingletonAwake() {
  // These names must match the strings given to Invoke and CancelInvoke further down.
  RegisterMethod("StartTutorialStep", &TutorialManager::StartTutorialStep);
  RegisterMethod("_EnableInteractable", &TutorialManager::_EnableInteractable);
  // A path set before this point is kept; the default only fills an empty one. After a refused
  // table the list stays empty, so ShowTutorial finds nothing to start.
  if (tablePath.empty()) tablePath = TutorialTable::DefaultPath();
  std::string error;
  if (auto table = TutorialTable::Load(tablePath, error)) {
    tutorials = std::move(*table);
  } else {
    tableError = error;
    engine::Log("Tutorial: the table is refused, no tutorial will run: " + error);
  }
  ShellServices::tutorial = this;
  BoardTutorial::tutorial = this;
  LauncherServices::levelFlow = this;
}

void TutorialManager::OnDestroy() {
  // A component that is not the singleton's instance leaves the shared slots alone; the instance
  // itself clears only those that still point to it.
  if (!IsInstance()) return;
  if (ShellServices::tutorial == this) ShellServices::tutorial = nullptr;
  if (BoardTutorial::tutorial == this) BoardTutorial::tutorial = nullptr;
  if (LauncherServices::levelFlow == this) LauncherServices::levelFlow = nullptr;
}

Tutorial* TutorialManager::ActiveTutorial() {
  // The active tutorial is kept as an index into the table, with -1 for none, and an index outside
  // the table also reads as none.
  return activeIndex_ >= 0 && activeIndex_ < static_cast<int>(tutorials.size()) ? &tutorials[activeIndex_] : nullptr;
}

TutorialStep* TutorialManager::CurrentStep() {
  Tutorial* t = ActiveTutorial();
  return t ? t->Step() : nullptr;
}

TutorialContinueUI* TutorialManager::ContinueUI() const { return continueUI_.Get(); }

bool TutorialManager::TutorsIsOffStatic() {
  // The fallback counts only while nothing is stored: a developer build then has tutorials off,
  // and a stored 0 turns them on there unless editorPlayMode is set.
  int fallback = BuildConfiguration::Current().buildMode == BuildMode::DEVELOPER ? 1 : 0;
  if (ServerServices::Store().GetInt(TutorialIsOffKey, fallback) == 1) return true;
  return editorPlayMode;
}

bool TutorialManager::TutorialComplete(int id) {
  // These two are not judged by the stored key; seasonPassWatched in TutorialIsValid decides
  // whether they may run again.
  if (id == seasonPassid || id == seasonPass2id) return false;
  // The key's presence counts, not its value. Tutorial 7 is looked up as Tutorial7Complete, and
  // SetTutorialComplete must build the same string.
  return ServerServices::Store().HasKey("Tutorial" + std::to_string(id) + "Complete");
}

void TutorialManager::SetTutorialComplete(const Tutorial& t) {
  ServerServices::Store().SetInt("Tutorial" + std::to_string(t.id) + "Complete", 1);
}

// All conditions must hold, and 0 switches one off. MetaLevel and GameLevel must match exactly,
// StarsNeeded is a minimum, and the Min and Max limits are inclusive: with MinGameLevel 5 and
// MaxGameLevel 10, levels 5 and 10 pass while 11 fails because 10 < 11.
bool TutorialManager::TutorialIsValid(Tutorial& t, const TutorialPlayerState& p) {
  if (t.MetaLevel != 0 && t.MetaLevel != p.metaLevel) return false;
  if (t.GameLevel != 0 && t.GameLevel != p.gameLevel) return false;
  if (t.StarsNeeded != 0 && t.StarsNeeded > p.stars) return false;
  if (t.MaxGameLevel != 0 && t.MaxGameLevel < p.gameLevel) return false;
  if (t.MinGameLevel != 0 && t.MinGameLevel > p.gameLevel) return false;
  if (t.MaxMetaLevel != 0 && t.MaxMetaLevel < p.metaLevel) return false;
  // A screen condition fails when the state brings no screenShown function.
  if (t.currentScreen != 0 && !(p.screenShown && p.screenShown(t.currentScreen))) return false;
  if (t.id == firstBuildingId && p.firstBuildingLevel > 0) return false;
  // Relies on the season pass ids forming one unbroken range from seasonPassid to newYearPass2id.
  // An end time equal to now already counts as over.
  if (t.id >= seasonPassid && t.id <= newYearPass2id) {
    if (!p.seasonPass || p.seasonPassWatched || p.seasonPassEndTime <= p.now) return false;
    // The meta tutorial starts at the pass's meta button, which the pass's screens bring: while
    // they are not loaded it would point at nothing.
    if (t.id == seasonPassid && p.objectShown && !t.steps.empty() &&
        std::none_of(t.steps.front().highlightedObjects.begin(), t.steps.front().highlightedObjects.end(),
                     p.objectShown))
      return false;
    // Writes the other text keys into the table entry itself, which is why the tutorial is not
    // const here. The size test guards index 2.
    if (t.id == seasonPassid && p.seasonPassId == "NewYearPass" && t.steps.size() > 2) {
      t.steps[1].text = "SeasonPassTutorialText1_Xmas";
      t.steps[2].text = "SeasonPassTutorialText2_Xmas";
    }
  }
  if (t.id == tutorial8Id && p.hammers <= 0) return false;
  if (t.id == tutorial9Id && p.hands <= 0) return false;
  if (t.id == tutorial10Id && p.verticalLines <= 0) return false;
  if (t.id == tutorial11Id && p.horizontalLines <= 0) return false;
  return true;
}

// A playerState function, when set, replaces the profile completely; otherwise no tutorial is
// valid until a profile is loaded.
bool TutorialManager::TutorialIsValid(Tutorial& t) {
  if (playerState) return TutorialIsValid(t, playerState());
  UserDataManager* users = UserDataManager::Instance();
  if (!users || !users->HasProfile()) return false;
  return TutorialIsValid(t, TutorialPlayerState::FromProfile(UserDataManager::UserData()));
}

void TutorialManager::ShowTutorial(TutorialType type) {
  if (TutorsIsOff()) return;
  // File order is the priority. Starting a tutorial sets activeIndex_, so the check at the top of
  // the next round ends the loop.
  for (Tutorial& t : tutorials) {
    if (TutorialIsActive()) return;
    if (t.type == type && !TutorialComplete(t.id) && TutorialIsValid(t)) StartTutorial(t);
  }
}

// Starts by id alone: stored completion and the conditions of TutorialIsValid are not consulted,
// and checkTutorOff decides whether the off switch is.
void TutorialManager::ShowTutorial(int id, bool checkTutorOff) {
  if ((checkTutorOff && TutorsIsOff()) || TutorialIsActive()) return;
  for (Tutorial& t : tutorials)
    if (t.id == id) {
      StartTutorial(t);
      return;
    }
}

void TutorialManager::StartTutorial(Tutorial& t) {
  // The index below is computed from the address of t, so t must be an element of the table; a
  // copy of an entry is turned away here.
  if (tutorials.empty() || &t < tutorials.data() || &t >= tutorials.data() + tutorials.size())
    return;  // not of the table
  engine::Log("Tutorial " + std::to_string(t.id) + " starts at its step " + std::to_string(t.stepIndex + 1));
  AnalyticsUtil::TutorialStart(UserId(), UserDataManager::Platform(), std::to_string(t.id));
  activeIndex_ = static_cast<int>(&t - tutorials.data());
  NextTutorialStep();
}

// Takes back what the step put on scene objects. Destroying the components restores the canvases
// through their OnDestroy; the pictures on the tutorial canvas are left to HideALl.
void TutorialManager::ClearStepParts() {
  for (auto& h : highlightedUI_)
    if (TutorialHighlightedUI* ui = h.Get()) engine::Destroy(ui);
  highlightedUI_.clear();
  if (TutorialContinueUI* c = continueUI_.Get()) engine::Destroy(c);
  continueUI_ = nullptr;
  if (engine::GameObject* a = additional_.Get()) a->SetActive(false);
  additional_ = nullptr;
}

void TutorialManager::NextTutorialStep() {
  tutorialIsShow = false;
  Tutorial* t = ActiveTutorial();
  if (!t) return;
  // No step is current before the first one, so there is nothing to clear then. The old pictures
  // are taken down here only if the next step has a delay, as they would otherwise stay up during
  // the wait.
  if (t->Step()) {
    ClearStepParts();
    if (const TutorialStep* next = t->NextStep(); next && next->showDelay > 0) HideALl();
  }
  t->stepIndex += 1;
  if (TutorialStep* step = t->Step()) {
    if (TutorialCanvas* c = canvas.Get()) c->HideTapToContinue();
    // Taps stop counting at once, so the press that ended one step cannot end the next one too.
    interactable = false;
    EnableInteractable();
    // Keeps at most one start pending when steps change faster than their delays.
    CancelInvoke("StartTutorialStep");
    Invoke("StartTutorialStep", step->showDelay);
    return;
  }
  engine::Log("Tutorial " + std::to_string(t->id) + " complete");
  AnalyticsUtil::TutorialComplete(UserId(), UserDataManager::Platform(), std::to_string(t->id));
  // Everything that needs t comes before activeIndex_ is reset. With no step left, the tutorial is
  // recorded as complete and the canvas cleared.
  SetTutorialComplete(*t);
  activeIndex_ = -1;
  HideALl();
}

void TutorialManager::EnableInteractable() {
  TutorialStep* step = CurrentStep();
  if (!step) return;
  CancelInvoke("_EnableInteractable");
  bool metaPlace = step->pointerObject == "AttackBuilding" || step->pointerObject == "StealingCross";
  // The time runs from the step change, not from the step's appearance: with showDelay 2, taps
  // count after 3, which is 1 after the step is shown. The two meta places use a fixed delay
  // instead.
  Invoke("_EnableInteractable", metaPlace ? kMetaPointerInteractableDelay : step->showDelay + 1);
}

void TutorialManager::_EnableInteractable() {
  // The hint goes up together with the flag, so it is not shown while taps are still ignored.
  interactable = true;
  TutorialStep* step = CurrentStep();
  if (step && step->showTapToContinue)
    if (TutorialCanvas* c = canvas.Get()) c->ShowTapToContinue();
}

void TutorialManager::StartTutorialStep() {
  Tutorial* t = ActiveTutorial();
  TutorialStep* step = t ? t->Step() : nullptr;
  if (!step) return;
  tutorialIsShow = true;
  AnalyticsUtil::TutorialStepStart(UserId(), UserDataManager::Platform(), std::to_string(t->id), t->stepIndex);
  if (step->showOverlay)
    if (TutorialCanvas* c = canvas.Get()) c->ShowOverlay();
  // Must come before the pointer and the cells, since both read swipeCells, which this call may
  // empty.
  DropCellsOffBoard(*step);
  SetTutorialText(*step);
  SetHighlightedObjects(*step);
  SetContinueObject(*step);
  SetAdditional(*step);
  SetPointer(*step);
  SetCells(*step);
}

void TutorialManager::SetTutorialText(TutorialStep& step) {
  TutorialCanvas* c = canvas.Get();
  if (!c) return;
  if (step.text.empty()) c->HideText();
  else c->ShowText(step.text, {step.textX, step.textY}, step.pivotOnCenter);
}

void TutorialManager::SetHighlightedObjects(TutorialStep& step) {
  for (const std::string& name : step.highlightedObjects) {
    // The continue object gets TutorialContinueUI, itself a highlight. A second highlight on the
    // same canvas could save the already lifted order, 21, as the one to restore.
    if (name == step.uiContinue) continue;
    engine::GameObject* g = engine::GameObject::Find(name);
    if (!g) {
      engine::Log(name + " is NULL!");
      continue;
    }
    highlightedUI_.emplace_back(g->AddComponent<TutorialHighlightedUI>());
  }
}

// Clearing uiContinue is what lets PointerPressed accept a tap for this step, provided it has no
// swipe cells. The change is made in the loaded table, so it lasts when the step is played again.
void TutorialManager::SetContinueObject(TutorialStep& step) {
  if (step.uiContinue.empty()) return;
  engine::GameObject* g = engine::GameObject::Find(step.uiContinue);
  if (!g) {
    // Nothing to press: the step ends at the next tap instead.
    step.uiContinue.clear();
    return;
  }
  TutorialContinueUI* c = g->AddComponent<TutorialContinueUI>();
  c->Arm(step.uiContinueInteractableDelay);
  if (!c->button && !c->mouseDownHandler) {
    // Nothing on it can be pressed: as with a missing object, a tap continues.
    engine::Destroy(c);
    step.uiContinue.clear();
    return;
  }
  // Kept only once something pressable was found, so ClearStepParts can destroy it when the step
  // ends.
  continueUI_ = c;
}

void TutorialManager::SetAdditional(TutorialStep& step) {
  if (step.additional.empty()) return;
  TutorialCanvas* c = canvas.Get();
  engine::Transform* child = c ? c->transform()->Find(step.additional) : nullptr;
  if (!child) {
    engine::Log("Additional: " + step.additional + " is NULL!");
    return;
  }
  child->gameObject()->SetActive(true);
  // Remembered so that ClearStepParts can switch the object off again.
  additional_ = child->gameObject();
}

// Compares x first, so a slanted pair counts as horizontal: from (100, 50) to (40, 80) gives
// SwipeLeft. With equal x, going to a smaller y is SwipeUp. Equal points give Click.
TutorialPointerMode TutorialManager::SwipeMode(engine::Vector2 a, engine::Vector2 b) {
  if (a.x > b.x) return TutorialPointerMode::SwipeLeft;
  if (a.x < b.x) return TutorialPointerMode::SwipeRight;
  if (a.y > b.y) return TutorialPointerMode::SwipeUp;
  if (a.y < b.y) return TutorialPointerMode::SwipeDown;
  return TutorialPointerMode::Click;
}

// Works out the hand for a step on board cells; false means no hand is to be shown. One cell, one
// usable point or a double click puts the hand on the first point.
bool TutorialManager::CellsPointer(const TutorialStep& step, const std::vector<engine::Vector2>& points,
                                   engine::Vector2& at, TutorialPointerMode& mode) {
  if (step.swipeCells.empty() || step.invisibleHand || points.empty()) return false;
  if (step.swipeCells.size() == 1 || step.pointerMode == TutorialPointerMode::DoubleClick || points.size() < 2) {
    at = points[0];
    mode = step.pointerMode == TutorialPointerMode::DoubleClick ? TutorialPointerMode::DoubleClick
                                                                : TutorialPointerMode::Click;
    return true;
  }
  mode = SwipeMode(points[0], points[1]);
  // The hand is placed midway between the two cells: points (100, 200) and (160, 200) give
  // SwipeRight at (130, 200).
  at = (points[0] + points[1]) * 0.5f;
  return true;
}

void TutorialManager::SetPointer(TutorialStep& step) {
  TutorialCanvas* c = canvas.Get();
  if (!c) return;
  engine::Vector2 at{};
  TutorialPointerMode mode = step.pointerMode;
  // With no named object the hand follows the swipe cells, and its mode comes from CellsPointer.
  // Cells without a view yield no point.
  if (step.pointerObject.empty()) {
    std::vector<engine::Vector2> points;
    GameField* field = ActiveField();
    for (const auto& [x, y] : step.swipeCells) {
      // CellsPointer looks at two points at most, so further cells are not converted.
      if (points.size() == 2) break;
      const CellData* cell = BoardCell(field, x, y);
      engine::Vector2 p;
      if (cell && CellPoint(*cell, p)) points.push_back(p);
    }
    if (!CellsPointer(step, points, at, mode)) {
      c->HideHand();
      c->HideArrow();
      return;
    }
    c->ShowHand(at, step.pointerRotation, mode, 0, step.pointerMirror);
    return;
  }
  // The meta scene's places (the attacked building's sight, a stealing point) belong to its
  // visit flow; without it no pointer is shown.
  engine::GameObject* target = engine::GameObject::Find(step.pointerObject);
  if (!target || !ScreenPointOf(*target, at)) {
    engine::Log("Hand game object: " + step.pointerObject + " is NULL!");
    c->HideHand();
    c->HideArrow();
    return;
  }
  if (step.pointerAsArrow) c->ShowArrow(at, step.pointerRotation, step.pointerShowDelay);
  else c->ShowHand(at, step.pointerRotation, step.pointerMode, step.pointerShowDelay, step.pointerMirror);
}

// Cells off the board are left out, so the result can be shorter than step.masks and its positions
// need not match those in that list.
std::vector<CellData*> TutorialManager::MaskCells(const TutorialStep& step) const {
  std::vector<CellData*> cells;
  GameField* field = ActiveField();
  if (!field || !field->fieldData) return cells;
  for (const CellMaskData& m : step.masks)
    if (CellData* cell = BoardCell(field, m.cellX, m.cellY)) cells.push_back(cell);
  return cells;
}

void TutorialManager::DropCellsOffBoard(TutorialStep& step) {
  if (step.swipeCells.empty()) return;
  // A step whose cells are not all on the board could never be played: it ends at a tap.
  GameField* field = ActiveField();
  for (const auto& [x, y] : step.swipeCells) {
    const CellData* cell = BoardCell(field, x, y);
    if (!cell || !cell->exist) {
      engine::Log("Tutorial " + std::to_string(ActiveTutorial() ? ActiveTutorial()->id : 0) + ": the cell (" +
                  std::to_string(x) + ", " + std::to_string(y) + ") is not on the board; a tap continues");
      // The return must follow directly, because clearing the vector ends the validity of the
      // loop's iterators and of x and y. With no cells left, SetCells does nothing, and a tap
      // counts if there is no continue object.
      step.swipeCells.clear();
      return;
    }
  }
}

void TutorialManager::SetCells(TutorialStep& step) {
  // The masks belong to the swipe cells: a step without swipe cells draws no cut-outs, even if it
  // lists masks.
  if (step.swipeCells.empty()) return;
  if (TutorialCanvas* c = canvas.Get()) c->HighlightCells(step, MaskCells(step));
}

CellData* TutorialManager::BoardCell(GameField* field, int x, int y) {
  FieldData* data = field ? field->fieldData.get() : nullptr;
  // Valid coordinates run from 0 to one below the size: on a board 9 wide, x = 8 is accepted and x
  // = 9 gives null. A missing field or missing data gives null too.
  if (!data || x < 0 || y < 0 || x >= data->fieldWidth || y >= data->FieldHeight()) return nullptr;
  return data->GetCellByCoords(x, y);
}

GameField* TutorialManager::ActiveField() const {
  // An activeField function, when set, takes the place of the search through the scene.
  if (activeField) return activeField();
  GameController* game = engine::SceneManager::FindObjectOfType<GameController>();
  return game ? game->ActiveGameField() : nullptr;
}

// Stops without recording completion, so the tutorial can be shown again. stepIndex is kept:
// cancelled at index 1, a new start goes on at index 2 unless ResetTutorialData ran in between.
void TutorialManager::CancelTutorial() {
  if (!ActiveTutorial()) return;
  CancelInvoke("StartTutorialStep");
  // Must run before activeIndex_ is reset, since the current step is found through it.
  if (ActiveTutorial()->Step()) ClearStepParts();
  activeIndex_ = -1;
  tutorialIsShow = false;
  HideALl();
}

// Clears only what is drawn on the tutorial canvas; highlights and the continue component stay
// until ClearStepParts.
void TutorialManager::HideALl() {
  TutorialCanvas* c = canvas.Get();
  if (!c) return;
  c->HideOverlay();
  c->RemoveCellsHighlight();
  c->HideText();
  c->HideHand();
  c->HideArrow();
  c->HideTapToContinue();
}

// Rewinds the steps in memory only; stored completion keys remain, so finished tutorials stay
// finished.
void TutorialManager::ResetTutorialData() {
  for (Tutorial& t : tutorials) t.stepIndex = -1;
}

bool TutorialManager::HasHighlightMarker(const engine::GameObject& object) {
  return object.GetComponent<TutorialHighlightedUI>() != nullptr;
}

bool TutorialManager::HasContinueMarker(const engine::GameObject& object) {
  return object.GetComponent<TutorialContinueUI>() != nullptr;
}

std::vector<std::pair<int, int>> TutorialManager::StepCells() const {
  // The const is cast away only to reach CurrentStep; the step is read and its cells are returned
  // as a copy.
  auto* self = const_cast<TutorialManager*>(this);
  const TutorialStep* step = self->CurrentStep();
  return step ? step->swipeCells : std::vector<std::pair<int, int>>{};
}

void TutorialManager::Update() {
  if (!TutorialIsActive() || !interactable) return;
  // Mouse and touch are joined into one test, so a touch that is also reported as a mouse press
  // ends one step, not two.
  bool pressed = engine::Input::GetMouseButtonDown(0) ||
                 (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began);
  if (pressed) PointerPressed();
}

void TutorialManager::PointerPressed() {
  // Tested again so that a call not made through Update follows the same rules.
  if (!TutorialIsActive() || !interactable) return;
  const TutorialStep* step = CurrentStep();
  // A tap ends only steps with neither a continue object nor swipe cells; the others wait for
  // NextTutorialStep to be called another way.
  if (step && step->uiContinue.empty() && step->swipeCells.empty()) NextTutorialStep();
}
