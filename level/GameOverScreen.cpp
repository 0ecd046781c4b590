/*
 * Handles the screens after a lost level and the ways out of it. GameOverScreen offers a continue
 * for gold or a rewarded video; both paths meet in ContinueSuccess, which reopens the running
 * level and raises its buyExtra counter, the step that sets the next price. Declining goes through
 * CloseScreen, by way of ExitConfirmationScreen when a win stack would be lost, to EndLostLevel.
 * RestartScreen stops the level itself and leads to the play or lives screen. The buttons just
 * find their screen among their parents and call it.
 */
#include "level/GameOverScreen.h"

#include <string>

#include "client/NetworkHelper.h"
#include "client/ServerServices.h"
#include "client/UserDataManager.h"
#include "engine/anim/Ease.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "level/GameController.h"
#include "level/GameScene.h"
#include "level/GoalsList.h"
#include "level/GoalsPanel.h"
#include "match/live/GameField.h"
#include "platform/ads/AdService.h"
#include "platform/analytics/AnalyticsUtil.h"
#include "protocol/APIPaths.h"
#include "protocol/FormData.h"
#include "rules/PriceUtils.h"
#include "rules/UserDataUtil.h"
#include "shell/SceneCurtain.h"
#include "shell/Screens.h"
#include "shell/SoundSheduler.h"
#include "shell/TweenUtil.h"

ENGINE_COMPONENT(GameOverScreenAdds, "GameOverScreenAdds");
ENGINE_COMPONENT(GameOverBonusPlusEnabler, "GameOverBonusPlusEnabler");
ENGINE_COMPONENT(GameOverScreen, "GameOverScreen");
ENGINE_COMPONENT(PlayGameOverScreenButton, "PlayGameOverScreenButton");
ENGINE_COMPONENT(PlayGameOverScreenButtonAd, "PlayGameOverScreenButtonAd");
ENGINE_COMPONENT(GameOverScreenExitButton, "GameOverScreenExitButton");
ENGINE_COMPONENT(GameOverScreenCloseButton, "GameOverScreenCloseButton");
ENGINE_COMPONENT(RestartScreen, "RestartScreen");
ENGINE_COMPONENT(RestartButton, "RestartButton");
ENGINE_COMPONENT(ExitConfirmationScreen, "ExitConfirmationScreen");

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* g = object.Get()) g->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}

void PlaySound(const char* name) {
  if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound(name, 1);
}

// Replaces the first occurrence alone; a text without the placeholder comes back unchanged.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
  if (size_t at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}

GameController* RunningGame() { return engine::SceneManager::FindObjectOfType<GameController>(); }

// Gives the running level's continue count by reference. Without a level it falls back to a shared
// static zero, which must stay unwritten; the callers here just read it.
int& ContinueCounter() {
  static int none = 0;
  GameController* game = RunningGame();
  return game ? game->Counters().buyExtra : none;
}

void ShowScreen(ScreenType type, bool writeInHistory, const std::any& data = {}) {
  if (Screens* screens = Screens::Instance()) screens->ShowScreen(type, data, writeInHistory);
}

// Lets callers pick another route when the current scene does not offer a screen.
bool HasScreen(ScreenType type) {
  Screens* screens = Screens::Instance();
  return screens && screens->GetScreen(type);
}

// Prefers the game scene's own exit, then the loading curtain, and loads the scene directly when
// neither exists.
void LoadMetaScene() {
  if (GameScene* scene = engine::SceneManager::FindObjectOfType<GameScene>()) {
    scene->LoadMeta();
    return;
  }
  if (SceneLoaderCanvas* curtain = SceneLoaderCanvas::Instance()) curtain->LoadScene(SceneLoaderCanvas::kMetaScene);
  else engine::SceneManager::LoadScene(SceneLoaderCanvas::kMetaScene);
}

// The field goes and the level counts as over; the game music stops.
void StopLevel() {
  GameController* game = RunningGame();
  if (GameScene* scene = engine::SceneManager::FindObjectOfType<GameScene>()) scene->StopGameMusic();
  if (!game) return;
  // The flag is set directly instead of through LevelLose, so no further window opens on top of
  // the current screen.
  game->gameOver = true;
  game->FieldDisappear();
}

}  // namespace

// ---- facts ----

