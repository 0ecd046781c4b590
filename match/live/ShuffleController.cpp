/*
 * Runs a reshuffle as two delayed calls queued by Shuffle(FieldData&): the mixing and, later, the
 * end. The mixing changes field data first: items swap cells, a planted trio gets its colour and
 * ready matches are recoloured. The views still stand in their old places then, so MoveToCell can
 * slide each one from where it was to where its data now sits. The flag shuffleInProcess spans
 * both calls and turns away a second request until ShuffleEnd or Cancel clears it.
 */
#include "match/live/ShuffleController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "field/CellData.h"
#include "field/ChipsCombinationUtil.h"
#include "field/FieldData.h"
#include "field/HintsLevelFlow.h"
#include "field/ItemData.h"
#include "match/live/CellView.h"
#include "match/live/GameField.h"
#include "match/live/InputManager.h"
#include "match/live/LiveGravity.h"
#include "match/views/ItemView.h"
#include "match/views/ObstacleViews.h"
#include "match/views/ShadowView.h"
#include "match/views/ViewDeformationController.h"
#include "shell/GameConfiguration.h"
#include "shell/SoundSheduler.h"

ENGINE_COMPONENT(ShuffleController, "ShuffleController");

// Offsets (dx, dy) with y downward: a, b, gap, mover.
const std::array<ShuffleController::Pattern, ShuffleController::kPatternCount> ShuffleController::cellsPatterns = {{
    {{1, 1}, {2, 0}, {1, 0}, {1, 1}},
    {{1, -1}, {2, 0}, {1, 0}, {1, -1}},
    {{1, 1}, {0, 2}, {0, 1}, {1, 1}},
    {{-1, 1}, {0, 2}, {0, 1}, {-1, 1}},
    {{0, 2}, {0, 3}, {0, 1}, {0, 0}},
    {{0, 1}, {0, 3}, {0, 2}, {0, 3}},
    {{1, 0}, {3, 0}, {2, 0}, {3, 0}},
    {{2, 0}, {3, 0}, {1, 0}, {0, 0}},
    {{1, 1}, {1, 2}, {1, 0}, {0, 0}},
    {{-1, 1}, {-1, 2}, {-1, 0}, {0, 0}},
    {{-1, -1}, {-1, -2}, {-1, 0}, {0, 0}},
    {{1, -1}, {1, -2}, {1, 0}, {0, 0}},
    {{1, -1}, {2, -1}, {0, -1}, {0, 0}},
    {{-1, -1}, {-2, -1}, {0, -1}, {0, 0}},
    {{1, 1}, {2, 1}, {0, 1}, {0, 0}},
    {{-1, 1}, {-2, 1}, {0, 1}, {0, 0}},
}};

namespace {
void Play(const char* clip) {
  if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound(clip, 1);
}

// Swaps the items of two cells and repairs their back links, through which MoveToCell later finds
// the new cell. The views are left alone. Either cell may be empty.
void Exchange(CellData* a, CellData* b) {
  std::swap(a->itemData, b->itemData);
  if (a->itemData) a->itemData->cellData = a;
  if (b->itemData) b->itemData->cellData = b;
}

// Direction in the board plane: z is dropped before the length is taken. Points that practically
// coincide give the zero vector instead of a division by zero, and MoveToCell tests for that
// result.
engine::Vector3 Normalised(engine::Vector3 v) {
  v.z = 0;
  float len = v.Magnitude();
  return len > 1e-6f ? v / len : engine::Vector3{};
}
}  // namespace

ShuffleController::ShuffleController() {
  // The names must match the strings given to Invoke and CancelInvoke. Shuffle is overloaded, so a
  // lambda picks the version without parameters.
  RegisterMethod("Shuffle", [this] { Shuffle(); });
  RegisterMethod("ShuffleEnd", &ShuffleController::ShuffleEnd);
}

GameField* ShuffleController::Field() {
  if (!gameField) gameField = GetComponent<GameField>();
  return gameField.Get();
}

