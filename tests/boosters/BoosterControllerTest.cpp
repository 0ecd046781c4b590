// The in-level boosters on a live board: which presses of a booster button do anything, the
// selection and its cancel (the buttons come back at the next pointer release), the hammer's
// targets (empty cells, snails, bulbs, columns), the line sweep's timing and placeholders, the
// hand's free swap, and the count a button shows while a reward flies to it.
#include <gtest/gtest.h>

#include <climits>

#include "match/live/GameField.h"
#include "field/GameParameters.h"
#include "match/live/InputManager.h"
#include "bonuses/BonusBoardFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "match/views/ItemView.h"
#include "match/views/ViewDeformationController.h"
#include "level/BoosterHammer.h"
#include "level/Boosters.h"
#include "level/BoostersFieldMask.h"
#include "level/BoostersInLevel.h"
#include "level/GameController.h"
#include "level/GoalsList.h"
#include "protocol/UserData.h"
#include "client/UserDataManager.h"
#include "shell/ShellServices.h"

namespace {

using Result = GameBoostersController::Press;

// Counts the moves the board reports. `flow.moves` staying at 0 is how the tests show that a
// booster costs no move.
struct CountingFlow : ILevelFlow {
  int moves = 0;
  void DecreaseMovesCount() override { ++moves; }
};

// Builds a level around a small picture and replaces the controller's outside calls (sounds,
// popups, hints, tutorial state, pointer) with members a test can read or set. The pointers stay
// null until `Open` runs, so each test calls it first; `camera` and `mask` also need
// `AddCoverAndCamera`.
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
        // 'b', 'n' and 'c' have an empty cell text as well, but belong to a bulb group, a snail's
        // path or a column, so only 'e' and 'p' are emptied. The plate of a 'p' cell stays.
        if ((picture[y][x] != 'e' && picture[y][x] != 'p') || !cell->itemData) continue;
        ItemData* item = cell->itemData;
        // The piece is known in three places: the field's data, its view and its cell. All three
        // are cleared here, since a leftover in one would make the board treat the cell as partly
        // filled.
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
    // Fixed here because the tests' waits are built around it: after 0.1 s the hammer is still in
    // flight, and after 0.3 s it has struck.
    boosters->hammerImpactTime = 0.2f;
    // This order has to match the numeric values of `BoosterType`, because `Button` uses the type
    // as an index into `buttons`.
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
  // The level's interface camera and the aiming cover, as the game scene has them.
  void AddCoverAndCamera() {
    camera = engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
    camera->depth = GameBoostersController::kIdleDepth;
    boosters->UICamera = camera;
    auto* go = engine::GameObject::Create("BoostersFieldMask");
    // Hidden before the mask is added, as the level keeps it while nothing is aimed. `Covered`
    // reads this same active flag, so it starts out false.
    go->SetActive(false);
    go->AddComponent<engine::RectTransform>();
    mask = go->AddComponent<BoostersFieldMask>();
    boosters->fieldMask = go;
  }
  bool Covered() const { return mask->gameObject()->activeSelf(); }
  // A fresh level for the next case of a table.
  void Reopen() {
    // Runs the fixture's own teardown and setup by hand, since gtest does so only between tests.
    // `buttons` must be emptied as well: `Open` appends, so index 0 would still be the previous
    // level's hammer button. `sounds` and `flow.moves` carry over, so a table case should look at
    // the last sound and not at a count.
    TearDown();
    SetUp();
    popups.clear();
    hints.clear();
    buttons.clear();
    tutorial = released = false;
  }
  int Owned(BoosterType t) { return users->GetBoosterAmount(t); }
  bool AllInteractable(bool value) {
    for (auto* b : buttons)
      if (b->Interactable() != value) return false;
    return true;
  }
  void StepFor(double seconds) {
    // Time advances in whole frames, so a wait is rounded up: 0.1 s takes 6 frames and 2.5 frames
    // take 3. The 1e-6 keeps a tiny error in the summed clock from adding one more.
    const double end = Now() + seconds;
    while (Now() < end - 1e-6) Step();
  }