bool LevelEndFacts::NoLivesLeft() {
  UserDataManager* users = UserDataManager::Instance();
  // Without a profile the answer is false, so unknown lives do not count as none.
  return users && users->HasProfile() && users->LivesAmount() < 1;
}

bool LevelEndFacts::EndlessLives() {
  UserDataManager* users = UserDataManager::Instance();
  if (!users || !users->HasProfile()) return false;
  const UserData& p = UserDataManager::UserData();
  // A nonzero end time is what marks endless lives here; a missing Live record means there are
  // none.
  return p.Live && p.Live->EndlessLiveEndTime != 0;
}

int LevelEndFacts::LastWinStack() {
  UserDataManager* users = UserDataManager::Instance();
  if (!users || !users->HasProfile()) return 0;
  const UserData& p = UserDataManager::UserData();
  return p.Boosters ? p.Boosters->LastWinStack : 0;
}

int LevelEndFacts::GameLevel() {
  UserDataManager* users = UserDataManager::Instance();
  return users && users->HasProfile() ? UserDataManager::UserData().GameLevel : 0;
}

// Clears the current screen before the scene changes.
void LeaveLevelToMeta() {
  ShowScreen(ScreenType::None, true);
  LoadMetaScene();
}

// With lives left the level is stopped first, and then the play screen opens if this scene has
// one; otherwise the meta scene loads. With no lives left the meta scene loads without StopLevel.
void EndLostLevel() {
  if (LevelEndFacts::NoLivesLeft() || !HasScreen(ScreenType::PlayMeta)) {
    // The game scene has no play screen of its own: the meta scene's offers the level again.
    if (!LevelEndFacts::NoLivesLeft()) StopLevel();
    LeaveLevelToMeta();
    return;
  }
  StopLevel();
  ShowScreen(ScreenType::PlayMeta, true);
}

// ---- the continue row ----

void GameOverScreenAdds::Init(const std::vector<GameItem>& items, int movesCount) {
  auto holds = [&](GameItem kind) {
    for (GameItem i : items)
      if (i == kind) return true;
    return false;
  };
  SetActive(moves, movesCount > 0);
  SetText(movesText, "+" + std::to_string(movesCount));
  SetActive(plusIcon, !items.empty());
  // One rocket icon stands for both line directions, so it stays right even if ContinueSuccess
  // draws the other direction.
  SetActive(rocketIcon, holds(GameItem::LineHorizontal) || holds(GameItem::LineVertical));
  SetActive(bombIcon, holds(GameItem::Bomb));
  SetActive(airplaneIcon, holds(GameItem::Airplane));
  SetActive(colorBombIcon, holds(GameItem::ColorBomb));
}

// The plus icon follows this component's own enabled state, so it shows just while the element
// beside it does.
void GameOverBonusPlusEnabler::OnEnable() { SetActive(plusIcon, true); }
void GameOverBonusPlusEnabler::OnDisable() { SetActive(plusIcon, false); }

// ---- game over ----

void GameOverScreen::Awake() {
  ScreenBase::Awake();
  // The override lets another ad manager stand in; otherwise the shared one is used.
  adManager_ = adManagerOverride ? adManagerOverride : &AdService::AdManager();
  engine::Ref<GameOverScreen> self(this);
  // The ids are kept so OnDestroy can remove exactly these two handlers. The Ref turns a call
  // arriving after the screen's end into nothing.
  watchedId_ = adManager_->rewardedVideoWatched.Add([self](VideoAdPlacement p) {
    if (GameOverScreen* me = self.Get()) me->RewardedVideoWatched(p);
  });
  errorId_ = adManager_->rewardedVideoWatchError.Add([self](VideoAdPlacement p) {
    if (GameOverScreen* me = self.Get()) me->RewardedVideoWatchError(p);
  });
}

void GameOverScreen::OnDestroy() {
  // Null when Awake has not run, in which case there is nothing to remove.
  if (!adManager_) return;
  adManager_->rewardedVideoWatched.Remove(watchedId_);
  adManager_->rewardedVideoWatchError.Remove(errorId_);
}

