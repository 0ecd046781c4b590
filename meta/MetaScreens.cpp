/*
 * Fills the meta scene's screens, badges and progress bar from the user profile and turns button
 * clicks into screen changes, level starts and building requests. Profile data arrives through
 * UserDataUpdated or is read from UserDataManager when a screen shows; functions from MetaRules.h
 * work out the figures, and the classes here write them to texts, images and active flags. Clicks
 * pass their guards (tutorial marker, profile, lives, stars) before the Screens registry,
 * MetaController or a building spot is asked to act. Delayed unlocking goes through methods
 * registered by name in Awake and later started with Invoke, so both strings must match.
 */
#include "meta/MetaScreens.h"

#include <algorithm>
#include <cmath>

#include "client/DataLoaders.h"
#include "client/LevelsDataManager.h"
#include "client/ServerParametersLoader.h"
#include "client/ServerServices.h"
#include "client/UserDataManager.h"
#include "engine/backend/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "field/GameFieldSaveData.h"
#include "level/GameController.h"
#include "level/GoalsList.h"
#include "level/LevelLaunch.h"
#include "level/TutorialManager.h"
#include "meta/BuildRequestHandler.h"
#include "meta/BuildingSpawnPoint.h"
#include "meta/MetaController.h"
#include "shell/RewardItemsAnimationController.h"
#include "meta/MetaView.h"
#include "meta/PlayScreenStartPacks.h"
#include "rules/BuildingsUtil.h"
#include "rules/DailyBonusUtil.h"
#include "rules/LevelsUtils.h"
#include "rules/TimeUtil.h"
#include "rules/UserDataUtil.h"
#include "shell/AssetBundlesLoader.h"
#include "shell/BuildConfiguration.h"
#include "shell/InstructionScreenType.h"
#include "shell/LocalizationService.h"
#include "shell/ProfileWidgets.h"
#include "shell/SafeAreaInsets.h"
#include "shell/SceneCurtain.h"
#include "shell/Screens.h"
#include "shell/ShellServices.h"
#include "shell/StringExtend.h"

ENGINE_COMPONENT(BuildingsProgressbar, "BuildingsProgressbar");
ENGINE_COMPONENT(MetaStatsText, "MetaStatsText");
ENGINE_COMPONENT(MainMetaScreen, "MainMetaScreen");
ENGINE_COMPONENT(PlayMetaScreen, "PlayMetaScreen");
ENGINE_COMPONENT(BuildingScreenItem, "BuildingScreenItem");
ENGINE_COMPONENT(BuildingsScreen, "BuildingsScreen");
ENGINE_COMPONENT(BuildButtonNotification, "BuildButtonNotification");
ENGINE_COMPONENT(MetaLevelCompleteScreen, "MetaLevelCompleteScreen");
ENGINE_COMPONENT(LastLocationPopup, "LastLocationPopup");
ENGINE_COMPONENT(MetaSidePanelButtonsLayout, "MetaSidePanelButtonsLayout");
ENGINE_COMPONENT(DailyBonusNotification, "DailyBonusNotification");
ENGINE_COMPONENT(ShowCollectionsScreenButton, "ShowCollectionsScreenButton");
ENGINE_COMPONENT(CollectionButtonNotification, "CollectionButtonNotification");
ENGINE_COMPONENT(CollectionsScreen, "CollectionsScreen");
ENGINE_COMPONENT(ShowPlayMetaScreenButtonInfo, "ShowPlayMetaScreenButtonInfo");
ENGINE_COMPONENT(MainMetaScreenIconsShineController, "MainMetaScreenIconsShineController");
ENGINE_COMPONENT(ShowPlayMetaScreenButtonX2, "ShowPlayMetaScreenButtonX2");

