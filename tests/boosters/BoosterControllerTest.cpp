// The in-level boosters on a live board: which presses of a booster button do anything, the
// selection and its cancel (the buttons come back at the next pointer release), the hammer's
// targets (empty cells, snails, bulbs, columns), the line sweep's timing and placeholders, the
// hand's free swap, and the count a button shows while a reward flies to it.
#include <gtest/gtest.h>

#include <climits>

#include "board/GameField.h"
#include "board/GameParameters.h"
#include "board/InputManager.h"
#include "bonuses/BonusBoardFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "level/Boosters.h"
#include "level/GameController.h"
#include "level/GoalsList.h"
#include "server/UserData.h"
#include "server/UserDataManager.h"
#include "shell/ShellServices.h"

namespace {

using Result = GameBoostersController::Press;

struct CountingFlow : ILevelFlow {
  int moves = 0;
  void DecreaseMovesCount() override { ++moves; }
};

class BoosterTest : public BonusBoardTest {
 public:
  // A level on `picture` with every booster owned `count` times at game level `gameLevel`.
  void Open(const std::vector<std::string>& picture, int count = 2, int gameLevel = 30,
            const std::string& extra = "") {
    field = BuildCells(picture, extra, [this](char ch) { return Text(ch); });
    // Construction fills every cell; the drawn empty ones are emptied again.
    for (size_t y = 0; y < picture.size(); ++y)
      for (size_t x = 0; x < picture[y].size(); ++x) {
        CellData* cell = At(field, static_cast<int>(x), static_cast<int>(y));
        if ((picture[y][x] != 'e' && picture[y][x] != 'p') || !cell->itemData) continue;
        ItemData* item = cell->itemData;
        field->fieldData->RemoveItem(item);
        if (ItemView* v = item->itemView.Get()) engine::Destroy(v->gameObject());
        cell->itemData = nullptr;
      }
    users = UserDataManager::Create();
    UserData profile;
    profile.GameLevel = gameLevel;
    profile.Boosters = UserBoosters{};
    profile.Boosters->HammerBooster = profile.Boosters->HandBooster = count;
    profile.Boosters->HorizontalLineBooster = profile.Boosters->VerticalLineBooster = count;
    users->SetUserData(profile);

    game = engine::GameObject::Create("GameController")->AddComponent<GameController>();
    GameFieldSaveData level;
    level.levelGoals.movesCount = 10;
    level.levelGoals.goals = {{GameItem::ColorChip, ItemColor::Violet, 99}};  // never met here
    game->SetupGoals(level);
    game->AddFieldPart(0, field, &board);
    game->levelAppearanceComplete = game->fieldAppearanceComplete = true;
    // The board plays freely (these small pictures may run out of moves); it counts moves.
    board.levelFlow = &flow;

    boosters = game->gameObject()->AddComponent<GameBoostersController>();
    boosters->game = game;
    boosters->playSound = [this](const char* name, float) { sounds.push_back(name); };
    boosters->showBuyPopup = [this](BoosterType t) { popups.push_back(t); };
    boosters->showUnavailableHint = [this](int level, engine::Vector3) { hints.push_back(level); };
    boosters->tutorialActive = [this] { return tutorial; };
    boosters->pointerReleased = [this] { return released; };
    boosters->hammerImpactTime = 0.2f;
    for (BoosterType t : {BoosterType::Hammer, BoosterType::Hand, BoosterType::HorizontalLine, BoosterType::VerticalLine}) {
      auto* go = engine::GameObject::Create(BoosterInfo::ButtonName(t));
      go->AddComponent<engine::Button>();
      auto* b = go->AddComponent<GameBoosterActivationButton>();
      b->boosterType = t;
      boosters->AddButton(b);
      buttons.push_back(b);
    }
    input = engine::GameObject::Create("Input")->AddComponent<InputManager>();
    input->gameField = field;
    input->boosters = boosters;
    boosters->input = input;
    board.boosters = boosters;
    StepFor(1);  // every piece rests
  }
  GameBoosterActivationButton* Button(BoosterType t) { return buttons[static_cast<int>(t)]; }
  int Owned(BoosterType t) { return users->GetBoosterAmount(t); }
  bool AllInteractable(bool value) {
    for (auto* b : buttons)
      if (b->Interactable() != value) return false;
    return true;
  }
  void StepFor(double seconds) {
    const double end = Now() + seconds;
    while (Now() < end - 1e-6) Step();
  }