void GameOverScreen::Show() {
  ScreenBase::Show();
  // Drops a dog-hiding call left over from an earlier Hide, which would otherwise blank the
  // picture on a screen reopened within the delay.
  engine::Engine::Get().Invokes().CancelAll(this);
  SetActive(sadDog, true);
  SetActive(goalsContent, true);

  // Read once, so that price, moves and pieces shown all belong to the same continue step.
  const int c = ContinueCounter();
  SetText(playButtonText, ServerServices::Localize("BuyMovesButtonText"));
  SetText(playButtonPriceText, std::to_string(PriceUtils::GetContinuePrice(c)) + "<sprite=0>");
  const int m = PriceUtils::GetContinueMoves(c);
  if (GameOverScreenAdds* adds = gameOverScreenAdds.Get()) adds->Init(PriceUtils::GetStartBoosters(c), m);
  SetText(movesText, "+" + std::to_string(m));
  SetText(addMovesText, Replace(ServerServices::Localize("AddMovesToContinue"), "{0}", std::to_string(m)));

  if (GoalsPanel* panel = currentGoalsList.Get(); const GoalsList* goals = LevelGoals(panel)) {
    // The panel is bound to a private copy on this object, not to the level's own list. The copy
    // is kept and refilled on later shows.
    GoalsList* copy = goalsCopy_.Get();
    if (!copy) goalsCopy_ = copy = gameObject()->AddComponent<GoalsList>();
    copy->CopyGoals(*goals);
    panel->hiddenOnStart = false;
    panel->Bind(*copy);
  }

  // The buy button moves aside when the ad button is offered and returns to x 0 when it is not.
  const bool video = CanWatchAd() && adManager_ && adManager_->IsRewardedAdReady(VideoAdPlacement::GetContinue);
  SetActive(showAdButton, video);
  SetBuyButtonX(video ? kAdButtonShift : 0);
}

const GoalsList* GameOverScreen::LevelGoals(const GoalsPanel* own) const {
  if (!own) return nullptr;
  // The running level is the first source, and its Goals() adds a list if none was set.
  if (GameController* game = RunningGame()) return &game->Goals();
  // No level flow (a screen shown over a bare board): the goals the game screen's panel shows.
  for (GoalsPanel* panel : engine::SceneManager::FindObjectsOfType<GoalsPanel>())
    if (GoalsList* goals = panel->Goals(); panel != own && goals && goals != goalsCopy_.Get()) return goals;
  return nullptr;
}

void GameOverScreen::Hide() {
  ScreenBase::Hide();
  // Cancelling first leaves at most one dog-hiding call pending, however often the screen is
  // hidden.
  engine::Engine::Get().Invokes().CancelAll(this);
  engine::Ref<GameOverScreen> self(this);
  engine::Engine::Get().Invokes().ScheduleCallback(this, kHideDogDelay, [self] {
    if (GameOverScreen* me = self.Get()) me->HideDog();
  });
}

void GameOverScreen::HideDog() { SetActive(sadDog, false); }

void GameOverScreen::ScreenHiddenForTransition() { SetActive(goalsContent, false); }

bool GameOverScreen::CanWatchAd() const {
  UserDataManager* users = UserDataManager::Instance();
  if (!users || !users->HasProfile()) return false;
  const UserData& p = UserDataManager::UserData();
  const float paid = p.UserStat ? p.UserStat->PayAmount : 0;
  // The video is offered for the first continue alone: after one continue buyExtra is 1 and this
  // turns false. Players who have paid, or who are at or below kAdMinLevel, do not get it.
  return ContinueCounter() == 0 && p.GameLevel > kAdMinLevel && paid == 0;
}

void GameOverScreen::SetBuyButtonX(float x) {
  engine::RectTransform* rect = buyButtonRect.Get();
  if (!rect) return;
  engine::Vector2 at = rect->anchoredPosition();
  rect->SetAnchoredPosition({x, at.y});
}