namespace {

// Callers test this before UserDataManager::UserData(), since the manager may not exist yet or may
// hold no profile.
bool HasProfile() { return UserDataManager::Instance() && UserDataManager::Instance()->HasProfile(); }

// Does nothing when no Screens registry exists, so callers need no check of their own.
void ShowScreen(ScreenType t, std::any data = {}) {
  if (Screens* s = Screens::Instance()) s->ShowScreen(t, data, true);
}

// Without a meta controller nothing can block input, so the answer is true.
bool MetaInteractable() {
  MetaController* c = MetaController::Instance();
  return !c || c->MetaInteractable();
}

// The text of `key` in the current language with "{0}", "{1}"... filled in order; `english`
// when no localization service runs.
std::string MetaText(const char* key, const char* english, std::initializer_list<std::string> args = {}) {
  // `english` is used just when the service is absent; with a service running, whatever Localize
  // returns is kept, even if it holds no mark.
  std::string value = ServerServices::localization ? ServerServices::Localize(key) : std::string(english);
  int i = 0;
  for (const std::string& arg : args) {
    const std::string mark = "{" + std::to_string(i++) + "}";
    // The search resumes behind the text just inserted, so an argument that itself contains "{0}"
    // is not filled again and cannot loop forever. With "Level {0} / {1}" and the arguments 1 and
    // 2 the result is "Level 1 / 2".
    for (size_t at = value.find(mark); at != std::string::npos; at = value.find(mark, at + arg.size()))
      value.replace(at, mark.size(), arg);
  }
  return value;
}

// A star price with the plural form the current language gives for it ("1 star", "5 stars").
std::string StarsPriceText(int price) {
  const std::string count = std::to_string(price);
  LocalizationService* l = ServerServices::localization ? LocalizationService::Instance() : nullptr;
  std::string value = l ? l->Pluralize("Meta_StarsPrice", price) : std::string();
  // An empty plural form falls back to the plain key, whose English text knows two forms: a price
  // of 1 gives "1 star", 0 or 5 give "0 stars" and "5 stars".
  if (value.empty()) return MetaText("Meta_StarsPrice", price == 1 ? "{0} star" : "{0} stars", {count});
  for (size_t at = value.find("{0}"); at != std::string::npos; at = value.find("{0}", at + count.size()))
    value.replace(at, 3, count);
  return value;
}

// Sets the text and the current language's font.
void SetMetaText(engine::Text* text, const std::string& value) {
  if (!text) return;
  text->SetText(value);
  if (LocalizationService* l = LocalizationService::Instance()) l->SetFont(text);
}

// The play buttons' level start: the screens hidden, then the meta controller's level start, or
// the level start request itself where no meta scene runs (the play screen in the game scene).
void PlayLevel() {
  ShowScreen(ScreenType::None);
  if (MetaController* c = MetaController::Instance()) c->PlayMatch3Level();
  else LevelLaunch::PlayProfileLevel();
}

// A button that is not set is skipped, so a screen laid out without one of its buttons still gets
// through Awake.
void Listen(engine::Component* owner, engine::Button* button, std::function<void()> fn) {
  if (button) button->onClick.AddListener(owner, std::move(fn));
}

}  // namespace

// ---- progress bar ----

void BuildingsProgressbar::UserDataUpdated(const UserData& profile) {
  // Sets just the text and the target of the bar; Update moves the slider there. Points still
  // flying are held back: in location 1, levels adding up to 5 with 2 points in flight count as 3
  // of 8.
  UserBuildings b = profile.Buildings.value_or(UserBuildings{});
  BuildingsProgress p =
      GetBuildingsProgress(b, profile.MetaLevel, RewardItemsAnimationController::GetRewardAmount(RewardType::BuildingPoint));
  currentProgress = p.value;
  if (engine::Text* t = sliderText.Get()) t->SetText(p.text);
}

// The order matters: the target is reset, the base class may deliver a profile, and only then is
// the drawn value taken from the target. The bar thus opens at its present figure instead of
// filling up from an old one.
void BuildingsProgressbar::OnEnable() {
  currentProgress = 0;
  UserDataUpdateListener::OnEnable();
  animatedProgress = currentProgress;
  if (engine::Slider* s = slider.Get()) s->SetValueWithoutNotify(animatedProgress);
}

void BuildingsProgressbar::Update() {
  if (animatedProgress == currentProgress) return;
  // Each frame covers a share of the remaining distance, so the bar slows as it nears the target.
  // With a share of 0.1 and a target of 0.5 it goes 0, 0.05, 0.095. The clamp keeps a long frame
  // from overshooting.
  float t = std::clamp(engine::Time::DeltaTime() * fillSpeed, 0.0f, 1.0f);
  animatedProgress += (currentProgress - animatedProgress) * t;
  // Shrinking steps would take very long to meet the target exactly; snapping within 0.001 lets
  // the equality test above end the work.
  if (std::fabs(animatedProgress - currentProgress) < 0.001f) animatedProgress = currentProgress;
  if (engine::Slider* s = slider.Get()) s->SetValueWithoutNotify(animatedProgress);
}

void MetaStatsText::UserDataUpdated(const UserData& profile) {
  // A profile without a wallet shows zero stars and coins.
  int stars = profile.Wallet ? profile.Wallet->StarsAmount : 0;
  int coins = profile.Wallet ? profile.Wallet->MoneyAmount : 0;
  SetMetaText(starsText.Get(), MetaText("Meta_Stars", "Stars {0}", {StringExtend::FormatThousands(stars)}));
  SetMetaText(coinsText.Get(), MetaText("Meta_Coins", "Coins {0}", {StringExtend::FormatThousands(coins)}));
  SetMetaText(locationText.Get(), MetaText("Area", "Area {0}", {std::to_string(profile.MetaLevel)}));
}

