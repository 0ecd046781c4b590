// The running level on live fields: the level's two ends through recording services, the goal
// calls of the hit rules, the move from one field part to the next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "level/GameController.h"
#include "level/GoalHitHooks.h"
#include "level/GoalsList.h"
#include "level/FinalBlast.h"
#include "level/LevelCompleteController.h"
#include "match/views/ItemView.h"
#include "field/GravityComponent.h"
#include "liveboard/AsciiBoard.h"

namespace {

// Every call goes into one ordered list, so a test can compare the whole sequence or count one
// entry. The texts differ from the method names in places: ShowGameOverWindow records "GameOver"
// and ShowRestartWindow "RestartGame". A check that an entry is absent passes on a misspelled text
// too, so copy the texts from here.
class RecordingServices : public ILevelServices {
 public:
  std::vector<std::string> calls;
  void ReturnLife() override { calls.push_back("ReturnLife"); }
  void SendLevelComplete() override { calls.push_back("SendLevelComplete"); }
  void ShowEditorWinPopup() override { calls.push_back("EditorWinPopup"); }
  void ShowGameOverWindow() override { calls.push_back("GameOver"); }
  void ShowRestartWindow() override { calls.push_back("RestartGame"); }
  // The argument becomes part of the entry, so PlaySound("m3_end_moves_snd", ...) is found as
  // "sound m3_end_moves_snd". ReportLevelFinish does the same with "finish ".
  void PlaySound(const char* name, float) override { calls.push_back(std::string("sound ") + name); }
  void StopGameMusic() override { calls.push_back("StopGameMusic"); }
  void StopInput(GameField*) override { calls.push_back("StopInput"); }
  void ReportLevelFinish(const char* result) override { calls.push_back(std::string("finish ") + result); }
  void CreateStartBonuses(GameField*) override { calls.push_back("CreateStartBonuses"); }
  int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
  bool Has(const std::string& call) const { return Count(call) > 0; }
};

// Start builds a controller and hooks it to the board, StepTo runs frames up to a time counted
// from the last mark, and the services record what the level asked for.
class GameControllerTest : public AsciiBoardTest {
 protected:
  // A controller over the given parts (part index = position in the list), goals from `goals`.
  GameController* Start(const std::vector<GameField*>& parts, std::vector<LevelGoal> goals, int moves = 20) {
    game = engine::GameObject::Create("GameController")->AddComponent<GameController>();
    game->services = &services;
    GameFieldSaveData level;
    level.levelGoals.movesCount = moves;
    level.levelGoals.goals = std::move(goals);
    game->SetupGoals(level);
    for (size_t i = 0; i < parts.size(); ++i) game->AddFieldPart(static_cast<int>(i), parts[i], &board);
    // Set by hand, as no field appearance is played here. The level end tests later read the same
    // flag as false once the field has faded.
    game->fieldAppearanceComplete = true;
    // Puts the level's hooks in front of the ones the board already has and makes the controller
    // the board's level flow. From here the board's hits reach the goals.
    hooks.Install(board, *game);
    Mark();
    return game;
  }
  // Steps frames of 1/60 s until `seconds` after the mark.
  void StepTo(double seconds) {
    while (Now() < mark() + seconds - 1e-6) Advance(1.0f / 60);
  }
  double mark() const { return markAt_; }
  // Marks the time in the base fixture as well as here. A new call moves the zero that StepTo
  // counts from, and Start ends with one.
  void Mark() {
    AsciiBoardTest::Mark();
    markAt_ = Now();
  }

  RecordingServices services;
  // A member, not a local of Start: the board keeps a pointer to it long after Start returns.
  GoalHitHooks hooks;
  GameController* game = nullptr;

