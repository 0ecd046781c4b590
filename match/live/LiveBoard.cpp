/*
 * Turns a requested move into its outcome: a bump, a free swap, a bonus firing, a matching swap,
 * or a swap that goes back. In an accepted swap the data cells trade items at once while tweens
 * carry the views; a landing then searches for a match from the piece's own cell. A match is cut
 * up pattern by pattern, each pattern killing its pieces or turning them into a bonus. Tween
 * callbacks run long after the call that made them, so they hold the field and views as references
 * and look them up again. The remaining methods answer the data layer's questions about views and
 * bring generated items onto the field.
 */
#include "match/live/LiveBoard.h"

#include "field/BoosterInput.h"

#include <algorithm>
#include <functional>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "field/BoardTutorial.h"
#include "field/CellData.h"
#include "field/ChipsCombinationUtil.h"
#include "field/FieldData.h"
#include "field/FieldQueries.h"
#include "field/GameParameters.h"
#include "field/Generator.h"
#include "field/ItemData.h"
#include "field/ItemUtils.h"
#include "field/MoveSearch.h"
#include "match/bonuses/BonusView.h"
#include "match/live/CellView.h"
#include "match/live/GameField.h"
#include "match/live/LiveBoardInternal.h"
#include "match/live/LiveFieldLoop.h"
#include "match/live/LiveGravity.h"
#include "match/views/ItemView.h"
#include "shell/SoundSheduler.h"
#include "shell/SoundsUtils.h"

using liveboard::FieldRef;
using liveboard::SwipeTime;
using liveboard::ViewOf;

namespace {

// A null cell, or one without a view, gives the origin rather than an error, so a caller that
// needs a real place must check the view itself.
engine::Vector3 CellPosition(const CellData* cell) {
  CellView* v = cell ? cell->cellView.Get() : nullptr;
  return v ? v->transform()->position() : engine::Vector3{};
}

// The clamp holds the result between the two ends: from 0 to 1, a t of 1.1 still gives 1.
engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return a + (b - a) * t;
}

// The items of two cells trade places in the data.
void Exchange(CellData* a, CellData* b) {
  // Only the data changes; the views stay where they are until a tween or SettleView moves them.
  // The back pointers must follow the swap because SettleView and RemovePlaceholder find an item's
  // cell through them. Either cell may be empty.
  std::swap(a->itemData, b->itemData);
  if (a->itemData) a->itemData->cellData = a;
  if (b->itemData) b->itemData->cellData = b;
}

// A view settles into its data cell: parented to the cell's view, at its position.
void SettleView(ItemView* view) {
  // Goes by the cell the data names now, not by where a tween was heading, so a piece reassigned
  // during its slide still ends in its present cell.
  if (!view || !view->data || !view->data->cellData) return;
  if (CellView* cv = view->data->cellData->cellView.Get()) {
    view->transform()->SetParent(cv->transform(), true);
    view->transform()->SetPosition(cv->transform()->position());
  }
}

void Play(const char* clip) {
  if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound(clip, 1);
}
}  // namespace

// Needs the field data to be loaded: without it only the back pointer is set, and the data layer
// gets neither this board's view answers nor a loop. Attaching again reuses the loop component.
void LiveBoard::Attach(GameField& field) {
  field.liveBoard = this;
  if (!field.fieldData) return;
  field.fieldData->seams.views = this;
  // A board without a level flow leaves the seam's present value alone.
  if (levelFlow) field.fieldData->seams.level = levelFlow;
  auto* loop = field.GetComponent<LiveFieldLoop>();
  if (!loop) loop = field.gameObject()->AddComponent<LiveFieldLoop>();
  loop->board = this;
  // The cell must name the item as its main piece, which leaves out ice, since that sits in the
  // cell's separate `ice` slot.
  for (ItemData* item : field.fieldData->itemsData)
    if (item && item->cellData && item->cellData->itemData == item && (item->Movable() || item->IsGround()))
      AddGravity(item->itemView.Get());  // ground is not swapped, but it falls
}

// Looks for the component before adding one, so a second call for the same view does not stack two
// gravities.
void LiveBoard::AddGravity(ItemView* view) {
  if (!view) return;
  auto* g = view->GetComponent<LiveGravity>();
  if (!g) g = view->gameObject()->AddComponent<LiveGravity>();
  g->board = this;
  view->gravityComponent = g;
}

// No input while a colour bomb runs.
bool LiveBoard::InputAvailable(const GameField&) const { return !Hub().ColorBombActivated() && Flow().InputOpen(); }