// ---- main meta screen ----

void MainMetaScreen::Awake() {
  ScreenBase::Awake();
  // Invoke in ShowPlayScreen finds the method by this name; renaming one string alone would leave
  // the play button locked after the lives screen.
  RegisterMethod("EnableInteractable", &MainMetaScreen::EnableInteractable);
  Listen(this, playButton.Get(), [this] { ShowPlayScreen(); });
  Listen(this, buildingsButton.Get(), [] {
    if (MetaInteractable()) ShowScreen(ScreenType::BuildingsScreen);
  });
}

void MainMetaScreen::Show() {
  ScreenBase::Show();
  SafeAreaInsets::Apply(transform(), SafeAreaInsets::SafeAreaWidth());
  // Whether a build button may show depends on the current screen, so the spots are asked again
  // both here and in Hide.
  if (MetaView* v = MetaView::Instance()) v->InvokeCheckBuildButtons();
  ChestButtonUpdate();
}

void MainMetaScreen::ChestButtonUpdate() {
  // Without a profile the button is hidden, and the && keeps UserData() from being read.
  if (engine::GameObject* b = chestLevelsButton.Get())
    b->SetActive(HasProfile() && ChestLevelsButtonActive(UserDataManager::UserData()));
}

void MainMetaScreen::Hide() {
  ScreenBase::Hide();
  if (MetaView* v = MetaView::Instance()) v->InvokeCheckBuildButtons();
}

void MainMetaScreen::EnableInteractable() { playInteractable = true; }

// The checks run in a fixed order: tutorial marker, profile and lock, a level to run, the meta
// scene's own lock, lives. Just when all of them pass does the click start the level or open the
// play screen.
void MainMetaScreen::ShowPlayScreen() {
  // While a tutorial runs, the click counts only if the tutorial has put its continue marker on
  // this button.
  if (ShellServices::TutorialIsActive() && playButton.Get() &&
      !ShellServices::HasContinueMarker(*playButton.Get()->gameObject()))
    return;
  if (!HasProfile() || !playInteractable) return;
  if (!UserDataManager::LevelCanBeRun(UserDataManager::UserData())) {
    if (engine::GameObject* g = allLevelsDoneUI.Get(); g && !g->activeSelf()) g->SetActive(true);
    return;
  }
  if (!MetaInteractable()) return;
  if (UserDataManager::Instance()->LivesAmount() <= 0) {
    // The lives screen comes with its bundle; without it the main screen stays.
    if (Screens* s = Screens::Instance()) s->ShowScreenIfRegistered(ScreenType::BuyLive, true);
    // Locks the button for one second, so repeated clicks stop at the playInteractable test above
    // instead of asking for the lives screen again.
    playInteractable = false;
    Invoke("EnableInteractable", 1.0f);
    return;
  }
  // The tutorial's marked button starts the level without the play screen.
  if (playButton.Get() && ShellServices::HasContinueMarker(*playButton.Get()->gameObject())) {
    PlayLevel();
    return;
  }
  ShowScreen(ScreenType::PlayMeta);
}

void ShowPlayMetaScreenButtonInfo::UserDataUpdated(const UserData& profile) {
  engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
  // With no level to run the button is dimmed and keeps its last sprite, as there is no level
  // whose difficulty could choose one.
  if (!UserDataManager::LevelCanBeRun(profile)) {
    if (group) group->alpha = 0.5f;
    return;
  }
  if (group) group->alpha = 1;
  const bool hard = LevelsUtils::LevelIsHard(UserDataUtil::GetLevelIdToRun(profile), MovesDataLoader::MovesData());
  if (engine::Image* i = buttonImage.Get()) i->sprite = hard ? spriteHard : spriteDefault;
}

// ---- play screen ----

void PlayMetaScreen::Awake() {
  ScreenBase::Awake();
  gameObject()->SetActive(false);  // registered; shown only through the registry
  Listen(this, playButton.Get(), [this] { OnPlay(); });
  Listen(this, closeButton.Get(), [this] { ClosePopup(); });
}

