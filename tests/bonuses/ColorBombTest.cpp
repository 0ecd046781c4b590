// The colour bomb: the colour it takes, the pieces it marks and when, the end that removes
// them together, and the state it leaves behind.
#include "BonusBoardFixture.h"
#include "field/FieldData.h"
#include "field/GameParameters.h"
#include "match/bonuses/ColorBombActivator.h"
#include "match/views/ShadowView.h"
#include "match/views/SpecialDeformations.h"

namespace {
constexpr ItemColor R = ItemColor::Red, G = ItemColor::Green, B = ItemColor::Blue, Y = ItemColor::Yellow;

void SetColors(GameField* f, std::vector<ItemColor> colors) {
  f->fieldData->availableColors.colors.clear();
  for (ItemColor c : colors) f->fieldData->availableColors.colors.emplace_back(c, 100);
}
}  // namespace

class ColorBombTest : public BonusBoardTest {
 protected:
  // A row of chips of the given colours after a colour bomb at picture (0, 0).
  GameField* BuildRow(const std::vector<ItemColor>& chips) {
    GameField* f = BuildAscii({"C" + std::string(chips.size(), '.')});
    for (size_t i = 0; i < chips.size(); ++i) At(f, static_cast<int>(i) + 1, 0)->itemData->itemColor = chips[i];
    SetColors(f, {R, G, B});
    bomb = hub->ColorBomb();
    return f;
  }
  // Steps until the run is over (at most `frames`); the game time it ended.
  double RunToEnd(int frames = 600) {
    for (int i = 0; i < frames && bomb->ColorBombActivated(); ++i) Step();
    return Now();
  }
  std::vector<const HitRecorder::Call*> ColorBombHits() const {
    std::vector<const HitRecorder::Call*> out;
    for (const auto& c : recorder.calls)
      if (c.what == "HitCell" && c.kind == GameItem::ColorBomb) out.push_back(&c);
    return out;
  }

  ColorBombActivator* bomb = nullptr;
};