void ShuffleController::Shuffle(FieldData& data) {
  if (shuffleInProcess) return;
  fieldData = &data;
  shuffleInProcess = true;
  // Armed before the screen is told, so a hint that throws or clears the field leaves no
  // reshuffle hanging.
  Invoke("Shuffle", kShuffleDelay);
  Invoke("ShuffleEnd", kShuffleEndDelay);
  Play("m3_no_moves_snd");
  GameField* field = Field();
  if (IHintsLevelFlow* flow = field ? field->hintsLevelFlow : nullptr) flow->ShowNoMovesHint();
  else engine::Log("no moves left: reshuffle");
}

// An early return leaves shuffleInProcess set, but ShuffleEnd was queued separately and still
// clears it.
void ShuffleController::Shuffle() {
  GameField* field = Field();
  // The field may have been rebuilt since the announcement.
  if (!field || !fieldData || field->fieldData.get() != fieldData) return;
  for (InputManager* input : engine::SceneManager::FindObjectsOfType<InputManager>())
    if (input->gameField.Get() == field) input->UnselectCell();
  Play("m3_reshuffle_snd");

  std::vector<CellData*> cells;
  for (CellData& cell : fieldData->cellsData)
    if (CellData::CellIsValidForShuffle(&cell)) cells.push_back(&cell);
  // Random order first, because ShuffleCells takes its cells from the front.
  engine::Random::Shuffle(cells);
  ShuffleCells(cells);

  // A level without colours has nothing to plant with.
  std::vector<CellData*> planted = GetCombinationCells();
  ItemColor color = planted.empty() ? ItemColor::None : fieldData->GetRandomColor();
  if (color != ItemColor::None) {
    for (CellData* cell : planted) cell->itemData->itemColor = color;
    // With one or two colours this step is skipped, and matches made by the mixing stay on the
    // board.
    if (fieldData->availableColors.colors.size() > 2) BreakUpMatches(planted);
  }

  // This comes last because MoveToCell needs the item's final cell to work out its slide.
  for (CellData& cell : fieldData->cellsData)
    if (CellData::CellIsValidForShuffle(&cell))
      if (ItemView* view = cell.itemData->itemView.Get()) MoveToCell(*view);
}

void ShuffleController::ShuffleCells(std::vector<CellData*> cells) {
  while (cells.size() >= 2) {
    // Starting at 1 keeps the front cell from being paired with itself. Both cells then leave the
    // list, so an item moves at most once: five cells give two swaps and one cell left as it was.
    int r = engine::Random::RangeInclusive(1, static_cast<int>(cells.size()) - 1);
    Exchange(cells[0], cells[static_cast<size_t>(r)]);
    // The higher index goes first. With r = 3, removing the front first would shift the list and
    // drop the cell that was at index 4.
    cells.erase(cells.begin() + r);
    cells.erase(cells.begin());
  }
}

CellData* ShuffleController::At(const CellData* cell, Offset o) const {
  if (!cell || !fieldData) return nullptr;
  int x = cell->x + o.dx, y = cell->y + o.dy;
  if (x < 0 || x >= fieldData->fieldWidth) return nullptr;
  return fieldData->GetCellByCoords(x, y);
}

std::vector<ShuffleController::Candidate> ShuffleController::Candidates() const {
  std::vector<Candidate> out;
  if (!fieldData) return out;
  for (CellData& cell : fieldData->cellsData) {
    if (!CellData::CellIsValidForShuffle(&cell)) continue;
    for (int row = 0; row < kPatternCount; ++row) {
      // Example with the first shape and the cell at (3, 4): a is (4, 5), b is (5, 4) and the gap
      // is (4, 4). Moving the item of (4, 5) up into the gap lines up x = 3, 4 and 5 in row 4.
      const Pattern& p = cellsPatterns[static_cast<size_t>(row)];
      CellData* gap = At(&cell, p.gap);
      if (!CellData::CellIsValidForShuffle(At(&cell, p.a)) || !CellData::CellIsValidForShuffle(At(&cell, p.b)) ||
          !CellData::CellIsValidForShuffle(gap))
        continue;
      // The planted move swaps the gap and the mover, so a wall between those two would block it.
      // Walls elsewhere in the shape do not matter.
      if (fieldData->GetWall(gap, At(&cell, p.mover))) continue;
      out.push_back({&cell, row});
    }
  }
  return out;
}