// Show starts this load and the reply calls Show again, this time with bonusLevel and the goals
// filled in. The wasShown test in Show is what keeps the two from calling each other endlessly.
void PlayMetaScreen::LoadLevelGoals() {
  if (!HasProfile()) return;
  const UserData& profile = UserDataManager::UserData();
  std::string levelId = UserDataUtil::GetLevelIdToRun(profile);
  // An id containing "Chest" may load even when LevelCanBeRun says no; an empty id never loads.
  if (levelId.empty() || (levelId.find("Chest") == std::string::npos && !UserDataManager::LevelCanBeRun(profile)))
    return;
  // Numbers the request so that a late reply can be told apart. If request 2 goes out before 1 is
  // answered, the reply to 1 finds goalsRequest_ at 2 and is dropped.
  unsigned request = ++goalsRequest_;
  // The reply may come after the screen is destroyed, so the callback holds a Ref and tests it
  // rather than capturing `this`.
  engine::Ref<PlayMetaScreen> self(this);
  LevelsDataManager::GetLevelData(
      levelId,
      [self, request](GameFieldSaveData level) {
        PlayMetaScreen* screen = self.Get();
        if (!screen || request != screen->goalsRequest_) return;
        // Must be set before the Show below, which builds the level label from it.
        screen->bonusLevel = level.levelGoals.IsBonusLevel();
        std::string goals;
        for (const LevelGoal& g : level.levelGoals.goals) {
          if (!goals.empty()) goals += "   ";
          goals += std::string(EnumName(g.gameItem));
          if (g.color != ItemColor::None) goals += " " + std::string(EnumName(g.color));
          goals += " x" + std::to_string(g.count);
        }
        if (GoalsList* list = screen->goalsList.Get()) list->SetupGoals(level);
        SetMetaText(screen->goalsText.Get(), goals.empty() ? MetaText("Meta_NoGoals", "No goals")
                                                           : MetaText("Meta_Goals", "Goals: {0}", {goals}));
        screen->Show();
      },
      [](const std::string& message) { engine::Log("Play screen: " + message); });
}

void PlayMetaScreen::Show() {
  // Read before the base class runs, to tell a first opening from a refresh. The event panel's
  // slide, the unlock animation and the goals load belong to the opening alone.
  bool wasShown = isShow;
  ScreenBase::Show();
  if (!HasProfile()) return;
  const UserData& profile = UserDataManager::UserData();
  std::string levelId = UserDataUtil::GetLevelIdToRun(profile);
  label = GetPlayLabel(levelId, bonusLevel, profile.GameLevel, MetaText("LevelLabel", levelLabelText.c_str()),
                       MetaText("BonusLevelHeader", bonusHeaderText.c_str()));
  SetMetaText(levelNumberText.Get(), label.text);
  if (auto* look = GetComponent<PlayMetaLevelTypeImageChanger>())
    look->ChangeImages(LevelsUtils::LevelIsHard(levelId, MovesDataLoader::MovesData()));
  // The same screen serves both scenes; a GameController in the scene means it was opened over a
  // level.
  bool inGame = engine::SceneManager::FindObjectOfType<GameController>() != nullptr;
  bool stack = UserDataUtil::StackBonusesAvailable(profile, false);
  auto setActive = [](const engine::Ref<engine::GameObject>& r, bool v) {
    if (engine::GameObject* g = r.Get()) g->SetActive(v);
  };
  bool endless = profile.Live && profile.Live->EndlessLiveEndTime != 0;
  setActive(lifeCostRow, label.showGoals && inGame);
  setActive(minusLiveText, !endless);
  setActive(endlessLives, endless);
  // In the meta scene, a level to run shows either the win-stack bonuses or the goals text, never
  // both: `stack` decides. In the game scene both are hidden and the life cost row takes their
  // place.
  setActive(winStackBonuses, label.showGoals && !inGame && stack);
  if (engine::Text* t = goalsText.Get()) t->gameObject()->SetActive(label.showGoals && !inGame && !stack);
  // At game level 15 the stack bonus screen opens once in place of the rest of this method. The
  // key is stored before the screen is asked for, so the next Show falls through to the event
  // panel, tutorial and goals.
  if (label.showGoals && !inGame && profile.GameLevel == 15) {
    engine::KeyValueStore& store = engine::KeyValueStore::Default();
    if (!store.HasKey(kWinStackShowedKey)) {
      store.SetInt(kWinStackShowedKey, 1);
      ShowScreen(ScreenType::StackBonusScreen);
      return;
    }
  }
  if (!wasShown) ShowEventPanel();
  TutorialManager::Ensure()->ShowTutorial(TutorialType::PlayScreen);
  if (!wasShown && ShellServices::TutorialIsActive()) StartBonusesUnlockAnimationController::AnimateAll(*gameObject());
  if (!wasShown && label.showGoals) LoadLevelGoals();
}

// Works in the meta scene only; over a running level the click is ignored, as it is in BgClick.
void PlayMetaScreen::ShowCollectionsScreen() {
  if (!engine::SceneManager::FindObjectOfType<GameController>()) ShowScreen(ScreenType::Collections);
}