  static std::string Text(char ch) {
    switch (ch) {
      case '.': return "chipColor=\"Blue\"";
      case 'r': return "chipColor=\"Red\"";
      case 'g': return "chipColor=\"Green\"";
      case 'e': return "";  // an existing empty cell
      case 'p': return "bubble=\"1\"";  // an empty cell with a plate
      case '#': return "blockerDynamic=\"1\"";
      case 'S': return "snail=\"0,0:1,0\"";
      case 'B': return "bulb=\"0:Red,Red,Blue,Green\"";
      case 'b': return "";  // the rest of the bulbs
      case 'n': return "";  // the rest of the snail's path
      case 'C': return "column=\"2\"";
      case 'c': return "";  // the rest of the column
      default: return "chipColor=\"Yellow\"";
    }
  }

  CountingFlow flow;
  GameField* field = nullptr;
  UserDataManager* users = nullptr;
  GameController* game = nullptr;
  GameBoostersController* boosters = nullptr;
  InputManager* input = nullptr;
  std::vector<GameBoosterActivationButton*> buttons;
  std::vector<std::string> sounds;
  std::vector<BoosterType> popups;
  std::vector<int> hints;
  bool tutorial = false;
  bool released = false;
};

TEST_F(BoosterTest, APressOnlySelectsWhileTheLevelTakesMovesAndTheBoosterIsOpenAndOwned) {
  struct Case {
    const char* name;
    std::function<void(BoosterTest&)> arrange;
    Result expected;
  };
  const Case cases[] = {
      {"running", [](BoosterTest&) {}, Result::Selected},
      {"level over", [](BoosterTest& t) { t.game->gameOver = true; }, Result::Ignored},
      {"part change", [](BoosterTest& t) { t.game->fieldPartChangeInProcess = true; }, Result::Ignored},
      {"appearance", [](BoosterTest& t) { t.game->fieldAppearanceComplete = false; }, Result::Ignored},
      {"level opening", [](BoosterTest& t) { t.game->levelAppearanceComplete = false; }, Result::Ignored},
      {"start bonuses", [](BoosterTest& t) { t.field->startBonusesInProcess = true; }, Result::Ignored},
      {"moves out", [](BoosterTest& t) { t.game->Goals().SetMovesLeft(0); }, Result::Ignored},
      {"count 0", [](BoosterTest& t) { t.users->UserData().Boosters->HammerBooster = 0; }, Result::BuyPopup},
      // Level 8 opens the hammer: 7 is locked even with a count.
      {"locked", [](BoosterTest& t) { t.users->UserData().GameLevel = 7; }, Result::Locked},
      {"at its level", [](BoosterTest& t) { t.users->UserData().GameLevel = 8; }, Result::Selected},
  };
  for (const Case& c : cases) {
    Open({"rgr", "grg", "rgr"});
    c.arrange(*this);
    EXPECT_EQ(boosters->ButtonPressed(*Button(BoosterType::Hammer)), c.expected) << c.name;
    EXPECT_EQ(boosters->selectedBooster == BoosterType::Hammer, c.expected == Result::Selected) << c.name;
    EXPECT_EQ(popups.size(), c.expected == Result::BuyPopup ? 1u : 0u) << c.name;
    if (c.expected == Result::Locked) {
      EXPECT_EQ(hints, std::vector<int>{8});
      EXPECT_EQ(sounds.back(), "m3_wrong_match_snd");
    }
    TearDown();
    SetUp();
    popups.clear();
    hints.clear();
    buttons.clear();
  }
}

TEST_F(BoosterTest, WhileSelectedEveryButtonIsOffAndACancelBringsThemBackAtTheNextRelease) {
  Open({"rgr", "grg", "rgr"});
  ASSERT_EQ(boosters->ButtonPressed(*Button(BoosterType::VerticalLine)), Result::Selected);
  EXPECT_TRUE(AllInteractable(false));
  // A second booster cannot be picked meanwhile: its press is the board's "press on the
  // interface" and cancels.
  input->SetInteractable(true);
  boosters->BoosterCancel();
  EXPECT_EQ(boosters->selectedBooster, BoosterType::None);
  Step();
  EXPECT_TRUE(AllInteractable(false)) << "not before the pointer is released";
  released = true;
  Step();
  EXPECT_TRUE(AllInteractable(true));
  EXPECT_EQ(Owned(BoosterType::VerticalLine), 2) << "a cancel spends nothing";

  // The same button again deselects; a tutorial and a strike under way refuse the cancel.
  ASSERT_EQ(boosters->ButtonPressed(*Button(BoosterType::Hammer)), Result::Selected);
  EXPECT_EQ(boosters->ButtonPressed(*Button(BoosterType::Hammer)), Result::Deselected);
  ASSERT_EQ(boosters->ButtonPressed(*Button(BoosterType::Hammer)), Result::Selected);
  tutorial = true;
  boosters->BoosterCancel();
  EXPECT_EQ(boosters->selectedBooster, BoosterType::Hammer);
  tutorial = false;
  boosters->boosterActivated = true;
  boosters->BoosterCancel();
  EXPECT_EQ(boosters->selectedBooster, BoosterType::Hammer);
}

TEST_F(BoosterTest, TheHammerStrikesWhatIsThereAndLeavesEmptyCellsAndSnailsAlone) {
  Open({"rge", "gpg", "#gr"});
  ASSERT_EQ(boosters->ButtonPressed(*Button(BoosterType::Hammer)), Result::Selected);
  // An empty cell without plate or cover: no target, the press selects as usual.
  EXPECT_FALSE(input->AimBooster(*field, *At(field, 2, 0)));
  EXPECT_FALSE(boosters->boosterActivated);
  // A plate in an empty cell, a covered cell and a chip are targets.
  EXPECT_TRUE(input->AimBooster(*field, *At(field, 1, 1)));
  EXPECT_TRUE(boosters->boosterActivated);
  EXPECT_FALSE(input->AimBooster(*field, *At(field, 0, 0))) << "one strike at a time";
  StepFor(0.1);
  EXPECT_TRUE(recorder.Of("HitCell").empty()) << "the hit waits for the impact";
  StepFor(0.2);
  ASSERT_EQ(recorder.Of("HitCell").size(), 1u);
  EXPECT_EQ(recorder.Of("HitCell")[0].x, 2);
  EXPECT_EQ(recorder.Of("HitCell")[0].kind, GameItem::None);
  EXPECT_EQ(Owned(BoosterType::Hammer), 1);
  EXPECT_EQ(game->Counters().useHammer, 1);
  EXPECT_EQ(boosters->selectedBooster, BoosterType::None);
  EXPECT_FALSE(boosters->boosterActivated);
  EXPECT_TRUE(AllInteractable(true)) << "a used booster gives the buttons back at once";
  EXPECT_EQ(flow.moves, 0) << "no move taken";

  ASSERT_EQ(boosters->ButtonPressed(*Button(BoosterType::Hammer)), Result::Selected);
  EXPECT_TRUE(input->AimBooster(*field, *At(field, 0, 2)));  // the box
  StepFor(0.3);
  EXPECT_NE(recorder.Find("HitCell", 1, 3), nullptr);
}

TEST_F(BoosterTest, ASnailTargetOnlySoundsWrongAndBulbsAndColumnsAreStruckAtTheirOrigin) {
  // Top row: a snail crawling from (0,0) to (1,0); bulbs at (3,0)..(4,1); a column at (0,1)..(0,2).
  Open({"Sn.Bb", "Cgrbb", "cgrgr", "crgrg"});
  ASSERT_EQ(boosters->ButtonPressed(*Button(BoosterType::Hammer)), Result::Selected);
  CellData* target = At(field, 1, 0);
  ASSERT_TRUE(target->IsSnailTarget());
  EXPECT_TRUE(input->AimBooster(*field, *target)) << "the press is taken (a wrong-move sound), not a selection";
  EXPECT_FALSE(boosters->boosterActivated);
  EXPECT_EQ(boosters->selectedBooster, BoosterType::Hammer) << "the hammer stays selected";
  StepFor(0.5);
  EXPECT_TRUE(recorder.Of("HitCell").empty());
  EXPECT_EQ(Owned(BoosterType::Hammer), 2);

  // Bulbs: the hammer flies to the group's origin, whichever of its cells was pressed.
  CellData* bulb = At(field, 4, 1);
  ASSERT_TRUE(bulb->IsBulbs());
  ASSERT_TRUE(input->AimBooster(*field, *bulb));
  engine::GameObject* hammer = engine::GameObject::Find("BoosterHammer");
  ASSERT_NE(hammer, nullptr);
  const engine::Vector3 origin = BonusesActivator::Position(*bulb->itemData->cellData);
  const engine::Vector3 at = hammer->transform()->position();
  EXPECT_NEAR(at.x, origin.x + 0.6f - 0.2f, 1e-4);
  EXPECT_NEAR(at.y, origin.y - 0.7f - 2, 1e-4);
  StepFor(0.3);
  EXPECT_EQ(Owned(BoosterType::Hammer), 1);

  // A column pressed low is struck at its anchor cell.
  ASSERT_EQ(boosters->ButtonPressed(*Button(BoosterType::Hammer)), Result::Selected);
  CellData* low = At(field, 0, 2);
  ASSERT_TRUE(low->IsColumn());
  CellData* anchor = low->itemData->cellData;
  ASSERT_NE(anchor, low);
  recorder.calls.clear();
  ASSERT_TRUE(input->AimBooster(*field, *low));
  StepFor(0.3);
  ASSERT_EQ(recorder.Of("HitCell").size(), 1u);
  EXPECT_EQ(recorder.Of("HitCell")[0].x, anchor->x);
  EXPECT_EQ(recorder.Of("HitCell")[0].y, anchor->y);
}

TEST_F(BoosterTest, ALineSweepHitsEachCellWhenItPassesAndHoldsEmptyCellsUntilThen) {
  Open({"rege", "grgr", "rgrg"});
  ASSERT_EQ(boosters->ButtonPressed(*Button(BoosterType::HorizontalLine)), Result::Selected);
  CellData* first = At(field, 0, 0);
  const double start = Now();
  EXPECT_TRUE(input->AimBooster(*field, *At(field, 2, 0)));
  EXPECT_EQ(Owned(BoosterType::HorizontalLine), 1);
  EXPECT_EQ(game->Counters().useHorizontalLine, 1);

  // The sweep starts at x = -6, a quarter below the row; every cell is hit as it passes.
  const engine::Vector3 p0 = BonusesActivator::Position(*first);
  const float d0 = BonusesActivator::Distance({-6, p0.y - 0.25f, 0}, p0);
  const GameParameters& gp = GameParameters::Instance();
  for (int px = 0; px < 4; ++px) {
    const HitRecorder::Call* hit = recorder.Find("HitCell", px + 1, 1);
    ASSERT_NE(hit, nullptr) << px;
    const float along = BonusesActivator::Distance(p0, BonusesActivator::Position(*At(field, px, 0)));
    const double t = d0 * gp.lineBoosterRemoveDelay + gp.lineBoosterActivationDelay + along * gp.lineBoosterRemoveDelay;
    EXPECT_NEAR(hit->at - start, t, 1e-3) << px;
    EXPECT_NEAR(hit->removeAt - hit->at, gp.dataBoosterLineRemoveDelay, 1e-4) << px;
    EXPECT_NEAR(GameBoostersController::LineHitTime(d0, along), t, 1e-5);
  }
  // The empty cell (1, 0) holds a placeholder until its hit time + 0.23 s.
  CellData* empty = At(field, 1, 0);
  ASSERT_NE(empty->itemData, nullptr);
  EXPECT_TRUE(empty->itemData->placeholder);
  const double hold = recorder.Find("HitCell", 2, 1)->at + gp.dataBoosterLineRemoveDelay;
  StepFor(hold - Now() - 0.05);
  EXPECT_TRUE(empty->itemData && empty->itemData->placeholder) << "nothing falls in before the sweep passed";
  EXPECT_EQ(recorder.Find("HitCell", 1, 2), nullptr) << "the row only";
  StepFor(0.1);
  EXPECT_FALSE(empty->itemData && empty->itemData->placeholder) << "and it leaves once the sweep has passed";
}

TEST_F(BoosterTest, TheHandSwapsTwoPiecesThatMakeNoMatchAndTheyStaySwapped) {
  Open({"rgr", "grg", "rgr"});
  game->Goals();
  ASSERT_EQ(boosters->ButtonPressed(*Button(BoosterType::Hand)), Result::Selected);
  CellData* a = At(field, 0, 0);
  CellData* b = At(field, 1, 0);
  ItemData* red = a->itemData;
  ItemData* green = b->itemData;
  StepFor(1);  // the pieces have rested
  field->SwipeCell(*a, SwipeDirection::SWIPE_RIGHT);
  EXPECT_EQ(a->itemData, green);
  EXPECT_EQ(b->itemData, red);
  StepFor(2);
  EXPECT_EQ(a->itemData, green) << "no bounce back";
  EXPECT_EQ(b->itemData, red);
  EXPECT_EQ(flow.moves, 0);
  EXPECT_EQ(Owned(BoosterType::Hand), 1);
  EXPECT_EQ(boosters->selectedBooster, BoosterType::None);

  // Without the hand the same swap bounces back.
  field->SwipeCell(*a, SwipeDirection::SWIPE_RIGHT);
  StepFor(2);
  EXPECT_EQ(a->itemData, green);
}

TEST(BoosterButtonState, TheCountShownIsTheOwnedLessWhatStillFlies) {
  struct Case {
    int owned, flying;
    bool unlocked;
    int count;
    bool showCount, showPlus, showLock;
  } cases[] = {
      {3, 0, true, 3, true, false, false},    {3, 3, true, 0, false, true, false},
      {5, 3, true, 2, true, false, false},    {0, 0, true, 0, false, true, false},
      {2, 0, false, 2, false, false, true},   {2, 5, true, 0, false, true, false},  // more flying than owned
      {INT_MIN, INT_MAX, true, 0, false, true, false}, {INT_MAX, -4, true, INT_MAX, true, false, false},
  };
  for (const Case& c : cases) {
    BoosterButtonState s = BoosterButtonState::Of(c.owned, c.flying, c.unlocked);
    EXPECT_EQ(s.count, c.count) << c.owned << "-" << c.flying;
    EXPECT_EQ(s.showCount, c.showCount) << c.owned << "-" << c.flying;
    EXPECT_EQ(s.showPlus, c.showPlus) << c.owned << "-" << c.flying;
    EXPECT_EQ(s.showLock, c.showLock) << c.owned << "-" << c.flying;
    EXPECT_EQ(s.colored, c.unlocked);
  }
}

struct FlyingRewards : IRewardsState {
  int hammers = 0;
  int RewardsAmount() override { return hammers > 0; }
  void ShowChestFly(const std::string&, engine::Vector3) override {}
  void SetAddRewardsToAnimationController(bool) override {}
  int GetRewardAmount(RewardType type) override { return type == RewardType::BoosterHammer ? hammers : 0; }
};

TEST_F(BoosterTest, ABoughtOrWonBoosterShowsOnlyWhenItsIconLands) {
  Open({"rgr", "grg", "rgr"});
  FlyingRewards rewards;
  ShellServices::rewards = &rewards;
  auto* go = engine::GameObject::Create("Count");
  auto* text = engine::GameObject::Create("Text", go->transform())->AddComponent<engine::Text>();
  auto* listener = Button(BoosterType::Hammer)->gameObject()->AddComponent<GameBoosterUpdateListener>();
  listener->boostersCount = text;
  users->SendDataUpdatedEvent();
  EXPECT_EQ(text->text, "2");
  // Three hammers won: the profile has them, the icons are still in the air.
  users->UserData().Boosters->HammerBooster = 5;
  rewards.hammers = 3;
  users->SendDataUpdatedEvent();
  EXPECT_EQ(text->text, "2");
  rewards.hammers = 0;
  listener->UpdateBoostersCount(0);  // the landing icon's call
  EXPECT_EQ(text->text, "5");
  ShellServices::rewards = nullptr;
}

}  // namespace