void GameOverScreen::BuyContinue() {
  // One flag covers purchase and video, so a second tap, or a tap on the other button, cannot
  // start another continue while one is pending.
  if (continueBuyInProcess) return;
  UserDataManager* users = UserDataManager::Instance();
  // A missing profile or wallet counts as 0 gold, which leads to the bank whenever the price is
  // above that.
  const int gold = users && users->HasProfile() && UserDataManager::UserData().Wallet
                       ? UserDataManager::UserData().Wallet->MoneyAmount
                       : 0;
  const int counter = ContinueCounter();
  // This check happens before the flag is raised, so after a visit to the bank the button still
  // works.
  if (gold < PriceUtils::GetContinuePrice(counter)) {
    ShowScreen(ScreenType::Bank, true);
    return;
  }
  continueBuyInProcess = true;
  NetworkHelper* net = NetworkHelper::Instance();
  if (!net) net = NetworkHelper::Create();
  engine::Ref<GameOverScreen> self(this);
  // The counter goes along with the request, so the server learns which continue step is being
  // bought. The Ref covers a screen destroyed before the answer.
  net->Post<APIBuyBoostersMessage>(std::string(APIPaths::BUY_CONTINUE_MOVES),
                                   FormData{{"continue_counter", int64_t{counter}}},
                                   [self](const APIBuyBoostersMessage& answer) {
                                     if (GameOverScreen* me = self.Get()) me->BuyContinueResponse(answer);
                                   });
}

void GameOverScreen::BuyContinueResponse(const APIBuyBoostersMessage& message) {
  // Lowered before the result is examined, so a refused purchase can be tried again.
  continueBuyInProcess = false;
  if (message.Code != APIMessageCodes::OK) {
    ServerServices::InfoWindow().Show(ServerServices::Localize("Error"), message.ToString(), "", {});
    return;
  }
  UserDataManager* users = UserDataManager::Instance();
  if (users && users->HasProfile()) {
    // The wallet from the answer replaces the local one; without one in the answer the old balance
    // stays.
    if (message.UserWallet) UserDataManager::UserData().Wallet = message.UserWallet;
    // Runs before ContinueSuccess raises the counter, so the first continue is reported as
    // "Continue0".
    AnalyticsUtil::BuyForGold(users->UserId(), UserDataManager::Platform(),
                              "Continue" + std::to_string(ContinueCounter()));
  }
  ContinueSuccess();
}

void GameOverScreen::ContinueSuccess() {
  GameController* game = RunningGame();
  if (!game) {
    engine::Log("Game over: no running level to continue");
    return;
  }
  int& counter = game->Counters().buyExtra;
  // A fixed copy of the step: pieces and moves below both use it, and the counter itself rises
  // near the end.
  const int c = counter;
  // A new draw: the line's direction may differ from the one the screen showed.
  const std::vector<GameItem> pieces = PriceUtils::GetStartBoosters(c);
  GameField* field = game->ActiveGameField();
  if (field && !pieces.empty()) {
    for (GameItem piece : pieces) field->startBonuses.push_back(piece);
    // Raised before gameOver clears, so InputOpen stays false while the pieces wait to be placed.
    field->startBonusesInProcess = true;
    game->CreateStartBonuses();
    // Nothing in the scene may place them; the level must not stay closed behind them.
    engine::Ref<GameOverScreen> self(this);
    // Scheduled on the field, not on this screen, because Hide and Show cancel whatever is
    // scheduled on the screen. The wait is 1 + 2 = 3 s.
    engine::Engine::Get().Invokes().ScheduleCallback(field, GameController::kStartBonusesDelay + 2, [self] {
      if (GameOverScreen* me = self.Get()) me->DropUnplacedPieces();
    });
  }
  // Reopens the level that LevelLose closed; from here the gameOver guards let it be won or lost
  // again.
  game->gameOver = false;
  if (GameScene* scene = engine::SceneManager::FindObjectOfType<GameScene>()) scene->ResumeAfterContinue();

  GoalsList& goals = game->Goals();
  goals.IncreaseMovesCount(PriceUtils::GetContinueMoves(c));
  goals.CheckMovesCountAnimation();
  if (field) field->CheckWithDelay();

  ShowScreen(ScreenType::MainGame, true);
  // The next offer uses the following step: 0 becomes 1. At the largest value it stays put instead
  // of overflowing.
  counter = c == INT32_MAX ? c : c + 1;
  if (UserDataManager* users = UserDataManager::Instance()) users->SendDataUpdatedEvent();
  PlaySound("m3_rebuy_moves_snd");
}