void PlayMetaScreen::BgClick() {
  if (!engine::SceneManager::FindObjectOfType<GameController>()) ShowScreen(ScreenType::MainMeta);
}

// In the meta scene closing means going back to the main screen. In the game scene there is no
// main screen to return to, so the screens are hidden and the meta scene is loaded, through the
// curtain if there is one.
void PlayMetaScreen::ClosePopup() {
  if (!engine::SceneManager::FindObjectOfType<GameController>()) {
    ShowScreen(ScreenType::MainMeta);
    return;
  }
  ShowScreen(ScreenType::None);
  if (SceneLoaderCanvas* curtain = SceneLoaderCanvas::Instance()) curtain->LoadScene(SceneLoaderCanvas::kMetaScene);
  else engine::SceneManager::LoadScene(SceneLoaderCanvas::kMetaScene);
}

void PlayMetaScreen::ShowBoosterUnavailableHint(int openLevel) {
  engine::GameObject* hint = boosterUnavailableHint.Get();
  if (!hint) return;
  // Switching the hint off first makes the activation below a fresh one even if the hint is still
  // up from an earlier click. The text is changed in between, while it is hidden.
  hint->SetActive(false);
  SetMetaText(boosterUnavailableHintText.Get(),
              MetaText("BoosterUnavailableHint116", "Opens at level {0}", {std::to_string(openLevel)}));
  hint->SetActive(true);
}

void PlayMetaScreen::ShowBoosterEndlessHint() {
  if (engine::GameObject* hint = endlessBoosterHint.Get()) {
    hint->SetActive(false);
    hint->SetActive(true);
  }
}

void PlayMetaScreen::OnDisable() {
  ScreenBase::OnDisable();
  // Otherwise a hint left open would still be active when the screen is enabled the next time.
  if (engine::GameObject* hint = boosterUnavailableHint.Get()) hint->SetActive(false);
}

void PlayMetaScreen::Hide() {
  ScreenBase::Hide();
  HideEventPanel();
}

// The panel slides in even when no event has a leaderboard; in that case the id is empty and just
// the leaderboard part is hidden.
void PlayMetaScreen::ShowEventPanel() {
  UserDataManager* users = UserDataManager::Instance();
  eventPanelEventId = users ? EventPanelEventId(users->GetActiveAndNotEndEvents()) : std::string();
  if (engine::GameObject* g = eventPanelLeaderboard.Get()) g->SetActive(!eventPanelEventId.empty());
  if (engine::Text* t = eventPanelText.Get()) t->SetText(eventPanelEventId);
  MoveEventPanel(eventPanelStartPosition, eventPanelEndPosition, 0.25f, 0.25f);
}

void PlayMetaScreen::HideEventPanel() {
  auto* rect = eventPanel.Get() ? dynamic_cast<engine::RectTransform*>(eventPanel.Get()->transform()) : nullptr;
  // Starts from where the panel is now, not from its end position, so closing during the slide in
  // does not make it jump.
  if (rect) MoveEventPanel(rect->anchoredPosition(), eventPanelStartPosition, 0, 0.25f);
}

void PlayMetaScreen::MoveEventPanel(engine::Vector2 start, engine::Vector2 end, float delay, float duration) {
  // The earlier slide must end first, or two tweens would set the same position in turn.
  eventPanelMoveTween.Kill();
  auto* rect = eventPanel.Get() ? dynamic_cast<engine::RectTransform*>(eventPanel.Get()->transform()) : nullptr;
  if (!rect) return;
  // Placed at once because the tween may be delayed; until it begins, the panel has to wait at
  // `start`. Halfway through, a move from y 0 to y 200 stands at y 100.
  rect->SetAnchoredPosition(start);
  engine::Ref<engine::GameObject> panel = eventPanel;
  eventPanelMoveTween =
      engine::Tweens::To(0.0f, 1.0f, duration,
                         [panel, start, end](float f) {
                           engine::GameObject* g = panel.Get();
                           auto* r = g ? dynamic_cast<engine::RectTransform*>(g->transform()) : nullptr;
                           if (r) r->SetAnchoredPosition(start + (end - start) * std::clamp(f, 0.0f, 1.0f));
                         })
          .SetDelay(delay)
          .SetEase(engine::Ease::InOutQuad)
          .SetLink(eventPanel.Get());
}

void PlayMetaScreen::OnPlay() {
  if (ShellServices::TutorialIsActive() && playButton.Get() &&
      !ShellServices::HasContinueMarker(*playButton.Get()->gameObject()))
    return;
  PlayLevel();
}

// ---- building list ----

void BuildingScreenItem::Awake() {
  Listen(this, buyButton.Get(), [this] { Build(); });
}