// Weeds out swipes that cannot start, silently and without side effects; what passes may still end
// as a bump in SwipeCells.
void LiveBoard::SwipeCell(GameField& field, CellData& cell, SwipeDirection direction) {
  if (!field.fieldData) return;
  ItemData* item = cell.itemData;
  if (!cell.exist || !item || item->placeholder || cell.Blocked() || !item->Movable()) return;
  ItemView* view = item->itemView.Get();
  if (!view || !view->Interactable()) return;
  int x = cell.x, y = cell.y;
  switch (direction) {
    case SwipeDirection::SWIPE_RIGHT: ++x; break;
    case SwipeDirection::SWIPE_LEFT: --x; break;
    // Rows count downwards: a swipe up from (3, 4) aims at (3, 3).
    case SwipeDirection::SWIPE_UP: --y; break;
    case SwipeDirection::SWIPE_DOWN: ++y; break;
  }
  // Only x is range-checked here; for y the method relies on the null test after the lookup.
  if (x < 0 || x >= field.fieldData->fieldWidth) return;
  CellData* target = field.fieldData->GetCellByCoords(x, y);
  if (!target) return;
  ItemData* other = target->itemData;
  // A placeholder means another swipe is already heading for that cell. A plainly empty cell is a
  // valid target unless it has a generator.
  if (other) {
    if (other->placeholder) return;
    ItemView* otherView = other->itemView.Get();
    if (otherView && !otherView->Interactable()) return;
  } else if (target->IsGenerator()) {
    return;
  }
  // A tutorial step takes only its own swap, and goes on with it.
  if (!BoardTutorial::SwipeAllowed(cell, *target)) return;
  // Hints are broken only once the swipe is accepted, so a refused one leaves them showing. The
  // field data is tested again afterwards because SwipeCells dereferences it unchecked.
  field.BreakMoveHelp();
  field.BreakBoosterHandHelp();
  if (!field.fieldData) return;
  SwipeCells(field, cell, *target);
}

// Asks about one direction only: origin's item standing in replacing's cell. A swap therefore
// needs two calls, and both must come before Exchange, as the items are read from their old cells.
// The output list is overwritten even when no combination is found.
bool LiveBoard::Predict(GameField& field, CellData* origin, CellData* replacing,
                        std::vector<CellData*>* cellsForRemove) {
  std::vector<CellData*> cells;
  GameItem bonus = GameItem::EmptyCell;
  bool made = MoveSearch::HasCombinationAfterMove(*field.fieldData, field.patterns, origin, origin->itemData, replacing,
                                                  replacing->itemData, cells, bonus);
  if (cellsForRemove) *cellsForRemove = std::move(cells);
  return made;
}