void GameOverScreen::DropUnplacedPieces() {
  GameController* game = RunningGame();
  GameField* field = game ? game->ActiveGameField() : nullptr;
  // An empty list or a lowered flag means the pieces were already taken, so there is nothing to
  // undo.
  if (!field || !field->startBonusesInProcess || field->startBonuses.empty()) return;
  engine::Log("Continue: nothing placed the continue's pieces; the level goes on without them");
  field->startBonuses.clear();
  // InputOpen stays false while this flag is set, so clearing the list alone would leave the board
  // closed.
  field->startBonusesInProcess = false;
  field->CheckWithDelay();
}

void GameOverScreen::ShowAdForContinue() {
  if (continueBuyInProcess || !adManager_) return;
  // Raised before the ad call, so a result delivered during that call can still lower it.
  continueBuyInProcess = true;
  adManager_->ShowRewardedVideo(VideoAdPlacement::GetContinue);
}

void GameOverScreen::RewardedVideoWatched(VideoAdPlacement placement) {
  // A reward reported under the General placement counts as a continue too; other placements are
  // ignored.
  if (placement != VideoAdPlacement::GetContinue && placement != VideoAdPlacement::General) return;
  continueBuyInProcess = false;
  // The offer is taken away and the buy button goes back to its normal place before the level
  // resumes.
  SetActive(showAdButton, false);
  SetBuyButtonX(0);
  ContinueSuccess();
}

void GameOverScreen::RewardedVideoWatchError(VideoAdPlacement placement) {
  // Lowering the flag makes both continue buttons usable again; the screen itself stays as it was.
  if (placement == VideoAdPlacement::GetContinue || placement == VideoAdPlacement::General)
    continueBuyInProcess = false;
}

void GameOverScreen::CloseScreen() {
  if (LevelEndFacts::LastWinStack() > 0) {
    // The false tells the confirmation screen that the level is already lost, so it opens directly
    // on what will be lost. Without a win stack the question is skipped.
    ShowScreen(ScreenType::ExitConfirmationScreen, true, std::any(false));
    return;
  }
  EndLostLevel();
}

// ---- buttons ----

namespace {
template <class T>
T* ScreenAbove(engine::Component& c) {
  // A button placed outside its screen finds nothing here and its click does nothing.
  return c.GetComponentInParent<T>();
}
}  // namespace

void PlayGameOverScreenButton::OnClick() {
  if (GameOverScreen* s = ScreenAbove<GameOverScreen>(*this)) s->BuyContinue();
}

void PlayGameOverScreenButtonAd::OnClick() {
  if (GameOverScreen* s = ScreenAbove<GameOverScreen>(*this)) s->ShowAdForContinue();
}

void GameOverScreenCloseButton::OnClick() {
  if (GameOverScreen* s = ScreenAbove<GameOverScreen>(*this)) s->CloseScreen();
}

void GameOverScreenExitButton::Exit() { LeaveLevelToMeta(); }

// ---- restart ----

void RestartScreen::Show() {
  ScreenBase::Show();
  SetText(headerText,
          Replace(ServerServices::Localize("LevelLabel"), "{0}", std::to_string(LevelEndFacts::GameLevel())));
  StopLevel();
  // Called directly so the lives display is right on the first frame.
  Update();
}

void RestartScreen::Update() {
  // Looked up each frame, so the display switches if endless lives begin or end while the screen
  // is open.
  const bool endless = LevelEndFacts::EndlessLives();
  SetActive(livesCountText, !endless);
  SetActive(endlessLivesIcon, endless);
}

void RestartButton::OnClick() {
  // Without lives the player is sent to get one, otherwise to the play screen. If the scene lacks
  // the chosen screen, the meta scene is loaded instead.
  const ScreenType next = LevelEndFacts::NoLivesLeft() ? ScreenType::BuyLive : ScreenType::PlayMeta;
  if (HasScreen(next)) ShowScreen(next, true);
  else LeaveLevelToMeta();
}

// ---- exit confirmation ----

void ExitConfirmationScreen::Bind(engine::Button* button, void (ExitConfirmationScreen::*action)()) {
  if (!button) return;
  engine::Ref<ExitConfirmationScreen> self(this);
  // The member pointer lets one listener form serve the different actions, and the Ref makes a
  // click after the screen's end do nothing.
  button->onClick.AddListener(this, [self, action] {
    if (ExitConfirmationScreen* me = self.Get()) (me->*action)();
  });
}