void BuildingScreenItem::Activate() {
  // Indexes count from 0: in a location with 4 buildings the items 0 to 3 show and item 4 is
  // switched off.
  bool active =
      HasProfile() && buildingIndex < BuildingsUtil::GetBuildingsAmount(UserDataManager::UserData().MetaLevel);
  gameObject()->SetActive(active);
  if (active) Init();
}

// Items are refreshed just while their screen is the current one; otherwise the work can wait,
// since BuildingsScreen::Show activates each item anew.
void BuildingScreenItem::UserDataUpdated(const UserData&) {
  Screens* s = Screens::Instance();
  if (s && s->CurrentScreen() == ScreenType::BuildingsScreen) Init();
}

void BuildingScreenItem::Init() {
  if (!HasProfile()) return;
  const UserData& profile = UserDataManager::UserData();
  // The row is kept because Build later decides by its price and buyButton, the same figures the
  // player sees on the item.
  row = GetBuildingRow(profile, BuildingsPriceDataLoader::BuildingsPriceData(), buildingIndex);
  SetMetaText(nameText.Get(), MetaText("Meta_BuildingName", "Building {0}", {std::to_string(buildingIndex + 1)}));
  SetMetaText(priceText.Get(), row.priced ? StarsPriceText(row.price) : MetaText("Meta_Attacked", "attacked"));
  // The sign of the level is dropped for display: a level of -1 reads as 1.
  SetMetaText(levelText.Get(), MetaText("Meta_BuildingLevel", "Level {0} / {1}",
                                        {std::to_string(std::abs(row.level)), std::to_string(row.maxLevel)}));
  if (engine::CanvasGroup* g = buyButtonGroup.Get()) g->alpha = row.buyAlpha;
  if (engine::Button* b = buyButton.Get()) b->gameObject()->SetActive(row.buyButton);
  if (engine::GameObject* m = maxLabel.Get()) m->SetActive(row.maxLabel);
  if (engine::Image* i = image.Get()) {
    i->color = row.grey ? engine::Color{0.6f, 0.6f, 0.6f, 1} : engine::Color::white();
    i->sprite = row.mini;  // the small picture from the location bundle
  }
}

void BuildingScreenItem::Build() {
  // The tutorial test here looks for the highlight marker on the whole item, unlike the play
  // buttons, which need a continue marker on the button itself.
  if (ShellServices::TutorialIsActive() && !ShellServices::HasHighlightMarker(*gameObject())) return;
  if (!HasProfile() || !row.buyButton) return;
  const UserData& profile = UserDataManager::UserData();
  int stars = profile.Wallet ? profile.Wallet->StarsAmount : 0;
  // Stars equal to the price are enough: 3 stars buy a level priced at 3, while 2 stars lead to
  // the instruction screen about stars.
  if (stars >= row.price) BuildRequest();
  else ShowScreen(ScreenType::InstructionScreen, std::any(InstructionScreenType::Stars));
}

// Returns to the main screen first, then takes the building's own button away before the request
// goes out, so the spot does not offer the same purchase meanwhile.
void BuildingScreenItem::BuildRequest() {
  ShowScreen(ScreenType::MainMeta);
  MetaView* view = MetaView::Instance();
  if (!view) return;
  BuildingSpawnPoint* spot = view->GetBuilding(buildingIndex);
  if (spot) {
    spot->DisableBuildButton();
    spot->CheckBuildButtonAfterBuild();
  }
  // The handler is looked up across all spots and need not sit on the building's own one; the
  // index tells it what to build. Returning after the first handler keeps one purchase from being
  // sent several times.
  for (const auto& r : view->buildingSpawnPoints)
    if (BuildingSpawnPoint* s = r.Get())
      if (auto* handler = s->GetComponent<BuildRequestHandler>()) {
        handler->Build(buildingIndex);
        return;
      }
}

void BuildingsScreen::Awake() {
  ScreenBase::Awake();
  gameObject()->SetActive(false);  // registered; shown only through the registry
}

void BuildingsScreen::Show() {
  ScreenBase::Show();
  if (HasProfile())
    SetMetaText(locationText.Get(),
                MetaText("Area", "Area {0}", {std::to_string(UserDataManager::UserData().MetaLevel)}));
  for (const auto& r : buildings)
    if (BuildingScreenItem* item = r.Get()) item->Activate();
}

void BuildButtonNotification::UserDataUpdated(const UserData& profile) {
  // The count is worked out anew from the profile on each update, so the badge goes away by itself
  // once the stars are spent.
  count = AffordableBuildingsCount(profile, BuildingsPriceDataLoader::BuildingsPriceData());
  if (engine::GameObject* b = badge.Get()) b->SetActive(count > 0);
  if (engine::Text* t = label.Get()) t->SetText(std::to_string(count));
}