  // Gives the level attributes of one drawn cell. A snail, a bulb group or a column is described
  // once, at its capital letter, and its other cells get no text of their own. Any letter not
  // listed becomes a yellow chip, so a typing slip in a picture goes unnoticed.
  static std::string Text(char ch) {
    switch (ch) {
      case '.': return "chipColor=\"Blue\"";
      case 'r': return "chipColor=\"Red\"";
      case 'g': return "chipColor=\"Green\"";
      case 'e': return "";  // an existing empty cell
      case '_': return "exist=\"false\"";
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
  engine::Camera* camera = nullptr;
  BoostersFieldMask* mask = nullptr;
};

TEST_F(BoosterTest, APressOnlySelectsWhileTheLevelTakesMovesAndTheBoosterIsOpenAndOwned) {
  struct Case {
    const char* name;
    std::function<void(BoosterTest&)> arrange;
    Result expected;
  };
  // Each row changes one thing in a level that would otherwise accept the press. An owned count of
  // 0 is not ignored but opens the purchase popup, while a closed booster answers with the level
  // that opens it.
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
    // The result alone is not enough: the checks after it make sure that a refused press leaves
    // nothing selected and that the popup appears for the empty count alone.
    EXPECT_EQ(boosters->ButtonPressed(*Button(BoosterType::Hammer)), c.expected) << c.name;
    EXPECT_EQ(boosters->selectedBooster == BoosterType::Hammer, c.expected == Result::Selected) << c.name;
    EXPECT_EQ(popups.size(), c.expected == Result::BuyPopup ? 1u : 0u) << c.name;
    if (c.expected == Result::Locked) {
      EXPECT_EQ(hints, std::vector<int>{8});
      // Looks at the last sound because `sounds` is not emptied between the cases.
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
  // The selection is dropped at once, but the buttons wait for a frame in which `pointerReleased`
  // answers true. A spent booster differs: the hammer test below finds them back without any
  // release.
  EXPECT_EQ(boosters->selectedBooster, BoosterType::None);
  Step();
  EXPECT_TRUE(AllInteractable(false)) << "not before the pointer is released";
  released = true;
  Step();
  EXPECT_TRUE(AllInteractable(true));
  EXPECT_EQ(Owned(BoosterType::VerticalLine), 2) << "a cancel spends nothing";

  // The same button again deselects; a tutorial and a strike under way refuse the cancel.
  ASSERT_EQ(boosters->ButtonPressed(*Button(BoosterType::Hammer)), Result::Selected);
  // This path needs no `BoosterCancel` call from the test: pressing the selected booster's button
  // is a deselect with its own result, and the button accepts it although it shows as not
  // interactable.
  EXPECT_EQ(boosters->ButtonPressed(*Button(BoosterType::Hammer)), Result::Deselected);
  ASSERT_EQ(boosters->ButtonPressed(*Button(BoosterType::Hammer)), Result::Selected);
  tutorial = true;
  boosters->BoosterCancel();
  EXPECT_EQ(boosters->selectedBooster, BoosterType::Hammer);
  tutorial = false;
  // Set directly, so the refusal is tested for the flag alone, without a hammer in flight that
  // could land in the meantime.
  boosters->boosterActivated = true;
  boosters->BoosterCancel();
  EXPECT_EQ(boosters->selectedBooster, BoosterType::Hammer);
}

TEST_F(BoosterTest, TheCoverAndTheInterfaceCameraGoDownOnlyWhileABoosterIsAimedOutsideATutorial) {
  struct Case {
    const char* name;
    BoosterType type;
    bool tutorial;
    std::function<void(BoosterTest&)> then;
    bool covered;
  };
  // ASSERT_TRUE returns from the function it stands in, here the lambda and not the test. A failed
  // aim therefore still runs the checks that follow, and the lambda has to return void.
  const auto hammerOnChip = [](BoosterTest& t) { ASSERT_TRUE(t.input->AimBooster(*t.field, *At(t.field, 0, 0))); };
  const Case cases[] = {
      {"selected", BoosterType::Hammer, false, [](BoosterTest&) {}, true},
      {"cancelled", BoosterType::Hammer, false, [](BoosterTest& t) { t.boosters->BoosterCancel(); }, false},
      {"its button again", BoosterType::Hammer, false,
       [](BoosterTest& t) { t.boosters->ButtonPressed(*t.Button(BoosterType::Hammer)); }, false},
      {"hammer in flight", BoosterType::Hammer, false, hammerOnChip, true},
      {"hammer landed", BoosterType::Hammer, false, [&](BoosterTest& t) { hammerOnChip(t), t.StepFor(0.3); }, false},
      {"line used", BoosterType::HorizontalLine, false,
       [](BoosterTest& t) { ASSERT_TRUE(t.input->AimBooster(*t.field, *At(t.field, 1, 1))); }, false},
      {"hand used", BoosterType::Hand, false,
       [](BoosterTest& t) { t.field->SwipeCell(*At(t.field, 0, 0), SwipeDirection::SWIPE_RIGHT); }, false},
      {"in a tutorial", BoosterType::Hammer, true, [](BoosterTest&) {}, false},
  };
  for (const Case& c : cases) {
    Open({"rgr", "grg", "rgr"});
    // Comes after `Open`, which creates the controller these are attached to, and before the
    // press, because selecting is what raises the cover and lowers the camera.
    AddCoverAndCamera();
    tutorial = c.tutorial;
    ASSERT_EQ(boosters->ButtonPressed(*Button(c.type)), Result::Selected) << c.name;
    c.then(*this);
    EXPECT_EQ(Covered(), c.covered) << c.name;
    EXPECT_EQ(camera->depth, c.covered ? 0 : 3) << c.name;
    // The selected button draws over the cover in a canvas of its own, for as long as it is selected.
    auto* own = Button(c.type)->GetComponent<engine::Canvas>();
    // This follows the selection and not the cover. The tutorial row tells the two apart: the
    // booster is selected, so the button has its canvas, although nothing is covered.
    EXPECT_EQ(own != nullptr, boosters->selectedBooster != BoosterType::None) << c.name;
    if (own) {
      EXPECT_TRUE(own->overrideSorting && own->sortingOrder == 21) << c.name;
    }
    Reopen();
  }
}

TEST_F(BoosterTest, TheLevelSceneFindsItsHiddenCoverAndItsInterfaceCamera) {
  Open({"rgr", "grg", "rgr"});
  auto* go = engine::GameObject::Create("BoostersFieldMask");
  // An inactive object is missed by a search that visits active ones only, so this state is what
  // makes finding the cover worth a test.
  go->SetActive(false);  // as the scene keeps it until a booster is aimed
  go->AddComponent<engine::RectTransform>();
  go->AddComponent<BoostersFieldMask>();
  auto* cam = engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
  GameBoostersController* installed = BoostersInLevel::Install(*game, board);
  EXPECT_EQ(installed->fieldMask.Get(), go);
  EXPECT_EQ(installed->UICamera.Get(), cam);
}

TEST_F(BoosterTest, TheCoverLeavesExactlyTheUsableCellsLitAndTakesPressesElsewhere) {
  Open({"r_g", "grg"});
  AddCoverAndCamera();
  ASSERT_EQ(boosters->ButtonPressed(*Button(BoosterType::Hammer)), Result::Selected);
  ASSERT_TRUE(Covered());
  const engine::Vector2 screen{static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight())};
  // The mask's pieces are given as fractions of the screen, so the pixel is divided by the screen
  // size first: the middle pixel becomes (0.5, 0.5). The comparisons are strict, so a point
  // exactly on a border counts as lit; the tests probe cell centres and points 2 pixels inside the
  // corners.
  auto covered = [&](engine::Vector2 px) {
    const engine::Vector2 f{px.x / screen.x, px.y / screen.y};
    for (const engine::Rect& r : mask->Pieces())
      if (f.x > r.x && f.x < r.xMax() && f.y > r.y && f.y < r.yMax()) return true;
    return false;
  };
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      CellData* cell = At(field, x, y);
      // A cell without a view has no place to probe here; the missing one in the top row is
      // checked separately below.
      if (!cell->cellView.Get()) continue;
      EXPECT_EQ(covered(ScreenOf(CellWorld(field, cell->x, cell->y))), !cell->exist) << x << "," << y;
    }
  // The missing cell is dark as well, though it has no view: it lies between lit cells.
  const engine::Vector3 left = CellWorld(field, 1, 1), right = CellWorld(field, 3, 1);
  // The midpoint of field cells 1 and 3 is the centre of cell 2, the '_' in the picture.
  EXPECT_TRUE(covered(ScreenOf((left + right) * 0.5f)));
  EXPECT_TRUE(covered({2, 2}));
  EXPECT_TRUE(covered({screen.x - 2, screen.y - 2}));
  // One dark piece per rectangle, each taking the pointer.
  const auto pieces = static_cast<size_t>(mask->gameObject()->transform()->childCount());
  // The children are compared with the computed rectangles, so a leftover or missing dark piece
  // shows up as a differing count.
  EXPECT_EQ(pieces, mask->Pieces().size());
  for (auto* image : mask->gameObject()->GetComponentsInChildren<engine::Image>()) EXPECT_TRUE(image->raycastTarget);
}

TEST_F(BoosterTest, TheHammerSwingsDownOntoItsCellAndGoneBeforeTheImpactItReleasesTheStrike) {
  Open({"rgr", "grg", "rgr"});
  ASSERT_EQ(boosters->ButtonPressed(*Button(BoosterType::Hammer)), Result::Selected);
  CellData* cell = At(field, 1, 1);
  ASSERT_TRUE(input->AimBooster(*field, *cell));
  EXPECT_EQ(sounds.back(), "m3_booster_hummer_snd");
  engine::GameObject* go = engine::GameObject::Find("BoosterHammer");
  ASSERT_NE(go, nullptr);
  auto* hammer = go->GetComponent<GameBoosterHammer>();
  ASSERT_NE(hammer, nullptr) << "the template's hammer";
  ASSERT_NE(hammer->swing.Get(), nullptr);
  auto* picture = go->GetComponentInChildren<engine::SpriteRenderer>();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->sprite, "BoosterHammerStrike");
  // The head, top left in the picture, at each step of the swing.
  const engine::Vector3 target = BonusesActivator::Position(*cell);
  // The corner is given in the picture's own space and transformed on each call, so it follows
  // both the turn and the shift of the swing. `gap` ignores z, as depth says nothing about where
  // the head meets the cell.
  auto head = [&] { return picture->transform()->TransformPoint({-0.5f, 0.5f, 0}); };
  auto gap = [&](engine::Vector3 p) { return std::hypot(p.x - target.x, p.y - target.y); };
  Step();
  const float raised = gap(head());
  EXPECT_GT(raised, 1.0f) << "it starts raised";
  // One frame has already passed and this adds ten, so the head is measured after 11 frames, one
  // before the impact at 0.2 s (12 frames). The next wait of six frames takes it past the strike.
  StepFor(0.2 - 2.0 / 60);
  ASSERT_NE(engine::GameObject::Find("BoosterHammer"), nullptr);
  EXPECT_LT(gap(head()), 0.1f) << "and meets the cell at its impact";
  EXPECT_TRUE(recorder.Of("HitCell").empty());
  StepFor(0.1);
  EXPECT_EQ(engine::GameObject::Find("BoosterHammer"), nullptr);
  EXPECT_EQ(recorder.Of("HitCell").size(), 1u);