// Tries the outcomes in a fixed order and stops at the first that applies: bump, free swap, colour
// bomb, combination of two bonuses, match, swap back. Moving a branch changes which rule wins, for
// example whether two bonuses combine before they are tested for a match.
void LiveBoard::SwipeCells(GameField& field, CellData& cell, CellData& replaceCell) {
  FieldData& data = *field.fieldData;
  ItemView* first = ViewOf(&cell);
  if (!first) return;
  bool bump = data.GetWall(&cell, &replaceCell) != nullptr;
  ItemData* placeholder = nullptr;
  if (!bump && replaceCell.exist && !replaceCell.itemData) {
    placeholder = data.Make<ItemData>(GameItem::None, ItemColor::None);
    placeholder->placeholder = true;
    placeholder->cellData = &replaceCell;
    replaceCell.itemData = placeholder;
    FieldRef ref(field);
    engine::Tweens::CreateSequence()
        .AppendInterval(SwipeTime() + 0.2f)
        .AppendCallback([this, ref, placeholder] {
          if (GameField* f = ref.Get()) RemovePlaceholder(*f, placeholder);
        })
        .SetLink(field.gameObject());
  }
  // Runs after the placeholder is in, so an empty cell is judged by the placeholder's own Movable.
  if (!bump && (!replaceCell.exist || !replaceCell.itemData || !replaceCell.itemData->Movable() ||
                replaceCell.Blocked() || replaceCell.IsBulbs()))
    bump = true;
  if (bump) {
    // Taken out at once, so the cell is empty again before the bump starts. The timer still fires
    // later, but finds the placeholder's cell pointer null and does nothing.
    if (placeholder) RemovePlaceholder(field, placeholder);
    MoveChipToBlockedCell(field, first, &replaceCell);
    return;
  }
  // This can run the last move's pending obstacle rules, which may change either cell. Hence the
  // items, blocks and activation flags are tested again before anything is swapped.
  SpeedUpControllersTimer(field);
  if (!field.fieldData || !cell.itemData || !replaceCell.itemData) return;
  if (cell.Blocked() || replaceCell.Blocked() || cell.itemData->activated || replaceCell.itemData->activated) return;
  Play("m3_swap_snd");
  LiveFieldLoop* loop = LiveFieldLoop::Of(field);
  ItemView* second = ViewOf(&replaceCell);

  const bool hand = boosters && boosters->SelectedBooster() == BoosterType::Hand;
  if (hand || GameParameters::Instance().freeMove) {
    // A free swap: no match needed, no move counted; the field checks itself a second later.
    Exchange(&cell, &replaceCell);
    // The data has already traded, but the views wait half a second before sliding. Landing still
    // runs FindMatch, as for a normal swap.
    MoveChipToCell(field, first, &replaceCell, true, 0.5f);
    if (second) MoveChipToCell(field, second, &cell, false, 0.5f);
    if (hand) boosters->HandSwapped(field, *first);
    if (loop) loop->Invoke("Check", 1.0f);
    return;
  }

  ItemData* firstItem = cell.itemData;
  ItemData* otherItem = replaceCell.itemData;
  // The partner must have a colour, so a bomb swiped into an empty cell or against a colourless
  // piece goes on to the later branches.
  bool colorBomb = (firstItem->IsColorBomb() && !otherItem->placeholder && otherItem->itemColor != ItemColor::None) ||
                   (otherItem->IsColorBomb() && firstItem->itemColor != ItemColor::None);
  if (bonusHub && colorBomb && second) {
    Exchange(&cell, &replaceCell);
    ActivateColorBomb(field, first, second);
    TakeMove(field);
    return;
  }
  if (bonusActivator && firstItem->IsBonus() && otherItem->IsBonus()) {
    // The combination may empty the cells or drop the field data, so both are tested before the
    // code below touches them. A refused combination falls through to the match search.
    bool combined = bonusActivator->MakeCombo(field, cell, replaceCell);
    if (!field.fieldData || !cell.itemData || !replaceCell.itemData) return;
    if (combined) {
      Play("m3_booster_match_snd");
      if (loop) loop->SetUpdateControllersTime(Hub().ComboActivationDelay() + 0.6f);
      TakeMove(field);
      return;
    }
  }

  std::vector<CellData*> a, b;
  // Each piece is tried in the other's cell, and one success is enough. A placeholder has nothing
  // to match, so its direction is skipped.
  bool forward = Predict(field, &cell, &replaceCell, &a);
  bool backward = !placeholder && Predict(field, &replaceCell, &cell, &b);
  if (!forward && !backward) {
    FakeMove(field, &cell, &replaceCell, true, true);
    return;
  }
  if (loop) loop->SetUpdateControllersTime(SwipeTime() + 0.6f);
  Exchange(&cell, &replaceCell);
  // The lists hold cells, not items, and ViewOf resolves them now. Exchange must come first, or
  // the two swapped cells would yield the views that are leaving them.
  for (const auto* list : {&a, &b})
    for (CellData* c : *list)
      if (ItemView* v = ViewOf(c)) v->damageReceived = true;
  // Arms the moved bonuses: on landing, FindMatch sees the flag and fires them instead of
  // searching for a match. Colour bombs are left out, as they fire through ActivateColorBomb with
  // a partner.
  for (ItemData* moved : {replaceCell.itemData, cell.itemData})
    if (moved && moved->IsBonus() && !moved->IsColorBomb()) moved->activateOnMatchFind = true;
  MoveChipToCell(field, first, &replaceCell, true, 0);
  if (second) MoveChipToCell(field, second, &cell, false, 0);
  TakeMove(field);
}

// Called once for a move that counts. Bumps, free swaps and swaps that slide back do not reach it.
void LiveBoard::TakeMove(GameField& field) {
  (void)field;
  ++movesTaken;
  Flow().DecreaseMovesCount();
}

// Expects the data to be exchanged already and only slides the views past each other. Both slides
// last equally long, so the second one's completion ends both swipes and then hands the pair to
// the hub; if either view is gone by then, nothing fires.
void LiveBoard::ActivateColorBomb(GameField& field, ItemView* item, ItemView* item2) {
  item->StartSwipe(true);
  item2->StartSwipe(false);
  engine::Ref<ItemView> v1(item), v2(item2);
  engine::Vector3 p1 = item->transform()->position(), p2 = item2->transform()->position();
  FieldRef ref(field);
  auto slide = [](engine::Ref<ItemView> view, engine::Vector3 from, engine::Vector3 to) {
    return [view, from, to](float f) {
      if (ItemView* v = view.Get()) v->transform()->SetPosition(Lerp(from, to, f));
    };
  };
  engine::Tweens::Custom(SwipeTime(), slide(v1, p1, p2)).SetEase(engine::Ease::InOutCubic).SetLink(item->gameObject());
  engine::Tweens::Custom(SwipeTime(), slide(v2, p2, p1))
      .SetEase(engine::Ease::InOutCubic)
      .SetLink(item2->gameObject())
      .OnComplete([this, ref, v1, v2] {
        GameField* f = ref.Get();
        ItemView* a = v1.Get();
        ItemView* b = v2.Get();
        if (!f || !a || !b) return;
        a->EndSwipe();
        b->EndSwipe();
        Hub().ActivateColorBomb(*f, *a, *b);
      });
  ScaleTween(item, 1.4f, 0, 0);
  ScaleTween(item2, 0.8f, 0, 0);
}