// ---- location complete ----

void MetaLevelCompleteScreen::Awake() {
  ScreenBase::Awake();
  gameObject()->SetActive(false);  // registered; shown only through the registry
  RegisterMethod("EnableInteractable", [this] { interactable = true; });
  Listen(this, nextButton.Get(), [this] { NextLevelClick(); });
}

void MetaLevelCompleteScreen::Show() {
  ScreenBase::Show();
  interactable = false;
  // NextLevelClick switches the button off, so each opening has to switch it on again.
  if (engine::Button* b = nextButton.Get()) b->interactable = true;
  Invoke("EnableInteractable", 3.0f);
  if (engine::SkeletonAnimation* s = skeletonAnimation.Get()) {
    // The start animation plays once and the idle one is queued behind it as a loop.
    s->SetAnimation(0, kStartAnimation, false);
    s->AddAnimation(0, kIdleAnimation, true, 0);
  }
  const PlatformMode platform = BuildConfiguration::Current().platformMode;
  if (engine::GameObject* g = shareButton.Get())
    g->SetActive(platform == PlatformMode::VK || platform == PlatformMode::FB);
}

void MetaLevelCompleteScreen::Hide() {
  if (engine::SkeletonAnimation* s = skeletonAnimation.Get()) s->SetAnimation(0, kEndAnimation, false);
  ScreenBase::Hide();
}

void MetaLevelCompleteScreen::Update() {
  if (interactable && engine::Input::GetMouseButtonDown(0)) interactable = false;
}

void MetaLevelCompleteScreen::NextLevelClick() {
  if (!HasProfile()) return;
  // Switched off before anything else happens: NextLocation adds 1 to MetaLevel, and a second
  // click before the scene changes would move the local profile from 3 to 5 instead of 4.
  if (engine::Button* b = nextButton.Get()) b->interactable = false;
  MetaController* c = MetaController::Instance();
  if (c) c->HideCelebration();
  lastBranch = GetNextLocationBranch(UserDataManager::UserData(), ServerParametersLoader::MaxMetaLevel);
  if (lastBranch == NextLocationBranch::NextLocation) {
    NextLocation();
    return;
  }
  // Cleared before the update event, so that listeners reading the flag during the event already
  // find the location no longer marked complete.
  if (c) c->metaLevelComplete = false;
  UserDataManager::Instance()->SendDataUpdatedEvent();
  ShowScreen(ScreenType::MainMeta);
  // The popup goes over the main screen opened just before. The Stay branch ends on the main
  // screen without it.
  if (lastBranch == NextLocationBranch::LastLocation)
    if (Screens* s = Screens::Instance()) s->ShowPopup(ScreenType::LastLocationPopup, {}, false);
}

void MetaLevelCompleteScreen::NextLocation() {
  // The server moved the stored profile on when it completed the location; the local one
  // follows before the new meta scene loads.
  UserData& profile = UserDataManager::UserData();
  // Starts from a copy of the present record, so fields other than the five building levels carry
  // over to the new location.
  UserBuildings fresh = profile.Buildings.value_or(UserBuildings{});
  fresh.Building1 = fresh.Building2 = fresh.Building3 = fresh.Building4 = fresh.Building5 = 0;
  profile.Buildings = fresh;
  profile.MetaLevel += 1;
  if (SceneLoaderCanvas* curtain = SceneLoaderCanvas::Instance())
    curtain->LoadSceneAfterLocation(SceneLoaderCanvas::kMetaScene);
  else engine::SceneManager::LoadScene(SceneLoaderCanvas::kMetaScene);
}

void LastLocationPopup::Awake() {
  ScreenBase::Awake();
  gameObject()->SetActive(false);  // registered; shown only through the registry
  // The odd spelling is part of the contract with the Invoke in Show; both strings must be changed
  // together.
  RegisterMethod("EnableInterectable", [this] {
    interectable = true;
    if (engine::GameObject* g = tapToContinue.Get()) g->SetActive(true);
  });
}

void LastLocationPopup::Show() {
  ScreenBase::Show();
  // A popup shown again must not accept a click at once: the flag and the hint are reset, and both
  // come back after three seconds.
  interectable = false;
  if (engine::GameObject* g = tapToContinue.Get()) g->SetActive(false);
  Invoke("EnableInterectable", 3.0f);
}

void LastLocationPopup::Update() {
  if (interectable && engine::Input::GetMouseButtonDown(0)) {
    // Cleared before closing, so one opening of the popup asks for one close at most.
    interectable = false;
    if (Screens* s = Screens::Instance()) s->ClosePopup();
  }
}