std::vector<CellData*> ShuffleController::CellsOf(const Candidate& candidate) const {
  const Pattern& p = cellsPatterns[static_cast<size_t>(candidate.row)];
  return {candidate.cell, At(candidate.cell, p.a), At(candidate.cell, p.b)};
}

// The draw is over (cell, shape) pairs, so a cell that fits several shapes is proportionally more
// likely to be chosen.
std::vector<CellData*> ShuffleController::GetCombinationCells() {
  std::vector<Candidate> candidates = Candidates();
  if (candidates.empty()) return {};
  return CellsOf(candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))]);
}

// A random new colour can equal the old one or complete another match, so the field is searched
// again after each pass that touched something.
void ShuffleController::BreakUpMatches(const std::vector<CellData*>& planted) {
  GameField* field = Field();
  const auto& colors = fieldData->availableColors.colors;
  std::vector<CellData*> matched;
  for (int pass = 0; pass < kMaxBreakUpPasses; ++pass) {
    ItemData* waitItem = nullptr;
    std::vector<CellGroup> groups = fieldData->FindAdjacentCells(false, waitItem, false);
    if (groups.empty()) return;
    bool changed = false;
    for (const CellGroup& group : groups) {
      CellData* bonusCell = nullptr;
      if (!ChipsCombinationUtil::FindMatchedPattern(group, field->patterns, matched, bonusCell, fieldData->seams.views))
        continue;
      // The planted trio must keep its common colour or the promised move is lost. Only the other
      // cells of the match are recoloured.
      std::erase_if(matched,
                    [&](CellData* c) { return std::find(planted.begin(), planted.end(), c) != planted.end(); });
      if (matched.empty()) continue;
      for (CellData* cell : matched)
        if (CellData::CellIsValidForShuffle(cell))
          cell->itemData->itemColor =
              colors[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(colors.size())))].color;
      changed = true;
    }
    // Nothing was recoloured, so another search would find the same groups.
    if (!changed) return;
  }
  engine::Log("reshuffle: ready matches left after " + std::to_string(kMaxBreakUpPasses) + " passes");
}

// Clears the flag before the field is checked, so a field without data does not block later
// reshuffles.
void ShuffleController::ShuffleEnd() {
  shuffleInProcess = false;
  GameField* field = Field();
  if (!field || !field->fieldData) return;
  // With nothing mixed no piece lands to ask for the next check: ask here.
  const auto& cells = field->fieldData->cellsData;
  if (field->liveBoard &&
      std::none_of(cells.begin(), cells.end(), [](const CellData& c) { return CellData::CellIsValidForShuffle(&c); }))
    field->liveBoard->CheckWithDelay(*field);
  for (CellData& cell : field->fieldData->cellsData) {
    if (!cell.exist || !cell.itemData) continue;
    ItemView* view = cell.itemData->itemView.Get();
    auto* gravity = view ? dynamic_cast<LiveGravity*>(view->gravityComponent.Get()) : nullptr;
    if (gravity) gravity->StartFallWithDelay(0.1f);
  }
}

// Clearing fieldData as well makes the mixing return at its first check. Slides that have already
// started are not stopped here.
void ShuffleController::Cancel() {
  CancelInvoke("Shuffle");
  CancelInvoke("ShuffleEnd");
  shuffleInProcess = false;
  fieldData = nullptr;
}