 private:
  double markAt_ = 0;
};

TEST_F(GameControllerTest, LevelLoseEndsOnceAndShowsItsScreenNextFrame) {
  GameField* f = Draw({"* * *", "* * *", "* * *"});
  Start({f}, {{GameItem::Ice, ItemColor::None, 1}}, 3);
  // The argument picks the screen: false leads to the game over window, true (no shuffle possible)
  // to the restart window.
  game->LevelLose(false);
  EXPECT_TRUE(game->LevelOver());
  EXPECT_EQ(game->Goals().MovesLeft(), 0);
  EXPECT_TRUE(services.Has("StopGameMusic"));
  EXPECT_FALSE(services.Has("GameOver")) << "the screen waits for the next frame";
  // Both calls come before the frame that shows the screen, so a late end could still swap it. The
  // counts below prove that the first end holds.
  game->LevelComplete();
  game->LevelLose(true);
  Advance(1.0f / 60);
  EXPECT_EQ(services.Count("GameOver"), 1);
  EXPECT_TRUE(services.Has("sound m3_end_moves_snd"));
  EXPECT_FALSE(services.Has("RestartGame"));
  EXPECT_FALSE(services.Has("SendLevelComplete")) << "a second end is ignored";
}

TEST_F(GameControllerTest, ShuffleLoseShowsTheRestartScreenAndSpendsTheMoves) {
  GameField* f = Draw({"* * *", "* * *", "* * *"});
  Start({f}, {{GameItem::Ice, ItemColor::None, 1}}, 9);
  game->LevelLose(true);
  Advance(1.0f / 60);
  EXPECT_EQ(game->Goals().MovesLeft(), 0);
  EXPECT_EQ(services.Count("RestartGame"), 1);
  EXPECT_FALSE(services.Has("GameOver"));
}

TEST_F(GameControllerTest, LevelCompleteReturnsTheLifeAndSendsTheRequest) {
  GameField* f = Draw({"* * *", "* * *", "* * *"});
  Start({f}, {{GameItem::Ice, ItemColor::None, 1}});
  game->LevelComplete();
  game->LevelComplete();
  // Comparing the whole list checks the order and, since LevelComplete ran twice, also that the
  // second call added nothing.
  EXPECT_EQ(services.calls, (std::vector<std::string>{"ReturnLife", "StopInput", "SendLevelComplete"}));

  services.calls.clear();
  // Reopens the ended level by hand. Without this the next LevelComplete would be ignored like the
  // second one above.
  game->gameOver = false;
  game->editorPlayMode = true;
  game->LevelComplete();
  EXPECT_TRUE(services.Has("EditorWinPopup"));
  EXPECT_FALSE(services.Has("SendLevelComplete")) << "the editor's play mode sends nothing";
}

// The board's own rules count the last blocker, the count lands after its flight, and the
// level is won in the frame after.
TEST_F(GameControllerTest, LastGoalLandsThenTheLevelIsWon) {
  // The boards hold a move, so the field check does not reshuffle them.
  GameField* f = Draw({"X1 b r", "g r b", "b g r"});
  Start({f}, {{GameItem::BlockerStatic, ItemColor::None, 1}});
  // With a single part there is nowhere to travel, so the level opens within this call, without a
  // frame. With two parts the travel takes about 3 s.
  game->MoveField();
  EXPECT_TRUE(game->levelAppearanceComplete);
  board.HitItem(*f, Item(0, 0), 0, 0.2f);
  EXPECT_TRUE(game->CurrentGoalsComplete());
  EXPECT_FALSE(game->InputOpen()) << "input closes at the removal";
  // Two counts run side by side: the current one drops at the hit and closes the input, the visual
  // one drops when the flight lands, and the win waits for that.
  EXPECT_FALSE(game->VisualGoalsComplete());
  EXPECT_FALSE(services.Has("SendLevelComplete"));
  StepTo(GameParameters::Instance().chipFlyToGoalTime + 0.1);
  EXPECT_TRUE(game->VisualGoalsComplete());
  EXPECT_EQ(services.Count("finish complete"), 1);
  EXPECT_EQ(services.Count("SendLevelComplete"), 1);
}

TEST_F(GameControllerTest, MovesOutAtZeroLosesOneLeftPlaysOn) {
  GameField* f = Draw({"* * *", "* * *", "* * *"});
  Start({f}, {{GameItem::BlockerStatic, ItemColor::None, 1}}, 2);
  game->MoveField();
  // Moves go from 2 to 1, and a full second with a queued check passes without an end. The same
  // steps at 0 moves lose the level.
  game->DecreaseMovesCount();
  board.CheckWithDelay(*f);
  StepTo(1);
  EXPECT_FALSE(game->LevelOver()) << "1 move left";
  game->DecreaseMovesCount();
  board.CheckWithDelay(*f);
  StepTo(2);
  EXPECT_TRUE(game->LevelOver());
  EXPECT_EQ(services.Count("finish fail"), 1);
  EXPECT_EQ(services.Count("GameOver"), 1);
}

TEST_F(GameControllerTest, BonusLevelEndsWhenMovesAreOutAndCoinsLanded) {
  GameField* f = Draw({"* * *", "* * *", "* * *"});
  Start({f}, {{GameItem::Coin, ItemColor::None, 4}}, 1);
  game->MoveField();
  // Two of the four coins, with a flight of 1 s: still in the air at 0.8 s, landed by 2 s. The
  // level then ends as complete although the goal is two coins short, because a bonus level is
  // over when its moves are.
  game->Goals().UpdateGoal(GameItem::Coin, ItemColor::None, 2, 1.0f);
  game->DecreaseMovesCount();
  board.CheckWithDelay(*f);
  StepTo(0.8);
  EXPECT_FALSE(game->LevelOver()) << "a coin still flies";
  StepTo(2);
  EXPECT_EQ(services.Count("finish complete"), 1);
  EXPECT_EQ(services.Count("SendLevelComplete"), 1);
  EXPECT_FALSE(services.Has("GameOver"));
}

TEST_F(GameControllerTest, GoalsExistFindsOpenKindsOnTheField) {
  GameField* f = Draw({"r/I1 X1 *", "QU * .", "* * *"});
  // One row is a list of open goal kinds and whether the field holds something for at least one of
  // them. Stone and Ice together give true through the ice alone, and an empty list gives false.
  struct Case {
    std::vector<GameItem> open;
    bool expected;
  };
  const Case cases[] = {
      {{}, false},
      {{GameItem::Ice}, true},
      {{GameItem::BlockerStatic}, true},
      {{GameItem::Compass}, true},
      {{GameItem::Chain}, false},
      {{GameItem::Stone, GameItem::Ice}, true},
      {{GameItem::Carpet}, true},  // uncovered cells keep a carpet goal open
      {{GameItem::LineVertical}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GoalsExist(*f->fieldData, &board, c.open), c.expected) << c.open.size();
  // Item counts column and row from 0, so (1, 0) is the X1 in the middle of the top row. No frame
  // runs before the next check: the blocker stops counting at the hit itself.
  board.HitItem(*f, Item(1, 0), 0, 0.2f);
  EXPECT_FALSE(GoalsExist(*f->fieldData, &board, {GameItem::BlockerStatic})) << "a killed blocker counts no more";
}

// Two parts: the view starts on the last, goes to the first, and moves on when the first part
// holds nothing an open goal needs.
TEST_F(GameControllerTest, PartChangeWhenTheActivePartHasNoGoalLeft) {
  GameField* first = Draw({"r r g", "g b r", "b g b"});
  GameField* second = Draw({"X1 b r", "g r b", "b g r"});
  Start({first, second}, {{GameItem::BlockerStatic, ItemColor::None, 1}});
  // Parts lie 12 units apart downwards, so the controller sits at y = 12 to show part 1 and at 0
  // to show part 0. The active part is already the first one while the view still shows the last.
  EXPECT_FLOAT_EQ(game->transform()->localPosition.y, 12);
  EXPECT_EQ(game->ActiveGameField(), first);
  game->MoveField();
  StepTo(2.9);
  EXPECT_FALSE(game->levelAppearanceComplete);
  StepTo(3.05);
  EXPECT_TRUE(game->levelAppearanceComplete);
  EXPECT_FLOAT_EQ(game->transform()->localPosition.y, 0);
  // The calm check 0.5 s later finds no blocker on the first part: the change starts at once.
  StepTo(3.6);
  // The view arrives at 3 s and the check follows at about 3.5 s. The active part switches as the
  // change starts, not when the view gets there, so ActiveGameField alone does not tell that the
  // part can be played.
  EXPECT_TRUE(game->FieldPartChangeInProcess());
  EXPECT_EQ(game->ActiveGameField(), second);
  EXPECT_FALSE(game->InputOpen()) << "no move during the change";
  // The change takes 2 s from about 3.55 s: still running at 5.45 s, over by 5.7 s.
  StepTo(3.55 + 2 - 0.1);
  EXPECT_TRUE(game->FieldPartChangeInProcess());
  StepTo(3.6 + 2 + 0.1);
  EXPECT_FALSE(game->FieldPartChangeInProcess());
  EXPECT_FLOAT_EQ(game->transform()->localPosition.y, 12);
  StepTo(6.5);
  EXPECT_TRUE(services.Has("CreateStartBonuses"));
  // The last part never changes.
  EXPECT_FALSE(game->CheckActiveFieldPartForGoals());
}

TEST_F(GameControllerTest, PartChangeWaitsForTheFieldToCalm) {
  GameField* first = Draw({"* * *", "* * *", "* * *"});
  GameField* second = Draw({"X1 * *", "* * *", "* * *"});
  Start({first, second}, {{GameItem::BlockerStatic, ItemColor::None, 1}});
  // Places the view on the first part and opens the level by hand, which skips the 3 s travel of
  // MoveField.
  game->transform()->localPosition = {0, 0, 0};
  game->levelAppearanceComplete = true;
  // GetCellByCoord counts from 1, unlike Item. Removing a piece keeps the field busy, which is the
  // state this test needs.
  first->KillItem(first->GetCellByCoord(2, 3)->itemData, 0, 0, true);  // pieces fall in
  Advance(1.0f / 60);
  ASSERT_FALSE(board.FieldIsCalm(*first));
  // True means that a change is due, not that it has begun: the first part stays active until the
  // field is calm.
  EXPECT_TRUE(game->CheckActiveFieldPartForGoals());
  EXPECT_TRUE(game->FieldCalmWaitingForPartChange());
  EXPECT_EQ(game->ActiveGameField(), first);
  StepTo(4);
  EXPECT_FALSE(game->FieldCalmWaitingForPartChange()) << "the calm check changed the part";
  EXPECT_EQ(game->ActiveGameField(), second);
}

// A part that still holds the goal kind stays; the hit rules' delayed check runs once.
TEST_F(GameControllerTest, GoalCheckWithDelayRunsOnceAfterTheLastCall) {
  GameField* first = Draw({"X1 * *", "* * *", "* * *"});
  GameField* second = Draw({"* * *", "* * *", "* * *"});
  // Two blockers are wanted but the first part holds one, so after the hit the goal is still open.
  // The level is not won, and the part has nothing left for it.
  Start({first, second}, {{GameItem::BlockerStatic, ItemColor::None, 2}});
  game->transform()->localPosition = {0, 0, 0};
  game->levelAppearanceComplete = true;
  EXPECT_FALSE(game->CheckActiveFieldPartForGoals());
  // Counted, and the part holds no blocker now; the field is busy, so the change waits.
  board.HitItem(*first, first->GetCellByCoord(1, 1)->itemData, 0, 0.2f);
  EXPECT_EQ(game->Goals().items()[0].currentCountLeft, 1);
  EXPECT_TRUE(game->FieldCalmWaitingForPartChange());
  // Drops the change that the hit has just requested, so that the flags below can only come from
  // the delayed check.
  game->fieldCalmWaitingForPartChange = game->fieldPartChangeInProcess = false;
  hooks.CheckGoalsWithDelay();
  StepTo(0.1);
  // The second call restarts the wait. Nothing has run at 0.25 s, which is 0.15 s after this call,
  // and the check has run by 0.35 s.
  hooks.CheckGoalsWithDelay();
  StepTo(0.25);
  EXPECT_FALSE(game->FieldPartChangeInProcess()) << "re-armed at 0.1 s";
  StepTo(0.35);
  // Either flag will do: the check starts the change on a calm field and makes it wait on a busy
  // one.
  EXPECT_TRUE(game->FieldPartChangeInProcess() || game->FieldCalmWaitingForPartChange());
}

}  // namespace

namespace {

TEST_F(GameControllerTest, GoalHooksAnswerGoalsAndPassTheRestOn) {
  GameField* f = Draw({"* * *", "* * *", "* * *"});
  // The hooks further down the chain claim Stone as a goal. The false answer for Stone below
  // therefore shows that the question is not passed on.
  recorder.goals = {{GameItem::Stone, ItemColor::None}};
  Start({f}, {{GameItem::Ice, ItemColor::None, 2}});
  EXPECT_EQ(board.hitHooks, &hooks);
  EXPECT_EQ(hooks.next, &recorder);
  EXPECT_EQ(board.levelFlow, game);
  EXPECT_TRUE(board.hitHooks->ContainsGoal(GameItem::Ice, ItemColor::None));
  EXPECT_FALSE(board.hitHooks->ContainsGoal(GameItem::Stone, ItemColor::None)) << "the level's goals answer";
  board.hitHooks->UpdateGoal(GameItem::Ice, ItemColor::None, 1, 0);
  EXPECT_EQ(game->Goals().items()[0].currentCountLeft, 1);
  EXPECT_EQ(recorder.Count(HitRecorder::Kind::UpdateGoal), 0);
  board.hitHooks->BushHit(*f);
  board.hitHooks->JellyDamaged(*f);
  EXPECT_EQ(recorder.Count(HitRecorder::Kind::BushHit), 1);
  EXPECT_EQ(recorder.Count(HitRecorder::Kind::JellyDamaged), 1);
  // If a second install stored the board's current hooks as next, the hooks would point at
  // themselves and a call passed on would never end.
  hooks.Install(board, *game);
  EXPECT_EQ(hooks.next, &recorder) << "installing twice keeps the chain";
}

}  // namespace

namespace {

// Part indexes with a gap: the view goes to where the part lies, not to its list position.
TEST_F(GameControllerTest, PartHeightsFollowThePartIndex) {
  GameField* first = Draw({"* * *", "* * *", "* * *"});
  GameField* third = Draw({"* * *", "* * *", "* * *"});
  game = engine::GameObject::Create("GameController")->AddComponent<GameController>();
  game->AddFieldPart(0, first, &board);
  game->AddFieldPart(2, third, &board);
  // The second part in the list has index 2, so the height is 2 * 12 = 24. Going by list position
  // would give 12.
  EXPECT_FLOAT_EQ(game->transform()->localPosition.y, 24);
  EXPECT_FLOAT_EQ(GameController::PartLocalPosition(2).y, -24);
  game->transform()->localPosition = {0, 0, 0};
  game->fieldPartChangeInProcess = true;
  // The way is 24 units here, twice that of neighbouring parts, yet it is also done within 2.1 s.
  game->ChangeFieldPart();
  Mark();
  StepTo(2.1);
  EXPECT_EQ(game->ActiveGameField(), third);
  EXPECT_FLOAT_EQ(game->transform()->localPosition.y, 24);
  EXPECT_FALSE(game->FieldPartChangeInProcess());
  game->ChangeFieldPart();  // past the last part: nothing moves
  EXPECT_EQ(game->ActiveGameField(), third);
}

}  // namespace

namespace {

// The scene goes while counts still fly: a panel of its own outlives the controller, a field
// part goes before the controller.
TEST_F(GameControllerTest, DestroyedControllerOrPartsLeaveNothingDangling) {
  GameField* first = Draw({"* * *", "* * *", "* * *"});
  GameField* second = Draw({"* * *", "* * *", "* * *"});
  GoalsList* panel = engine::GameObject::Create("Panel")->AddComponent<GoalsList>();
  game = engine::GameObject::Create("GameController")->AddComponent<GameController>();
  // Comes before SetupGoals so that the goals are filled into this panel, which has its own object
  // and does not go with the controller.
  game->SetGoalsList(panel);
  GameFieldSaveData level;
  level.levelGoals.goals = {{GameItem::Ice, ItemColor::None, 1}};
  level.levelGoals.movesCount = 1;
  game->SetupGoals(level);
  game->AddFieldPart(0, first, &board);
  game->AddFieldPart(1, second, &board);
  engine::Destroy(first->gameObject());
  Advance(1.0f / 60);
  EXPECT_EQ(game->ActiveGameField(), nullptr);
  EXPECT_FALSE(game->CheckActiveFieldPartForGoals());
  // Starts a count with a 0.5 s flight, then the controller goes while it is in the air. The spent
  // move and the landing must both work with no controller to hear of them.
  panel->UpdateGoal(GameItem::Ice, ItemColor::None, 1, 0.5f);
  engine::Destroy(game->gameObject());
  Advance(1.0f / 60);
  panel->DecreaseMovesCount();
  // Sixty frames are 1 s, well past the 0.5 s flight.
  for (int i = 0; i < 60; ++i) Advance(1.0f / 60);
  EXPECT_TRUE(panel->VisualGoalsComplete());
}

}  // namespace

// The board's input follows the level: closed until the view reaches the first part, open
// while moves and goals are left, closed at the end.
TEST_F(GameControllerTest, BoardInputIsOpenOnlyWhileTheLevelTakesMoves) {
  GameField* f = Draw({"* * *", "* * *", "* * *"});
  Start({f}, {{GameItem::Ice, ItemColor::None, 1}}, 1);
  EXPECT_FALSE(board.InputAvailable(*f)) << "before the level opens";
  game->MoveField();
  EXPECT_TRUE(board.InputAvailable(*f));
  game->DecreaseMovesCount();
  EXPECT_FALSE(board.InputAvailable(*f)) << "no move left";
  game->Goals().SetMovesLeft(1);
  game->movesUnlimited = true;
  game->DecreaseMovesCount();
  EXPECT_EQ(game->Goals().MovesLeft(), 1) << "unlimited moves: a move spends none";
  game->LevelLose(false);
  EXPECT_FALSE(board.InputAvailable(*f)) << "the level is over";

  // A second level on the same board: Start points game and the hooks at a new controller.
  GameField* bonus = Draw({"* * *", "* * *", "* * *"});
  Start({bonus}, {{GameItem::Coin, ItemColor::None, 5}}, 2);
  ASSERT_TRUE(game->BonusLevel());
  game->movesUnlimited = true;
  game->DecreaseMovesCount();
  EXPECT_EQ(game->Goals().MovesLeft(), 1) << "a bonus level ends with its moves, unlimited or not";
}

// The level end runs the final blast on the active part: with no move left it opens, finds
// nothing to turn, fades the field and the meta comes 1 s later, once; a tap's skip reaches the
// level reward.
class LevelEndBlastTest : public GameControllerTest {
 protected:
  // Opens a level and feeds the success answer straight to the end controller. The blocker is
  // never hit, so the answer alone starts the end, not the goals.
  LevelCompleteController* Win(int movesLeft) {
    GameField* f = Draw({"X1 b r", "g r b", "b g r"});
    Start({f}, {{GameItem::BlockerStatic, ItemColor::None, 1}});
    game->MoveField();
    Advance(1);
    game->Goals().SetMovesLeft(movesLeft);
    auto* end = game->gameObject()->AddComponent<LevelCompleteController>();
    end->game = game;
    end->board = &board;
    end->loadMeta = [this] { ++metas; };
    APILevelCompleteMessage answer;
    answer.Code = 200;
    answer.GameLevel = 2;
    // Marked just before the answer, so the times in the tests count from the start of the blast.
    Mark();
    end->LevelCompleteResponse(answer);
    return end;
  }
  int metas = 0;
};

TEST_F(LevelEndBlastTest, NoMoveLeftEndsAfterTheOpeningAndTheFade) {
  LevelCompleteController* end = Win(0);
  ASSERT_TRUE(end->Blast());
  const double ends = FinalBlast::kOpening + FinalBlast::kFirstTurnDelay + 1;
  StepTo(ends - 0.1);
  EXPECT_EQ(metas, 0);
  // Start had set this flag to true, so false here can only come from the fade.
  EXPECT_FALSE(game->fieldAppearanceComplete) << "the field has faded";
  StepTo(ends + 0.1);
  EXPECT_EQ(metas, 1);
  end->ShowRewards();
  EXPECT_EQ(metas, 1) << "once";
  // The callback holds a pointer to this fixture, so it is dropped before the test ends.
  end->loadMeta = nullptr;
}

TEST_F(LevelEndBlastTest, SkippedBlastCountsItsMovesIntoTheReward) {
  LevelCompleteController* end = Win(3);
  // After the opening, when a skip is allowed, but before the first turn sends a move off. All
  // three moves are still on the panel and each gives a coin.
  StepTo(FinalBlast::kOpening + 0.1);
  end->Blast()->Skip();
  StepTo(FinalBlast::kOpening + 0.1 + FinalBlast::kSkipRewardsDelay + 1 + 0.1);
  EXPECT_EQ(metas, 1);
  EXPECT_EQ(end->skipBonusAmount, 3) << "one coin per move left, no bonus on the field";
  // The skipped coins are not added to the counter; the reward is the counter plus those 3.
  EXPECT_EQ(end->LevelReward(), game->Goals().GetCoinsAmount() + 3);
  end->loadMeta = nullptr;
}