void ExitConfirmationScreen::Show(const std::any& data) {
  // The base's data form calls the virtual Show(), which comes back here: show directly.
  ScreenBase::Show();
  // The two modes bind different actions to the same buttons, so handlers from an earlier show
  // must go first or one click would run both.
  for (engine::Button* b : {continueButton.Get(), closeButton.Get(), exitButton.Get()})
    if (b) b->onClick.RemoveAllListeners();
  stackBonusesShowed = false;
  textContainerAnimation_.Kill();
  // The pointer form of any_cast gives null for empty data or another type, so anything but a true
  // bool selects the lost-level mode.
  const bool* fromLevel = std::any_cast<bool>(&data);
  exitMode = fromLevel && *fromLevel;
  if (exitMode) {
    SetActive(heart, true);
    // An earlier tween may have been stopped at a partial scale, so full size is restored here.
    if (engine::GameObject* t = textContainer.Get()) t->transform()->localScale = {1, 1, 1};
    SetActive(stackBonusesText, false);
    SetActive(winStackBonuses, false);
    SetActive(lostEventEntitiesContainer, false);
    const bool endless = LevelEndFacts::EndlessLives();
    SetActive(minusLiveText, !endless);
    SetActive(endlessLives, endless);
    Bind(continueButton.Get(), &ExitConfirmationScreen::CloseCurrentScreen);
    Bind(closeButton.Get(), &ExitConfirmationScreen::CloseCurrentScreen);
    Bind(exitButton.Get(), &ExitConfirmationScreen::ExitConfirm);
    return;
  }
  // A level already lost skips the heart content and starts on the streak content. Here continue
  // and close lead back to the game over offer.
  ScreenHiddenForTransition();
  Bind(continueButton.Get(), &ExitConfirmationScreen::GameOverCancel);
  Bind(closeButton.Get(), &ExitConfirmationScreen::GameOverCancel);
  Bind(exitButton.Get(), &ExitConfirmationScreen::GameOverConfirm);
}

void ExitConfirmationScreen::ScreenHiddenForTransition() {
  SetActive(heart, false);
  SetActive(minusLiveText, false);
  SetActive(endlessLives, false);
  SetActive(stackBonusesText, true);
  SetActive(winStackBonuses, LevelEndFacts::LastWinStack() > 0);
  SetActive(lostEventEntitiesContainer, true);
  engine::GameObject* container = textContainer.Get();
  if (!container) return;
  // Starts flat in x and y and grows to full size; z stays 1 throughout.
  container->transform()->localScale = {0, 0, 1};
  // A tween still running would keep writing the same scale, so it is stopped before the new one
  // starts.
  textContainerAnimation_.Kill();
  // The tween holds a Ref, because the container may be destroyed before the animation ends.
  engine::Ref<engine::Transform> t(container->transform());
  textContainerAnimation_ = TweenUtil::CreateTween(
      container, kTextTweenSeconds, 0,
      [t](float p) {
        if (engine::Transform* tr = t.Get()) tr->localScale = {p, p, 1};
      },
      nullptr, nullptr, engine::Ease::InOutQuad);
}

void ExitConfirmationScreen::HideForTransition() {
  // Records that the loss was shown, so the next press in ExitConfirm goes through.
  stackBonusesShowed = true;
  // The two contents swap at once: the show animation of the second content is the tween.
  ScreenHiddenForTransition();
}

void ExitConfirmationScreen::ExitConfirm() {
  UserDataManager* users = UserDataManager::Instance();
  const bool streakRules =
      users && users->HasProfile() && UserDataUtil::StackBonusesAvailable(UserDataManager::UserData(), false);
  // With a win stack of 2 and the streak rules available, the first press shows what would be lost
  // and returns; the second finds the flag set and leaves the level. With a stack of 0 the first
  // press leaves.
  if (streakRules && LevelEndFacts::LastWinStack() > 0 && !stackBonusesShowed) {
    HideForTransition();
    return;
  }
  PlaySound("m3_end_moves_snd");
  GameOverConfirm();
}

void ExitConfirmationScreen::GameOverConfirm() { EndLostLevel(); }

// Returns to the offer without adding it to the screen history.
void ExitConfirmationScreen::GameOverCancel() { ShowScreen(ScreenType::GameOver, false); }

void ExitConfirmationScreen::CloseCurrentScreen() {
  if (Screens* screens = Screens::Instance()) screens->CloseCurrentScreen();
}