TEST_F(ColorBombTest, TakesTheColourWithMostPiecesTheFirstListedOnATieAndEachColourOncePerRun) {
  struct Case {
    const char* name;
    std::vector<ItemColor> chips;
    std::vector<ItemColor> picks;  // successive choices in one run
  } cases[] = {
      {"most pieces", {R, G, G, B, G, R}, {G, R, B, ItemColor::None}},
      {"tie: the first listed", {B, G, B, G, R}, {G, B, R}},
      {"none of any: the first listed", {Y, Y, Y}, {R, G}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameField* f = BuildRow(c.chips);
    for (ItemColor expected : c.picks) EXPECT_EQ(bomb->GetItemColorForColorBomb(), expected);
    f->Clear();
  }
}

TEST_F(ColorBombTest, TargetsArePiecesOfTheColourOutsideCoversThatHideThemAndNotYetMarked) {
  GameField* f = BuildAscii({"C.c..."});
  for (int x = 1; x <= 5; ++x) At(f, x, 0)->itemData->itemColor = R;
  bomb = hub->ColorBomb();
  CellData* cloudCell = At(f, 3, 0);
  cloudCell->cloud = f->fieldData->Make<ItemData>(GameItem::None, ItemColor::None);
  At(f, 4, 0)->itemData->killed = true;
  std::vector<CellData*> ignored = {At(f, 5, 0)};

  auto targets = bomb->GetCellsByColorForColorBomb(R, &ignored, true);
  EXPECT_EQ(targets, (std::vector<CellData*>{At(f, 1, 0), At(f, 2, 0)})) << "a chain does not hide a piece";
  EXPECT_TRUE(bomb->GetCellsByColorForColorBomb(ItemColor::None, nullptr, true).empty());
  EXPECT_TRUE(bomb->GetCellsByColorForColorBomb(G, nullptr, true).empty());
  cloudCell->cloud = nullptr;
  At(f, 4, 0)->itemData->killed = false;
}

TEST_F(ColorBombTest, MarksTheNearestFirstOneStepApartAndEndsWhenTheLastBoltHasLanded) {
  GameField* f = BuildRow({G, R, G, R, R});
  const GameParameters& p = GameParameters::Instance();
  double start = Now();
  Fire(f, 0, 0);
  EXPECT_TRUE(bomb->ColorBombActivated());
  EXPECT_TRUE(f->fieldData->pauseMatch);
  EXPECT_FALSE(board.InputAvailable(*f)) << "no input while it runs";
  EXPECT_TRUE(bonuses.ColorBombActivated()) << "the board's hub sees it";

  while (bomb->HitItems().empty() && Now() - start < 2) Step();
  double marked = Now();
  // The strike comes after the start's delay and the 0.4 s wait.
  EXPECT_NEAR(marked - start, p.colorBombEffectDelay + 0.4, 2 * kHalfFrame);
  std::vector<ItemView*> order;
  for (int x : {2, 4, 5}) order.push_back(At(f, x, 0)->itemData->itemView.Get());
  EXPECT_EQ(bomb->HitItems(), order) << "nearer first";
  for (ItemView* v : order) EXPECT_TRUE(v->data->colorBombTarget);
  // The last of three bolts lands 2 steps after the first: the end waits 0.1 s more.
  float end = p.colorBombEffectFlyTime + 2 * p.colorBombEffectEachCellDelay + 0.1f;
  EXPECT_NEAR(bomb->ColorBombDestroyTimer(), end, 2 * kHalfFrame);
  EXPECT_EQ(bonuses.ColorBombDestroyTimer(), bomb->ColorBombDestroyTimer());

  // Just before the end nothing is removed; just after, every target at once.
  while (Now() < marked + end - 2 * kHalfFrame) Step();
  EXPECT_TRUE(ColorBombHits().empty());
  double finished = RunToEnd();
  EXPECT_NEAR(finished, marked + end, 3 * kHalfFrame);
  auto hits = ColorBombHits();
  ASSERT_EQ(hits.size(), 3u);
  for (const auto* h : hits) EXPECT_NEAR(h->at, finished, 2 * kHalfFrame);
  for (int x : {2, 4, 5}) EXPECT_EQ(recorder.Count("HitCell", x + 1, 1), 1) << x;
  EXPECT_EQ(recorder.Count("HitCell", 2, 1), 0) << "green stays";
}

TEST_F(ColorBombTest, TheEndResetsTheRunAndAColourBombSwappedWithAPieceTakesItsColour) {
  GameField* f = BuildRow({G, G, G, R});
  ItemData* red = At(f, 4, 0)->itemData;
  ItemData* colorBomb = At(f, 0, 0)->itemData;
  hub->ActivateColorBomb(*colorBomb, *red);
  RunToEnd();
  ASSERT_FALSE(bomb->ColorBombActivated());
  auto hits = ColorBombHits();
  ASSERT_EQ(hits.size(), 1u) << "red, though green has more pieces";
  EXPECT_EQ(hits[0]->x, 5);
  EXPECT_FALSE(f->fieldData->pauseMatch);
  EXPECT_TRUE(board.InputAvailable(*f));
  EXPECT_FALSE(bonuses.ColorBombActivated());
  EXPECT_EQ(bomb->ColorBombItemView(), nullptr);
  EXPECT_TRUE(bomb->HitItems().empty());
  EXPECT_FALSE(red->colorBombTarget);
  EXPECT_EQ(bomb->HitCellsMaxDelay(), 0);
  EXPECT_NE(At(f, 0, 0)->itemData, colorBomb) << "the bomb left its cell";
  // The colours taken are forgotten: a new run may take any.
  EXPECT_EQ(bomb->GetItemColorForColorBomb(), G);
}

// A bomb that finds nothing to take on a calm board used to stay running for ever: no input,
// matching paused, the level stuck.
TEST_F(ColorBombTest, ABombThatFindsNothingEndsTheRunAtOnce) {
  struct Case {
    const char* name;
    std::vector<ItemColor> available;
  } cases[] = {{"no piece of its colour", {Y}}, {"no colour left", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameField* f = BuildRow({G, B, G});
    SetColors(f, c.available);
    double start = Now();
    Fire(f, 0, 0);
    double ended = RunToEnd(300);
    EXPECT_FALSE(bomb->ColorBombActivated());
    EXPECT_LT(ended - start, 1.0);
    EXPECT_FALSE(f->fieldData->pauseMatch);
    EXPECT_TRUE(board.InputAvailable(*f));
    EXPECT_TRUE(ColorBombHits().empty());
    recorder.calls.clear();
    f->Clear();
  }
}

TEST_F(ColorBombTest, ARunWaitsForBlastsUnderWay) {
  GameField* f = BuildRow({R, G});
  double start = Now();
  Fire(f, 0, 0);
  bomb->SetHitCellsMaxDelay(1.0f);
  while (bomb->HitItems().empty() && Now() - start < 3) Step();
  // The strike waits the start's 0.4 s plus the pending second.
  EXPECT_GT(Now() - start, 1.0);
  RunToEnd();
  EXPECT_EQ(ColorBombHits().size(), 1u);
}

TEST_F(ColorBombTest, ABoardThatNeverSettlesEndsTheRunAfterTheLongestWait) {
  GameField* f = BuildRow({R, G, R});
  // A piece that never comes to rest keeps the board from ever being calm.
  At(f, 2, 0)->itemData->itemView->willRemoved = true;
  double start = Now();
  Fire(f, 0, 0);
  while (Now() - start < ColorBombActivator::kMaxSettleWait - 0.1) Step();
  EXPECT_TRUE(bomb->ColorBombActivated()) << "still waiting for the board";
  double ended = RunToEnd(60);
  EXPECT_FALSE(bomb->ColorBombActivated());
  EXPECT_LT(ended - start, ColorBombActivator::kMaxSettleWait + 0.5);
  EXPECT_EQ(ColorBombHits().size(), 2u);
  At(f, 2, 0)->itemData->itemView->willRemoved = false;
}

// A colour bomb on carpet lays it under each of its targets as the target's bolt lands.
TEST_F(ColorBombTest, OnCarpetItLaysCarpetUnderEachTargetAsItsBoltLands) {
  GameField* f = BuildRow({G, R, G, R, R});
  At(f, 0, 0)->itemData->activateOnCarpet = true;
  Fire(f, 0, 0);
  RunToEnd();
  for (int x : {2, 4, 5}) EXPECT_TRUE(At(f, x, 0)->IsCarpet()) << x;
  for (int x : {1, 3}) EXPECT_FALSE(At(f, x, 0)->IsCarpet()) << x << " is not a target";
}

// On a large board a colour has hundreds of pieces: the bolts still all leave within the
// longest span, so the run ends in seconds rather than minutes.
TEST_F(ColorBombTest, ManyTargetsShareTheLongestBoltSpanAndTheRunEndsInIt) {
  std::vector<std::string> picture(8, std::string(10, '.'));
  picture[0][0] = 'C';
  GameField* f = BuildAscii(picture);
  int targets = 0;
  for (CellData& c : f->fieldData->cellsData)
    if (c.itemData && c.itemData->gameItem == GameItem::ColorChip) c.itemData->itemColor = R, ++targets;
  ASSERT_GT((targets - 1) * GameParameters::Instance().colorBombEffectEachCellDelay, ColorBombActivator::kMaxBoltSpan);
  SetColors(f, {R, G, B});
  bomb = hub->ColorBomb();
  double start = Now();
  Fire(f, 0, 0);
  while (bomb->HitItems().empty() && Now() - start < 2) Step();
  ASSERT_EQ(static_cast<int>(bomb->HitItems().size()), targets);
  const float end = GameParameters::Instance().colorBombEffectFlyTime + ColorBombActivator::kMaxBoltSpan + 0.1f;
  EXPECT_NEAR(bomb->ColorBombDestroyTimer(), end, 2 * kHalfFrame);
  const double marked = Now();
  EXPECT_NEAR(RunToEnd(1200), marked + end, 3 * kHalfFrame);
}

TEST_F(ColorBombTest, EachMarkedPieceTremblesOnceItsPulseHasGrown) {
  GameField* f = BuildRow({G, R, R, R, R, R, R});
  const GameParameters& p = GameParameters::Instance();
  Fire(f, 0, 0);
  double start = Now();
  while (bomb->HitItems().empty() && Now() - start < 2) Step();
  auto shaking = [&](int x) {
    ItemData* item = At(f, x, 0)->itemData;
    ShadowView* shadow = item && item->itemView.Get() ? item->itemView->GetComponentInChildren<ShadowView>(true) : nullptr;
    return shadow && shadow->sprite.Get() && shadow->sprite->GetComponent<ShakeRotationDeformation>() != nullptr;
  };
  ASSERT_NE(At(f, 2, 0)->itemData->itemView->GetComponentInChildren<ShadowView>(true), nullptr);
  double marked = Now();
  // The nearest target's pulse starts when its bolt lands and grows for 0.22 s; the next one's a
  // step later.
  double grown = marked + p.colorBombEffectFlyTime + 0.22;
  while (Now() < grown - 2 * kHalfFrame) Step();
  EXPECT_FALSE(shaking(2)) << "still growing";
  while (Now() < grown + 2 * kHalfFrame) Step();
  EXPECT_TRUE(shaking(2));
  EXPECT_FALSE(shaking(3));
  while (Now() < grown + p.colorBombEffectEachCellDelay + 2 * kHalfFrame) Step();
  EXPECT_TRUE(shaking(3));
  EXPECT_FALSE(shaking(1)) << "the other colour stays still";
}