// The root stays put while its shadow part, or else its first sprite, slides out and fades. The
// root then jumps to the new cell and the part slides in from the opposite side. The view is
// disabled in between and enabled again when the second slide completes.
void ShuffleController::MoveToCell(ItemView& view) {
  ViewDeformationController* deformation = view.deformation.Get();
  if (!deformation) deformation = view.GetComponent<ViewDeformationController>();
  if (deformation) deformation->SetEnabled(false);
  if (view.spriteRenderers().empty()) return;
  CellData* cell = view.data ? view.data->cellData : nullptr;
  CellView* cellView = cell ? cell->cellView.Get() : nullptr;
  if (!cellView) return;
  ShadowView* shadow = view.shadowView.Get();
  if (!shadow) shadow = view.GetComponentInChildren<ShadowView>(true);
  engine::Transform* part = shadow ? shadow->transform() : view.spriteRenderers().front()->transform();

  engine::Vector3 from = view.transform()->position();
  engine::Vector3 target = cellView->transform()->position();
  engine::Vector3 out = Normalised(target - from);
  // An item that kept its cell has no direction of travel, so it slides toward the world origin:
  // from (3, 4) that is (-0.6, -0.8). At the origin itself it just fades out and in.
  if (out == engine::Vector3{}) out = Normalised(engine::Vector3{} - from);
  // The generator link must follow the item to its new cell, or be cleared if that cell is no
  // generator.
  view.generatorTransform = cell->IsGenerator() ? cellView->transform() : nullptr;
  view.generatorLeft = nullptr;
  view.SetEnabled(false);

  // The callbacks run after this function has returned, so they hold references and check them
  // each time.
  engine::Ref<ItemView> ref(&view);
  engine::Ref<engine::Transform> partRef(part);
  engine::Ref<ViewDeformationController> deformationRef(deformation);
  engine::Ref<CellView> cellRef(cellView);
  // The random start keeps items from moving in step. The longest slide ends about 1.67 + 0.2 +
  // 0.3 + 0.5 = 2.67 s after the announcement, before ShuffleEnd at 3 s.
  float delay = engine::Random::Range(0.0f, 0.2f);
  if (delay >= 0.2f) delay = 0;  // the range is [0, 0.2)
  engine::Tweens::Custom(0.3f,
                         [ref, partRef, out](float f) {
                           ItemView* v = ref.Get();
                           engine::Transform* t = partRef.Get();
                           if (!v || !t) return;
                           // The part travels one unit from its root. Alpha reaches 0 at f = 0.83,
                           // so the picture is gone before the slide ends.
                           t->localPosition = out * f;
                           v->SetAlpha(1 - 1.2f * f);
                         })
      .SetEase(engine::Ease::InCubic)
      .SetDelay(delay)
      .SetLink(view.gameObject())
      .OnComplete([ref, partRef, deformationRef, cellRef, out] {
        ItemView* v = ref.Get();
        if (!v) return;
        if (auto* flask = dynamic_cast<FlaskView*>(v)) flask->SetColorImmediately();  // no filling animation
        // The new colour's picture is set here, while the item is faded out, so the change is not
        // seen.
        if (v->data && v->data->itemColor != ItemColor::None && !v->data->IsFlask() && !v->spriteRenderers().empty())
          if (auto config = GameConfiguration::Get())
            if (engine::SpriteRenderer* r = v->spriteRenderers().front().Get())
              r->sprite = config->GetSprite(GameItem::ColorChip, v->data->itemColor);
        if (ShadowView* s = v->shadowView.Get()) s->ForceInitSprite();
        // The position is read again instead of using the target saved at the start, so a cell
        // that has moved meanwhile is still met.
        if (CellView* c = cellRef.Get()) v->transform()->SetPosition(c->transform()->position());
        engine::Tweens::Custom(0.5f,
                               [ref, partRef, out](float f) {
                                 ItemView* w = ref.Get();
                                 engine::Transform* t = partRef.Get();
                                 if (!w || !t) return;
                                 // Runs from -out to zero, which continues the direction of the
                                 // first slide. The clamp keeps the part from passing its resting
                                 // place.
                                 t->localPosition = out * (std::clamp(f, 0.0f, 1.0f) - 1);
                                 w->SetAlpha(f);
                               })
            .SetEase(engine::Ease::OutCubic)
            .SetLink(v->gameObject())
            .OnComplete([ref, partRef, deformationRef] {
              ItemView* w = ref.Get();
              if (!w) return;
              if (engine::Transform* t = partRef.Get()) t->localPosition = {};
              w->SetAlpha(1);
              w->SetEnabled(true);
              if (ViewDeformationController* d = deformationRef.Get()) d->SetEnabled(true);
            });
      });
}