  // Destroyed in flight: nothing is hit or spent, the hammer stays selected and may aim again.
  ASSERT_EQ(boosters->ButtonPressed(*Button(BoosterType::Hammer)), Result::Selected);
  // The first strike has left a recorded hit; clearing it lets the checks below read an empty list
  // as no hit at all.
  recorder.calls.clear();
  ASSERT_TRUE(input->AimBooster(*field, *At(field, 0, 0)));
  // Removing the hammer must free the strike within this call: `boosterActivated` is read before
  // any frame passes. If it stayed set, the next aim would be refused as a second strike.
  engine::Destroy(engine::GameObject::Find("BoosterHammer"));
  EXPECT_FALSE(boosters->boosterActivated);
  StepFor(0.5);
  EXPECT_TRUE(recorder.Of("HitCell").empty());
  // Two were owned and the first strike spent one, so the interrupted one has cost nothing.
  EXPECT_EQ(Owned(BoosterType::Hammer), 1);
  EXPECT_EQ(boosters->selectedBooster, BoosterType::Hammer);
  EXPECT_TRUE(input->AimBooster(*field, *At(field, 0, 0)));
  StepFor(0.3);
  EXPECT_EQ(recorder.Of("HitCell").size(), 1u);
  EXPECT_EQ(Owned(BoosterType::Hammer), 0);
}