// Follows the placeholder's own cell pointer, so it clears the right cell even after Exchange
// carried it to the other one. The equality test spares a new piece that has taken the slot. A
// second call does nothing.
void LiveBoard::RemovePlaceholder(GameField& field, ItemData* placeholder) {
  CellData* cell = placeholder->cellData;
  if (cell && cell->itemData == placeholder) cell->itemData = nullptr;
  placeholder->cellData = nullptr;
  (void)field;
}

void LiveBoard::ScaleTween(ItemView* movedItem, float scale, float delay, float duration) {
  if (!movedItem) return;
  // Zero stands for half a swipe, so growing and shrinking together fill one slide: 0.15 s each
  // for a swipe of 0.3 s.
  if (duration == 0) duration = SwipeTime() * 0.5f;
  engine::Transform* t = movedItem->transform();
  engine::Tweens::CreateSequence()
      .AppendInterval(delay)
      .Append(engine::Tweens::Scale(t, scale, duration).SetEase(engine::Ease::OutQuad))
      .Append(engine::Tweens::Scale(t, 1.0f, duration).SetEase(engine::Ease::InQuad))
      .SetLink(movedItem->gameObject());
}

// The data must be exchanged before this call, because on landing the view settles into the cell
// its data names, while the search starts from `cell`. StartSwipe runs at once, even when the
// slide itself is delayed.
void LiveBoard::MoveChipToCell(GameField& field, ItemView* movedItem, CellData* cell, bool topChip, float delay) {
  movedItem->StartSwipe(topChip);
  engine::Ref<ItemView> view(movedItem);
  engine::Vector3 start = movedItem->transform()->position();
  engine::Vector3 end = CellPosition(cell);
  FieldRef ref(field);
  engine::Tweens::Custom(SwipeTime(),
                         [view, start, end](float f) {
                           if (ItemView* v = view.Get()) v->transform()->SetPosition(Lerp(start, end, f));
                         })
      .SetEase(engine::Ease::InOutCubic)
      .SetDelay(delay)
      .SetLink(movedItem->gameObject())
      .OnComplete([this, view, ref, cell] {
        ItemView* v = view.Get();
        GameField* f = ref.Get();
        if (!v || !f) return;
        v->EndSwipe();
        SettleView(v);
        // Both entries are the landing cell, so a bonus from this match is offered the place where
        // the piece arrived. A non-null list also tells FindMatch that the search comes from a
        // swipe.
        std::vector<CellData*> swipeCells{cell, cell};
        FindMatch(*f, *cell, &swipeCells);
      });
  ScaleTween(movedItem, topChip ? 1.4f : 0.8f, delay, 0);
}

// A bump touches views only: the data stays as it was, no match is searched and no move is
// counted.
void LiveBoard::MoveChipToBlockedCell(GameField& field, ItemView* movedItem, CellData* cell) {
  Play("m3_wrong_match_snd");
  CellData* own = movedItem->data ? movedItem->data->cellData : nullptr;
  engine::Vector3 home = CellPosition(own);
  // Without a view to aim at, the target is worked out from the grid at one world unit per cell.
  // World y points up while rows count down, so a cell one row below lies at home.y - 1.
  engine::Vector3 target = cell && cell->cellView.Get() ? CellPosition(cell)
                           : own ? engine::Vector3{home.x + static_cast<float>(cell ? cell->x - own->x : 0),
                                                   home.y - static_cast<float>(cell ? cell->y - own->y : 0), home.z}
                                 : home;
  bool horizontal = own && cell && own->y == cell->y;
  // The piece turns back 0.2 short of the midpoint: from x 0 towards x 1 the midpoint is 0.5 and
  // the turn comes at 0.3.
  engine::Vector3 turn = (home + target) * 0.5f;
  if (horizontal) turn.x += target.x > home.x ? -0.2f : 0.2f;
  else turn.y += target.y > home.y ? -0.2f : 0.2f;
  movedItem->StartSwipe(true);
  engine::Ref<ItemView> view(movedItem);
  engine::Vector3 start = movedItem->transform()->position();
  // At f = 1 a horizontal bump is 0.8 wide and 1.2 high. The way back passes 1 - f, which undoes
  // the squash step by step.
  auto squash = [horizontal](engine::Transform* t, float f) {
    t->localScale =
        horizontal ? engine::Vector3{1 - 0.2f * f, 1 + 0.2f * f, 1} : engine::Vector3{1 + 0.2f * f, 1 - 0.2f * f, 1};
  };
  engine::Tweens::Custom(SwipeTime(),
                         [view, start, turn, squash](float f) {
                           if (ItemView* v = view.Get()) {
                             v->transform()->SetPosition(Lerp(start, turn, f));
                             squash(v->transform(), f);
                           }
                         })
      .SetEase(engine::Ease::Linear)
      .SetLink(movedItem->gameObject())
      .OnComplete([view, turn, home, squash] {
        ItemView* v = view.Get();
        if (!v) return;
        v->EndSwipe();
        v->StartSwipe(false);
        engine::Tweens::Custom(SwipeTime(),
                               [view, turn, home, squash](float f) {
                                 if (ItemView* w = view.Get()) {
                                   w->transform()->SetPosition(Lerp(turn, home, f));
                                   squash(w->transform(), 1 - f);
                                 }
                               })
            .SetEase(engine::Ease::Linear)
            .SetLink(v->gameObject())
            .OnComplete([view] {
              if (ItemView* w = view.Get()) {
                w->EndSwipe();
                w->transform()->localScale = {1, 1, 1};
              }
            });
      });
  (void)field;
}