// ---- side panel and badges ----

namespace {
std::vector<engine::Transform*> Children(engine::Transform* t) {
  std::vector<engine::Transform*> out;
  for (int i = 0; i < t->childCount(); ++i) out.push_back(t->GetChild(i));
  return out;
}
}  // namespace

// Polls its children each frame, since they are switched on and off elsewhere. A different count,
// another object in a place or a changed active flag triggers a new layout; otherwise nothing is
// written.
void MetaSidePanelButtonsLayout::Update() {
  std::vector<engine::Transform*> children = Children(transform());
  bool changed = children.size() != childStates_.size();
  // The loop runs only if the counts match, which keeps childStates_[i] within range, and it stops
  // at the first difference.
  for (size_t i = 0; !changed && i < children.size(); ++i)
    changed = childStates_[i].first.Get() != children[i]->gameObject() ||
              childStates_[i].second != children[i]->gameObject()->activeSelf();
  if (!changed) return;
  childStates_.clear();
  for (engine::Transform* c : children)
    childStates_.emplace_back(engine::Ref<engine::GameObject>(c->gameObject()), c->gameObject()->activeSelf());
  UpdateLayout();
}

void MetaSidePanelButtonsLayout::UpdateLayout() {
  std::vector<engine::Transform*> children = Children(transform());
  int active = 0;
  // Inactive children do not count towards the size, yet the loop below scales them too, so they
  // have the right size when switched on.
  for (engine::Transform* c : children) active += c->gameObject()->activeSelf();
  SidePanelLayout l = GetSidePanelLayout(active, defaultCellSize, defaultItemsAmount, scaleExtraItem);
  if (engine::GridLayoutGroup* g = gridLayout.Get()) g->cellSize = {l.cell, l.cell};
  for (engine::Transform* c : children) c->localScale = {l.scale, l.scale, 1};
}

void DailyBonusNotification::UserDataUpdated(const UserData& profile) {
  auto ready = DailyBonusUtil::GetReadyRewards(profile);
  // Flags equal to 1 count as ready: 1, 0, 1 gives a badge of 2.
  int n = ReadyRewardsCount(std::vector<int>(ready.begin(), ready.end()));
  if (engine::Text* t = textLabel.Get()) {
    t->SetText(std::to_string(n));
    // The text's parent is the badge itself, so hiding it takes the background away together with
    // the number.
    if (engine::Transform* parent = t->transform()->parent()) parent->gameObject()->SetActive(n > 0);
  }
}

// ---- collections ----

void ShowCollectionsScreenButton::OnClick() {
  // Both guards must let the click through before the screen opens.
  if (!MetaGuard() || !HighlightGuard()) return;
  ShowScreen(ScreenType::Collections);
}

void CollectionButtonNotification::UserDataUpdated(const UserData&) {
  // The mark is kept off whatever the profile holds.
  if (engine::GameObject* g = notification.Get()) g->SetActive(false);
}

void CollectionsScreen::Awake() {
  ScreenBase::Awake();
  gameObject()->SetActive(false);
}

// ---- icon shine ----

void MainMetaScreenIconsShineController::OnEnable() { StartCoroutine(Shine()); }

// Ends the endless loop in Shine; without this, enabling the object again would start a second
// loop beside the first.
void MainMetaScreenIconsShineController::OnDisable() { StopAllCoroutines(); }

// Each round switches all shines off, then on one after another, and they stay on through the
// pause until the next round. With 3 items a round lasts three times eachItemDelay plus one
// shineDelay.
engine::Task MainMetaScreenIconsShineController::Shine() {
  co_await engine::WaitForSeconds(shineDelay);
  for (;;) {
    for (const auto& r : shineItems)
      if (engine::GameObject* g = r.Get()) g->SetActive(false);
    for (const auto& r : shineItems) {
      if (engine::GameObject* g = r.Get()) g->SetActive(true);
      co_await engine::WaitForSeconds(eachItemDelay);
    }
    // Leaves the loop when the object is no longer active in the scene; OnEnable starts a new one.
    if (!gameObject()->activeInHierarchy()) co_return;
    co_await engine::WaitForSeconds(shineDelay);
  }
}

void ShowPlayMetaScreenButtonX2::UserDataUpdated(const UserData& profile) {
  // The end time itself is already outside: with an end of 5000 the booster runs at 4999 and not
  // at 5000. A profile without boosters counts as not running.
  const bool running = profile.Boosters && TimeUtil::TimeNow(profile) < profile.Boosters->EndlessMultiplierX2;
  for (const auto& r : X2Objects)
    if (engine::GameObject* g = r.Get()) g->SetActive(running);
}