TEST_F(BoosterTest, TheHandRidesTheMovedPieceThenStaysBehindHidesAndGoes) {
  Open({"rgr", "grg", "rgr"});
  ASSERT_EQ(boosters->ButtonPressed(*Button(BoosterType::Hand)), Result::Selected);
  StepFor(1);
  // Fetched before the swipe, because the swap changes the cell's item immediately and the same
  // lookup would then return the neighbour.
  ItemView* moved = At(field, 0, 0)->itemData->itemView.Get();
  field->SwipeCell(*At(field, 0, 0), SwipeDirection::SWIPE_RIGHT);
  engine::GameObject* hand = engine::GameObject::Find("BoosterHand");
  ASSERT_NE(hand, nullptr);
  ASSERT_NE(hand->GetComponent<GameBoosterHand>(), nullptr) << "the template's hand";
  engine::Transform* expectedParent =
      moved->deformation.Get() ? moved->deformation->transform() : moved->transform();
  EXPECT_EQ(hand->transform()->parent(), expectedParent);
  EXPECT_NEAR(hand->transform()->localPosition.x, -0.1f, 1e-5);
  // The hand destroys itself at the end, so its existence is asked through the Ref; `hand` may be
  // used only while that still holds an object.
  engine::Ref<engine::GameObject> ref(hand);
  const float leave = GameParameters::Instance().swipeTime + 0.5f;
  StepFor(leave - 2.0 / 60);
  ASSERT_TRUE(ref.Get());
  EXPECT_EQ(hand->transform()->parent(), expectedParent);
  // Two and a half frames round up to three, which puts the clock past the moment of leaving.
  // Before it the hand is still a child of the moved piece, afterwards it has no parent.
  StepFor(2.0 / 60 + kHalfFrame);
  ASSERT_TRUE(ref.Get());
  EXPECT_EQ(hand->transform()->parent(), nullptr) << "it stays where the piece left it";
  // Remembered in world space, since the detached hand must stay put while it fades. The two waits
  // below add up to 1.1 s, just over the second it has left.
  const engine::Vector3 at = hand->transform()->position();
  auto* animator = hand->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  StepFor(0.5);
  EXPECT_EQ(animator->CurrentStateName(), "Hidden");
  EXPECT_NEAR(hand->transform()->position().x, at.x, 1e-5);
  EXPECT_LT(hand->GetComponentInChildren<engine::SpriteRenderer>()->color.a, 0.8f) << "fading";
  StepFor(0.6);
  EXPECT_FALSE(ref.Get()) << "gone a second after it hid";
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
  // The recorder's x is one higher than the picture's, so 2 is the plate's column 1. The kind is
  // None because no piece on the board caused the hit.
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
  // True says only that the press was used up. Whether a strike has begun is told by
  // `boosterActivated`, which stays false here, and nothing is spent.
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
  // An item that spans several cells has one `cellData`, its origin. The press is on (4, 1) but
  // the item's origin is (3, 0), so a hammer aimed at the pressed cell would be one cell off on
  // both axes.
  const engine::Vector3 origin = BonusesActivator::Position(*bulb->itemData->cellData);
  const engine::Vector3 at = hammer->transform()->position();
  // Read before any frame runs, so this is the starting place of the hammer's object: 0.4 right of
  // the origin and 2.7 below it.
  EXPECT_NEAR(at.x, origin.x + 0.6f - 0.2f, 1e-4);
  EXPECT_NEAR(at.y, origin.y - 0.7f - 2, 1e-4);
  StepFor(0.3);
  EXPECT_EQ(Owned(BoosterType::Hammer), 1);

  // A column pressed low is struck at its anchor cell.
  ASSERT_EQ(boosters->ButtonPressed(*Button(BoosterType::Hammer)), Result::Selected);
  CellData* low = At(field, 0, 2);
  ASSERT_TRUE(low->IsColumn());
  CellData* anchor = low->itemData->cellData;
  // Makes sure that the pressed cell is not the anchor itself; otherwise the checks below would
  // pass even if the strike stayed on the pressed cell.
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
  // Taken before the aim, because all hit times below are measured from the moment the booster is
  // used.
  const double start = Now();
  EXPECT_TRUE(input->AimBooster(*field, *At(field, 2, 0)));
  EXPECT_EQ(Owned(BoosterType::HorizontalLine), 1);
  EXPECT_EQ(game->Counters().useHorizontalLine, 1);

  // The sweep starts at x = -6, a quarter below the row; every cell is hit as it passes.
  const engine::Vector3 p0 = BonusesActivator::Position(*first);
  const float d0 = BonusesActivator::Distance({-6, p0.y - 0.25f, 0}, p0);
  const GameParameters& gp = GameParameters::Instance();
  for (int px = 0; px < 4; ++px) {
    // No frame has run since the aim, so the hits are all issued at once and `at` holds the later
    // time at which each takes effect.
    const HitRecorder::Call* hit = recorder.Find("HitCell", px + 1, 1);
    ASSERT_NE(hit, nullptr) << px;
    const float along = BonusesActivator::Distance(p0, BonusesActivator::Position(*At(field, px, 0)));
    // The first cell waits for the approach from x = -6 plus the activation delay. Each further
    // cell adds its distance from the first times the removal delay, so for px = 0 the last term
    // is 0.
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
  // Stops 0.05 s before the placeholder is due to go; the 0.1 s wait further down ends about as
  // far after it, so the two checks enclose the moment.
  StepFor(hold - Now() - 0.05);
  EXPECT_TRUE(empty->itemData && empty->itemData->placeholder) << "nothing falls in before the sweep passed";
  EXPECT_EQ(recorder.Find("HitCell", 1, 2), nullptr) << "the row only";
  StepFor(0.1);
  // Passes for an empty cell as well as for a real piece that has dropped in; only a placeholder
  // still in place fails.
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
  // The items change cells within the swipe call, before any frame. The later wait of 2 s is what
  // shows that no swap back follows.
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

// In the table the count is owned less flying, kept within 0 and INT_MAX: 5 - 3 gives 2, and 2 - 5
// gives 0. The INT_MIN and INT_MAX rows fail if the difference is taken in plain int, which would
// overflow. Each row shows exactly one of count, plus and lock: a closed booster shows the lock
// even with 2 owned, and an open one with nothing left shows the plus.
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

// Tells the game how many hammers are still on their way to the button. `RewardsAmount` gives just
// 1 or 0 for whether anything flies, and the exact number comes from `GetRewardAmount`, which is 0
// for other reward types.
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
  // A global now points at a local object, so it has to be set back to null before the test
  // returns. The checks in between are EXPECTs for that reason to hold: a failing ASSERT would
  // leave early and skip the reset.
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
  // The profile already says 5, but with 3 still flying the button keeps showing 5 - 3 = 2.
  users->SendDataUpdatedEvent();
  EXPECT_EQ(text->text, "2");
  // The flight is ended before the listener is called, as the count is worked out from what flies
  // at that moment. With 0 in the air it becomes 5.
  rewards.hammers = 0;
  listener->UpdateBoostersCount(0);  // the landing icon's call
  EXPECT_EQ(text->text, "5");
  ShellServices::rewards = nullptr;
}

}  // namespace