// Slides the two views across and back while the data stays put. With `checkCombination` the swap
// is judged again at the far end, and may yet become a real move. `cell2` may hold a placeholder
// without a view.
void LiveBoard::FakeMove(GameField& field, CellData* cell1, CellData* cell2, bool topChip, bool checkCombination) {
  ItemView* first = ViewOf(cell1);
  ItemView* second = ViewOf(cell2);
  if (!first) return;
  first->StartSwipe(topChip);
  if (second) second->StartSwipe(false);
  engine::Ref<ItemView> v1(first), v2(second);
  engine::Vector3 p1 = CellPosition(cell1), p2 = CellPosition(cell2);
  FieldRef ref(field);
  auto moveTo = [v1, v2](engine::Vector3 a1, engine::Vector3 b1, engine::Vector3 a2, engine::Vector3 b2) {
    return [v1, v2, a1, b1, a2, b2](float f) {
      if (ItemView* v = v1.Get()) v->transform()->SetPosition(Lerp(a1, b1, f));
      if (ItemView* v = v2.Get()) v->transform()->SetPosition(Lerp(a2, b2, f));
    };
  };
  ScaleTween(first, 1.4f, 0, 0);
  ScaleTween(second, 0.8f, 0, 0);
  // One tween drives both views, so it is linked to the field's object and not to either piece.
  engine::Tweens::Custom(SwipeTime(), moveTo(p1, p2, p2, p1))
      .SetEase(engine::Ease::Linear)
      .SetLink(field.gameObject())
      .OnComplete([this, ref, cell1, cell2, v1, v2, p1, p2, checkCombination, moveTo] {
        GameField* f = ref.Get();
        if (!f) return;
        Play("m3_swap_back_snd");
        ItemView* a = v1.Get();
        ItemView* b = v2.Get();
        if (a) a->EndSwipe();
        if (b) b->EndSwipe();
        // The board may have changed meanwhile.
        bool bothBombs = cell1->IsColorBomb() && cell2->IsColorBomb();
        // Pieces that fell during the slide may have completed a match that SwipeCells did not
        // see. The swap is then kept, and only now are the items exchanged and the move counted.
        if (!bothBombs && checkCombination && cell1->itemData && cell2->itemData &&
            (Predict(*f, cell1, cell2, nullptr) ||
             (!cell2->itemData->placeholder && Predict(*f, cell2, cell1, nullptr)))) {
          // Removed before Exchange, so that cell1 ends up empty instead of receiving the
          // placeholder.
          if (cell2->itemData->placeholder) {
            RemovePlaceholder(*f, cell2->itemData);
          }
          Exchange(cell1, cell2);
          SettleView(a);
          SettleView(b);
          TakeMove(*f);
          std::vector<CellData*> s1{cell1, cell2}, s2{cell2, cell1};
          FindMatch(*f, *cell1, &s1);
          FindMatch(*f, *cell2, &s2);
          return;
        }
        // The roles reverse for the way back: the second piece now passes on top and grows, while
        // the first shrinks.
        if (a) a->StartSwipe(false);
        if (b) b->StartSwipe(true);
        ScaleTween(b, 1.4f, 0, 0);
        ScaleTween(a, 0.8f, 0, 0);
        engine::Tweens::Custom(SwipeTime(), moveTo(p2, p1, p1, p2))
            .SetEase(engine::Ease::Linear)
            .SetLink(f->gameObject())
            .OnComplete([this, ref, cell1, cell2, v1, v2] {
              GameField* g = ref.Get();
              if (!g) return;
              for (const auto& r : {v1, v2})
                if (ItemView* v = r.Get()) {
                  v->EndSwipe();
                  SettleView(v);
                }
              // The timer from SwipeCells may have been here first. With a swipe of 0.3 s it fires
              // at 0.5 s and this runs at 0.6 s; with a swipe of 0.1 s this comes first, at 0.2 s
              // against 0.3 s.
              if (cell2->itemData && cell2->itemData->placeholder) RemovePlaceholder(*g, cell2->itemData);
              FindMatch(*g, *cell1, nullptr);
              FindMatch(*g, *cell2, nullptr);
              CheckWithDelay(*g);
            });
      });
}

// Searches from one piece that has come to rest. An armed bonus fires first, then a piece may
// leave as an artefact, and only then is a match looked for. A null `swipeCells` means the piece
// did not arrive by an accepted swap.
void LiveBoard::FindMatch(GameField& field, CellData& cell, const std::vector<CellData*>* swipeCells) {
  ItemData* item = cell.itemData;
  if (!item || item->placeholder || !field.fieldData) return;
  ItemView* view = item->itemView.Get();
  if (!view) return;
  if (item->activateOnMatchFind) {
    // The bonus stops and fires. One that cannot fire (its blast is not there) rests again as a
    // piece: stopped for good, it would keep the field from ever calming.
    item->activateOnMatchFind = false;
    view->DisableGravity();
    if (bonusActivator) bonusActivator->ActivateOnMatchFind(field, cell);
    // The view is fetched anew, since firing may have removed or replaced the one read above.
    auto* bonus = dynamic_cast<BonusView*>(item->itemView.Get());
    // Also one the activator turned away (the level is over): it waits as a piece for the final
    // blast.
    if (!item->killed && !item->activated && (!bonus || !bonus->Activated()))
      if (ItemView* v = item->itemView.Get()) v->EnableGravity();
    return;
  }
  if (view->CheckArtefactOut()) return;
  // The marks are scratch space kept by the field data, so they must be reset to the present
  // number of cells before each search. The group is local and survives a later search.
  CheckedCells& checked = field.fieldData->Scratch();
  checked.Reset(field.fieldData->cellsData.size());
  CellGroup group;
  ItemData* waitFor = field.fieldData->FindAdjacent(&cell, item->gameItem, item->itemColor, checked, group,
                                                    swipeCells == nullptr, false);
  // The list is taken out before the loop, so a waiter that restarts its search can enlist here
  // again without disturbing the iteration. Only waiters outside this group that have long been
  // idle start over.
  auto waiters = std::move(view->moveDoneWaiters);
  view->moveDoneWaiters.clear();
  for (auto& w : waiters) {
    ItemView* wv = w.Get();
    if (!wv) continue;
    bool inGroup =
        wv->data && wv->data->cellData && std::find(group.begin(), group.end(), wv->data->cellData) != group.end();
    if (!inGroup && wv->LongIdle()) wv->ResetMatchFinding();
  }
  // A neighbour still has to settle before the group is final. This view enlists with it and stops
  // here; the awaited piece's own search later wakes it or takes it into the group.
  if (waitFor) {
    if (ItemView* awaited = waitFor->itemView.Get()) {
      view->ItemIsWaiting();
      awaited->moveDoneWaiters.emplace_back(view);
    }
    return;
  }
  // A pair is handed on as well; the patterns decide whether a group is large enough.
  if (group.size() > 1) MakeCombinations(field, group, swipeCells);
}

// Takes one pattern out of the group, then calls itself on the remaining cells until no pattern
// fits. If a pattern takes 5 of 7 cells, the other 2 are tried again. A found pattern must fill
// `cellsForRemove`: front() and the shrinking of the rest depend on it. The result tells only
// whether a first pattern was found.
bool LiveBoard::MakeCombinations(GameField& field, const std::vector<CellData*>& matchedCells,
                                 const std::vector<CellData*>* swipeCells) {
  if (matchedCells.empty()) return false;
  std::vector<CellData*> cellsForRemove;
  CellData* patternCell = nullptr;
  const CombinationPattern* pattern = ChipsCombinationUtil::FindMatchedPattern(
      matchedCells, field.patterns, cellsForRemove, patternCell, field.fieldData->seams.views);
  if (!pattern) return false;
  HitCarpet(field, cellsForRemove);
  if (pattern->bonus != GameItem::EmptyCell) {
    // When every cell is blocked, the match only hits the blocks and no piece is free to become a
    // bonus, so none is made.
    bool allBlocked =
        std::all_of(cellsForRemove.begin(), cellsForRemove.end(), [](CellData* c) { return c->Blocked(); });
    if (allBlocked) {
      SoundsUtils::PlayMatchSound();
      SimpleDie(field, cellsForRemove);
      return true;
    }
    CellData* bonusCell =
        ChipsCombinationUtil::GetBonusSpawnCell(patternCell, cellsForRemove, swipeCells, field.fieldData->seams.views);
    if (!bonusCell) bonusCell = cellsForRemove.front();
    Play("m3_booster_charge_snd");
    DieWithMatch3Bonus(field, cellsForRemove, bonusCell, pattern->bonus, true);
  } else {
    SoundsUtils::PlayMatchSound();
    SimpleDie(field, cellsForRemove);
  }
  std::vector<CellData*> rest;
  for (CellData* c : matchedCells)
    if (std::find(cellsForRemove.begin(), cellsForRemove.end(), c) == cellsForRemove.end()) rest.push_back(c);
  // The swiped cells apply to the first pattern only; later ones place their bonus without that
  // preference.
  MakeCombinations(field, rest, nullptr);
  if (field.fieldData) field.BreakMoveHelp();
  return true;
}

// Deaths are staggered but the data goes together. With a chipDieDelay of 0.05 and three cells,
// the pieces die at 0, 0.05 and 0.1 s, and all share a removal time of 0.15 s plus
// chipDataRemoveDelay. Null and blocked cells still use up a step.
void LiveBoard::SimpleDie(GameField& field, const std::vector<CellData*>& dieCells) {
  const GameParameters& params = GameParameters::Instance();
  float n = static_cast<float>(dieCells.size());
  // The events hear of the match once: how many died, with the last one's kind and colour.
  int killed = 0;
  GameItem lastKind = GameItem::None;
  ItemColor lastColor = ItemColor::None;
  engine::Vector3 lastPosition;
  for (size_t i = 0; i < dieCells.size(); ++i) {
    CellData* cell = dieCells[i];
    if (!cell) continue;
    // A block absorbs the match: it takes the hit, and the piece under it neither dies nor counts
    // as killed.
    if (cell->Blocked()) {
      HitBlock(field, *cell, 0);
      continue;
    }
    HitAround(field, *cell, ItemColor::None);
    HitPlate(field, *cell, 0);
    if (ItemData* item = cell->itemData) {
      ++killed;
      lastKind = item->gameItem;
      lastColor = item->itemColor;
      if (CellView* view = cell->cellView.Get()) lastPosition = view->transform()->position();
    }
    field.KillItem(cell->itemData, params.chipDieDelay * static_cast<float>(i),
                   params.chipDieDelay * n + params.chipDataRemoveDelay, true);
  }
  if (killed > 0) Hooks().CountGameItemKill(lastKind, lastColor, lastPosition, killed, 0);
}

void LiveBoard::DieWithMatch3Bonus(GameField& field, std::vector<CellData*>& dieCells, CellData* bonusCell,
                                   GameItem bonusItem, bool hitAround) {
  std::vector<CellData*> blocked;
  for (CellData* cell : dieCells) {
    if (!cell) continue;
    if (cell->Blocked()) {
      HitBlock(field, *cell, 0);
      blocked.push_back(cell);
    } else if (hitAround) {
      HitAround(field, *cell, ItemColor::None);
      HitPlate(field, *cell, 0);
    }
  }
  // This is the caller's own list, so MakeCombinations works out its rest without the blocked
  // cells in it.
  dieCells.erase(
      std::remove_if(dieCells.begin(), dieCells.end(),
                     [&](CellData* c) { return !c || std::find(blocked.begin(), blocked.end(), c) != blocked.end(); }),
      dieCells.end());
  if (bonusMaker) {
    bonusMaker->MakeBonus(field, dieCells, bonusCell, bonusItem);
    // For the events: the new bonus, and the pieces that went into it with the kind and colour
    // of the first, read now (a first cell that is the bonus's own carries the bonus: nothing).
    engine::Vector3 at;
    if (CellView* view = bonusCell ? bonusCell->cellView.Get() : nullptr) at = view->transform()->position();
    Hooks().CountGameItemInit(bonusItem, at, 1);
    if (!dieCells.empty()) {
      const ItemData* first = dieCells.front()->itemData;
      Hooks().CountGameItemKill(first ? first->gameItem : GameItem::None, first ? first->itemColor : ItemColor::None,
                                at, static_cast<int>(dieCells.size()), 0);
    }
    return;
  }
  engine::Log("no bonus maker: the pieces of a bonus match die plainly");
  SimpleDie(field, dieCells);
}

// Every kill counts by kind, but only colour chips with a colour count by colour. The range test
// guards the eight slots of `chipKills`.
void LiveBoard::CountChipKill(const ItemData& data) {
  ++killsByKind[data.gameItem];
  if (data.gameItem != GameItem::ColorChip || data.itemColor == ItemColor::None) return;
  int c = static_cast<int>(data.itemColor);
  if (c >= 0 && c < 8) ++chipKills[c];
}

namespace {
ItemView* ViewOfItem(const ItemData& item) { return item.itemView.Get(); }
}  // namespace

bool LiveBoard::HasView(const ItemData& item) const { return ViewOfItem(item) != nullptr; }
// An item without a view counts as long idle, whereas IsCalm, WillRemoved and IsFall answer false
// for it. Callers must not treat "not calm" as proof that something is moving.
bool LiveBoard::LongIdle(const ItemData& item) const {
  ItemView* v = ViewOfItem(item);
  return !v || v->LongIdle();
}
bool LiveBoard::IsCalm(const ItemData& item) const {
  ItemView* v = ViewOfItem(item);
  return v && v->IsCalm();
}
bool LiveBoard::WillRemoved(const ItemData& item) const {
  ItemView* v = ViewOfItem(item);
  return v && v->willRemoved;
}
bool LiveBoard::IsFall(const ItemData& item) const {
  ItemView* v = ViewOfItem(item);
  GravityComponent* g = v ? v->gravityComponent.Get() : nullptr;
  return g && g->IsFall();
}
bool LiveBoard::CellHasView(const CellData& cell) const { return cell.cellView.Get() != nullptr; }
engine::Vector2 LiveBoard::CellWorldPosition(const CellData& cell) const {
  engine::Vector3 p = CellPosition(&cell);
  return {p.x, p.y};
}
void LiveBoard::ActivateBonus(GameField& field, CellData& cell) {
  if (!bonusActivator) return;
  // A tap that fires is a move: the last move's obstacle rules run first, this one's after the
  // blast, and the level counts it.
  LiveFieldLoop* loop = LiveFieldLoop::Of(field);
  const bool movedBefore = loop && loop->fieldAfterPlayerMove;
  // Both flags are read before SpeedUpControllersTimer, which can change them. If nothing fires,
  // the after-move mark survives only when no update was pending: a marked field with 0.3 s left
  // on the timer ends up unmarked.
  const bool pending = loop && (loop->updateControllersTime > 0 || loop->updateTimeStoppedByAirplane);
  SpeedUpControllersTimer(field);
  if (!bonusActivator->ActivateBonus(field, cell)) {
    // Nothing fired: no move. A pending update of the last move has run, as it would have anyway.
    if (loop) loop->fieldAfterPlayerMove = movedBefore && !pending;
    return;
  }
  // The blast may have ended the field, and then there is no timer to set and no move to count.
  if (!field.fieldData) return;
  if (loop) loop->SetUpdateControllersTime(SwipeTime() + 0.6f);
  TakeMove(field);
}
void LiveBoard::ActivateDish(GameField& field, ItemView& dish) {
  if (bonusActivator) bonusActivator->ActivateDish(field, dish);
}
void LiveBoard::GenerateItem(GameField& field, CellData& cell, bool setPositionOverGenerator, float fallingDistance) {
  if (!cell.generator || !field.fieldData) return;
  std::unique_ptr<ItemData> made = cell.generator->CreateItem(&cell);
  // The field data takes ownership of the new item, and the raw pointer is used from here on.
  ItemData* item = field.fieldData->Adopt(std::move(made));
  if (!item) return;  // a level without colours generates nothing
  GenerateItem(field, item, cell, setPositionOverGenerator, fallingDistance);
}

// Enters the item into the data before its view exists. If no view can be made, the item stays in
// the cell without one and null is returned. The slot is overwritten without a look, so the caller
// must pass a cell where it is free.
ItemView* LiveBoard::GenerateItem(GameField& field, ItemData* item, CellData& cell, bool setPositionOverGenerator,
                                  float fallingDistance) {
  item->generatorCell = &cell;
  item->cellData = &cell;
  field.fieldData->AddItem(item);
  // Ice has a slot of its own, so it can be generated over a piece without displacing it. It also
  // gets no gravity below.
  if (item->gameItem == GameItem::Ice) cell.ice = item;
  else cell.itemData = item;
  ItemView* view = field.InstantiateItemView(item->gameItem, nullptr);
  if (!view) return nullptr;
  if (CellView* cv = cell.cellView.Get()) view->generatorTransform = cv->transform();
  item->itemView = view;
  // The item is linked to its view before Init, and gravity is added only after it.
  view->Init(item);
  Hooks().CountGameItemInit(item->gameItem, CellPosition(&cell), 1);
  if (item->gameItem != GameItem::Ice) AddGravity(view);
  // The view starts small and one unit above its cell: for a cell at y 2 it appears at y 3 with
  // scale 0.3. The falling distance reaches only a view that has gravity.
  if (setPositionOverGenerator) {
    engine::Vector3 p = CellPosition(&cell);
    view->transform()->SetPosition({p.x, p.y + 1, p.z});
    view->SetScale(0.3f);
    if (auto* g = view->GetComponent<LiveGravity>()) g->SetFallingDistance(fallingDistance);
  }
  return view;
}
