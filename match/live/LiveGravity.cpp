/*
 * Moves a piece down the board, frame by frame, through the states Idle, FallWaiting, Fall and
 * Calm and back to Idle. The data runs ahead of the picture: a falling piece takes the next cell
 * in the field data first, then its view travels there. Ground blocks stacked on a falling ground
 * block stop moving themselves and are carried by it until it lands, turns sideways or enters a
 * portal. A portal ends the old piece and makes a copy at the exit while the old view sinks out of
 * sight. Calls into the board can destroy this component, so it is tested with IsAlive after them.
 */
#include "match/live/LiveGravity.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "field/CellData.h"
#include "field/DropController.h"
#include "field/FieldData.h"
#include "field/GameParameters.h"
#include "field/ItemData.h"
#include "field/SpecialItemData.h"
#include "match/live/CellView.h"
#include "match/live/GameField.h"
#include "match/live/LiveBoard.h"
#include "match/views/ItemView.h"
#include "match/views/ViewDeformationController.h"
#include "shell/SoundSheduler.h"

ENGINE_COMPONENT(LiveGravity, "LiveGravity");

namespace {
// A cell without a view gives the origin, not an error, so callers should pass cells that are
// shown.
engine::Vector3 CellPosition(const CellData* cell) {
  CellView* v = cell ? cell->cellView.Get() : nullptr;
  return v ? v->transform()->position() : engine::Vector3{};
}

// Interpolates the speed table by rows fallen: with entries 2 and 4 at the start, a distance of
// 0.25 gives 2.5. Past the end both indices meet at the last entry, which is the top speed. The
// table must not be empty.
float SpeedAt(float distance) {
  const auto& speeds = GameParameters::Instance().fallSpeed;
  int last = static_cast<int>(speeds.size()) - 1;
  int a = std::clamp(static_cast<int>(std::floor(distance)), 0, last);
  int b = std::clamp(a + 1, 0, last);
  float t = std::clamp(distance - static_cast<float>(a), 0.0f, 1.0f);
  return speeds[static_cast<size_t>(a)] + (speeds[static_cast<size_t>(b)] - speeds[static_cast<size_t>(a)]) * t;
}
}  // namespace

LiveGravity::LiveGravity() { RegisterMethod("StartFall", &LiveGravity::StartFall); }

ItemView* LiveGravity::View() {
  if (!itemView_) itemView_ = GetComponent<ItemView>();
  return itemView_;
}

// A non-null result means that both the view and the field's data exist. Update tests it once, and
// the step methods rely on that when they use View() and Field() directly.
GameField* LiveGravity::Field() {
  ItemView* v = View();
  GameField* f = v ? v->gameField() : nullptr;
  return f && f->fieldData ? f : nullptr;
}

bool LiveGravity::LongIdle() const {
  return currentItemState == ItemState::Idle && idleTimer >= GameParameters::Instance().maxIdleTime;
}

// Sets the extra wait instead of adding to it, so repeated calls do not pile up. IdleStep spends
// it on the next wait and zeroes it.
void LiveGravity::AddWaitingTime() { additionalWaitingTime = GameParameters::Instance().diagonalUpMoveWaitingTime; }

void LiveGravity::OnDisable() {
  fallingDistance = 0;
  movingSpeed = 0;
  ClearDependents();
}

// A carrier that goes leaves no block hanging in the air.
void LiveGravity::OnDestroy() { ClearDependents(); }

namespace {
LiveGravity* GravityOf(ItemView* view) { return view ? view->GetComponent<LiveGravity>() : nullptr; }

bool LiveGround(const ItemView* view) {
  return view && view->IsAlive() && !view->willRemoved && view->data && !view->data->killed && view->data->IsGround();
}
}  // namespace

// Lets go of the carried blocks and starts their own fall. The list is swapped out first because
// StartFall can rebuild dependents while this loop is running.
void LiveGravity::ClearDependents() {
  if (dependentViews.empty()) return;
  std::vector<engine::Ref<ItemView>> released;
  released.swap(dependentViews);
  for (const auto& ref : released)
    if (LiveGravity* g = GravityOf(ref.Get())) g->isDependent = false;
  // A second pass, after all flags are down: with A below B, starting A may make B its rider
  // again, and B must then not be started separately.
  for (const auto& ref : released)
    if (LiveGravity* g = GravityOf(ref.Get()); g && g->IsAlive() && !g->isDependent) g->StartFall();
}

// Rebuilds the stack carried by this ground block from what the field holds now. Other pieces, and
// blocks that ride themselves, carry nothing.
void LiveGravity::UpdateDependentGravities() {
  ItemView* v = View();
  GameField* f = Field();
  if (!v || !f || isDependent || !v->data || !v->data->IsGround() || !v->data->cellData) return;
  ClearDependents();
  // Releasing the old riders starts falls, and these may have removed this block or put it on
  // another carrier.
  if (!IsAlive() || isDependent || !LiveGround(v)) return;
  FieldData& fd = *f->fieldData;
  CellData* cell = v->data->cellData;
  CellData* next = nullptr;
  DropStep step = DropStep::None;
  // A block about to go sideways takes nobody along, as riders can only keep to its column.
  if (DropController::NextCellAvailable(fd, cell, next, step) && next && next->x != cell->x) return;
  // Climbs the column, where a smaller y is higher, until a gap, a wall or a piece that is not
  // live ground. Entry i of dependentViews thus sits i + 1 rows above the carrier, which
  // UpdateDependentsPositions counts on.
  for (CellData* below = cell;;) {
    CellData* above = fd.GetCellByCoords(below->x, below->y - 1);
    if (!above || !above->exist || !above->itemData || fd.GetWall(above, below)) break;
    ItemView* av = above->itemData->itemView.Get();
    LiveGravity* ag = GravityOf(av);
    if (!LiveGround(av) || !ag || ag == this) break;
    // It rides on this one now (also when a block between took it a moment ago); what it
    // carried itself is carried from here.
    ag->dependentViews.clear();
    ag->isDependent = true;
    dependentViews.emplace_back(av);
    below = above;
  }
}

// Brings the riders' cells and views into line with the carrier. It has to run after the carrier's
// own cell and position are set for the frame.
void LiveGravity::UpdateDependentsPositions() {
  ItemView* v = View();
  GameField* f = Field();
  if (dependentViews.empty() || !v || !f || !v->data || !v->data->cellData) return;
  FieldData& fd = *f->fieldData;
  const CellData* cell = v->data->cellData;
  engine::Vector3 base = v->transform()->position();
  bool rebuild = false;
  for (size_t i = 0; i < dependentViews.size(); ++i) {
    ItemView* d = dependentViews[i].Get();
    LiveGravity* dg = GravityOf(d);
    if (!LiveGround(d) || !dg || dg->diagonalFall) {
      rebuild = true;
      continue;
    }
    const int rows = static_cast<int>(i) + 1;
    CellData* target = fd.GetCellByCoords(cell->x, cell->y - rows);
    ItemData* data = d->data;
    // The carrier has changed cell. Going from the bottom up, each rider enters the cell just
    // vacated below it: carrier 4 to 5, first rider 3 to 4, second 2 to 3. The reverse order would
    // find every target still taken.
    if (data->cellData != target) {
      CellData* from = data->cellData;
      // The field no longer matches the list, so nothing is overwritten and the stack is built
      // anew from the cells.
      if (!target || !from || from->itemData != data || target->itemData) {
        UpdateDependentGravities();
        return;
      }
      from->itemData = nullptr;
      target->itemData = data;
      data->cellData = target;
    }
    // World y grows upward, one unit per row, while cell y grows downward; hence plus here and
    // minus in the cell lookup.
    d->transform()->SetPosition({base.x, base.y + static_cast<float>(rows), base.z});
  }
  // Left until after the loop because rebuilding replaces the list being walked.
  if (rebuild) UpdateDependentGravities();
}

void LiveGravity::StartFallWithDelay(float delay) {
  // Makes the coming StartFall skip the cell view's ItemFallingOnCellView once; StartFall then
  // clears it.
  afterReshuffle = true;
  Invoke("StartFall", delay);
}

void LiveGravity::StartFall() {
  if (currentItemState == ItemState::Fall) return;
  ItemView* v = View();
  if (!afterReshuffle && v && v->data && v->data->cellData)
    if (CellView* cv = v->data->cellData->cellView.Get()) cv->ItemFallingOnCellView();
  // Set before the dependents are rebuilt, so a StartFall that comes back to this piece returns at
  // once.
  currentItemState = ItemState::Fall;
  const auto& speeds = GameParameters::Instance().fallSpeed;
  // A piece stopped in mid-fall goes on at the speed of the whole rows it has fallen: with speeds
  // 2, 4, 6 and a distance of 1.7 it starts at 4. A fresh fall starts at the first entry.
  movingSpeed =
      fallingDistance > 0 ? speeds[std::min(static_cast<size_t>(fallingDistance), speeds.size() - 1)] : speeds[0];
  afterReshuffle = false;
  UpdateDependentGravities();
}

void LiveGravity::ResetDiagonalFall() {
  if (!diagonalFall) return;
  diagonalFall = false;
  if (ItemView* v = View()) v->StopDiagonalFall();
}

// Tells whether a resting piece could start to fall now. It stays false until the view has arrived
// at its cell, so the data cannot get more than one step ahead of the picture.
bool LiveGravity::NextCellAvailable() {
  ItemView* v = View();
  GameField* f = Field();
  if (!v || !f || !v->data || v->willRemoved || v->data->killed) return false;
  CellData* cell = v->data->cellData;
  if (!cell) return false;
  if (cell->itemData == v->data && cell->ice)
    if (ItemView* iceView = cell->ice->itemView.Get(); iceView && iceView->willRemoved) return false;
  // A resting view sits under its cell's view at no offset: that is at the cell without
  // working out either world position (the costly part of this every-frame question).
  // While no object has changed parents, the view is where it was when last looked at: under
  // its cell's view (alive, as this child of it is) or not.
  const uint64_t serial = engine::Transform::HierarchySerial();
  // The cell is compared as well as the serial because a fall changes the piece's cell without
  // changing its parent.
  if (serial != seenSerial_ || cell != seenCell_ || !seenTransform_) {
    CellView* cellView = cell->cellView.Get();
    seenSerial_ = serial;
    seenCell_ = cell;
    seenTransform_ = v->transform();
    seenUnderCell_ = cellView && seenTransform_->parent() == cellView->transform();
  }
  engine::Transform* t = seenTransform_;
  engine::Vector3 local = t->localPosition;
  // The limit is on the squared length, so 1e-8 means an offset of 0.0001 units. The slower test
  // below allows 0.01 units and ignores z.
  bool settled = seenUnderCell_ && local.x * local.x + local.y * local.y + local.z * local.z < 1e-8f;
  if (!settled) {
    engine::Vector3 d = t->position() - CellPosition(cell);
    if (d.x * d.x + d.y * d.y > 0.01f * 0.01f) return false;
  }
  CellData* next = nullptr;
  return DropController::NextCellAvailable(*f->fieldData, cell, next) && next && !next->ice;
}

void LiveGravity::Update() {
  if (!board || isDependent || !Field()) return;
  float dt = engine::Time::DeltaTime();
  // A piece gone into a portal keeps the speed it had on entry and just slides down with its ice;
  // it no longer takes part in the states below.
  if (sinking) {
    ItemView* v = View();
    engine::Vector3 p = v->transform()->position();
    v->transform()->SetPosition({p.x, p.y - movingSpeed * dt, p.z});
    if (ItemView* ice = sinkingIce_.Get()) ice->transform()->SetPosition(v->transform()->position());
    return;
  }
  switch (currentItemState) {
    case ItemState::Idle: IdleStep(dt); break;
    case ItemState::FallWaiting:
      fallWaitingTimer += dt;
      if (fallWaitingTimer > fallWaitingTime) StartFall();
      break;
    case ItemState::Calm: CalmStep(dt); break;
    case ItemState::Fall: FallStep(dt); break;
  }
}

// Looks for a match once the piece has rested for maxIdleTime. matchFinded means the search was
// made, whatever it found. If itemIsWaiting is set, the search is allowed again after
// maxMatchTime.
void LiveGravity::IdleStep(float dt) {
  const GameParameters& params = GameParameters::Instance();
  ItemView* v = View();
  if (!matchFinded) {
    idleTimer += dt;
    if (idleTimer >= params.maxIdleTime) {
      matchFinded = true;
      if (v->data && v->data->cellData) {
        board->FindMatch(*Field(), *v->data->cellData, nullptr);
        if (!IsAlive() || !Field()) return;
      }
    }
  } else if (itemIsWaiting) {
    matchFindResetTimer += dt;
    if (matchFindResetTimer >= params.maxMatchTime) {
      itemIsWaiting = false;
      matchFinded = false;
    }
  }
  // Asked on every idle frame, so a piece can leave before its search for a match is due.
  if (NextCellAvailable()) {
    currentItemState = ItemState::FallWaiting;
    fallWaitingTime = params.moveWaitingTime + additionalWaitingTime;
    additionalWaitingTime = 0;
    fallWaitingTimer = 0;
  }
}

void LiveGravity::CalmStep(float dt) {
  calmWaitingTimer += dt;
  if (calmWaitingTimer <= calmWaitingTime) return;
  // The distance is kept through the calm wait, so a piece started again before this point carries
  // on at speed instead of from rest.
  fallingDistance = 0;
  ItemView* v = View();
  CellData* cell = v->data ? v->data->cellData : nullptr;
  if (cell && cell->IsGenerator())
    if (CellView* cv = cell->cellView.Get()) cv->ResetFallingDistanceOnGeneration();
  // Hanging the view under its cell's view is what lets NextCellAvailable take its cheap local
  // test while the piece rests.
  if (cell && cell->itemData == v->data)
    if (CellView* cv = cell->cellView.Get()) v->transform()->SetParent(cv->transform(), true);
  currentItemState = ItemState::Idle;
  idleTimer = 0;
  matchFindResetTimer = 0;
  matchFinded = false;
  board->CheckWithDelay(*Field());
}

// One frame's step towards the cell, without stopping at it: at speed 5 and 0.02 s the piece moves
// 0.1 even if less is left. FallStep notices the overshoot. noDirection also guards the division
// by a zero length.
engine::Vector3 LiveGravity::CalculateNewPosition(engine::Vector3 pos, engine::Vector3 cellPos, float dt,
                                                  bool& noDirection) const {
  engine::Vector3 to = cellPos - pos;
  to.z = 0;
  float len = to.Magnitude();
  noDirection = len < 1e-6f;
  if (noDirection) return pos;
  float speed = movingSpeed;
  if (std::fabs(to.x) > 0.1f) speed *= GameParameters::Instance().diagonalFallSpeedMult;
  return pos + to * (speed * dt / len);
}

// Snaps the view to its cell and begins the calm wait. The squash and the sound are left out for a
// piece in ice or one that has not fallen.
void LiveGravity::Land(CellData* cell) {
  ItemView* v = View();
  v->transform()->SetPosition(CellPosition(cell));
  currentItemState = ItemState::Calm;
  calmWaitingTimer = 0;
  bool ice = cell->itemData == v->data && cell->ice;
  if (ice) {
    if (ItemView* iceView = cell->ice->itemView.Get()) iceView->transform()->SetPosition(CellPosition(cell));
  }
  if (!ice && fallingDistance > 0) {
    // The share of top speed: landing at 3 with a last table entry of 6 gives 0.5.
    float strength = movingSpeed / GameParameters::Instance().fallSpeed.back();
    if (ViewDeformationController* d = v->deformation.Get()) d->StopFalling(strength);
    std::string clip = "m3_spilong_tips_0" + std::to_string(engine::Random::RangeInclusive(1, 3)) + "_snd";
    if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound(clip, 1.4f);
  }
  // Riders are put in their final rows before they are released, so their own falls begin from
  // exact positions.
  UpdateDependentsPositions();
  ClearDependents();
  if (!IsAlive()) return;
  ResetDiagonalFall();
  v->CheckArtefactOut();
}

void LiveGravity::FallStep(float dt) {
  ItemView* v = View();
  GameField* field = Field();
  ItemData* data = v->data;
  CellData* cell = data ? data->cellData : nullptr;
  if (!cell) return;
  FieldData& fd = *field->fieldData;
  engine::Vector3 pos = v->transform()->position();
  engine::Vector3 cellPos = CellPosition(cell);
  bool noDirection = false;
  engine::Vector3 candidate = CalculateNewPosition(pos, cellPos, dt, noDirection);
  // This frame's step would reach or pass the cell, so the next one is chosen now. A piece with
  // free way below thereby goes on without a pause at each row.
  if (noDirection || candidate.y <= cellPos.y) {
    CellData* next = nullptr;
    DropStep step = DropStep::None;
    bool available = DropController::NextCellAvailable(fd, cell, next, step) && next;
    if (!available || data->killed || v->willRemoved || data->activated) {
      CellData* below = nullptr;
      // The way is blocked just for the moment, as the piece below is about to move. Taking over
      // its distance and speed and skipping the frame keeps the two together instead of landing
      // here.
      if (!data->killed && !v->willRemoved && DropController::NextCellWillFall(fd, cell, below) && below &&
          below->itemData) {
        if (ItemView* bv = below->itemData->itemView.Get())
          if (auto* bg = bv->GetComponent<LiveGravity>()) {
            fallingDistance = bg->fallingDistance;
            movingSpeed = bg->movingSpeed;
            return;
          }
      }
      Land(cell);
      return;
    }
    if (step == DropStep::Portal) {
      ClearDependents();  // the blocks above go through on their own
      if (!IsAlive()) return;
      PassPortal(*field, cell, next, candidate);
      return;
    }
    // Has to be read before the cell is emptied below, since it depends on the cell still holding
    // this piece.
    bool ice = cell->itemData == data && cell->ice;
    if (next->x != cell->x) {
      // The piece above waits a little longer before it follows into the cell being left sideways.
      if (CellData* above = fd.GetCellByCoords(cell->x, cell->y - 1); above && above->itemData)
        if (ItemView* av = above->itemData->itemView.Get())
          if (GravityComponent* ag = av->gravityComponent.Get()) ag->AddWaitingTime();
      v->StartDiagonalFall(23);
      diagonalFall = true;
      ClearDependents();
      DropController::RecordDiagonalFall(fd, cell, next);
    } else {
      ResetDiagonalFall();
    }
    // The two cells and the piece's own cellData change together; other code finds pieces from
    // either side and needs them to agree.
    cell->itemData = nullptr;
    next->itemData = data;
    data->cellData = next;
    if (ice) {
      ItemData* iceData = cell->ice;
      cell->ice = nullptr;
      next->ice = iceData;
      iceData->cellData = next;
    }
    cell = next;
    // Worked out again from the old position, so turning to a new cell still costs one normal step
    // and the view does not jump.
    candidate = CalculateNewPosition(pos, CellPosition(cell), dt, noDirection);
  }
  // Counts the drop in height alone, so the sideways part of a diagonal fall adds no speed.
  fallingDistance += pos.y - candidate.y;
  movingSpeed = SpeedAt(fallingDistance);
  if (ItemView::FieldAppearanceComplete())
    if (ViewDeformationController* d = v->deformation.Get())
      d->Fall(movingSpeed / GameParameters::Instance().fallSpeed.back());
  v->transform()->SetPosition(candidate);
  if (cell->itemData == data && cell->ice)
    if (ItemView* iceView = cell->ice->itemView.Get()) iceView->transform()->SetPosition(candidate);
  UpdateDependentsPositions();
}

// Takes the old piece off the board, builds its copy at the exit and leaves the old view sinking
// at the entrance. The entrance is emptied before the copy is made.
void LiveGravity::PassPortal(GameField& field, CellData* entrance, CellData* next, engine::Vector3 candidate) {
  FieldData& fd = *field.fieldData;
  ItemView* v = View();
  ItemData* old = v->data;
  CellData* below = fd.GetCellByCoords(entrance->x, entrance->y + 1);
  // Ice around the piece travels with it unless it is about to go.
  ItemData* oldIce = entrance->itemData == old ? entrance->ice : nullptr;
  ItemView* oldIceView = oldIce ? oldIce->itemView.Get() : nullptr;
  if (oldIceView && oldIceView->willRemoved) oldIce = nullptr, oldIceView = nullptr;
  if (entrance->itemData == old) entrance->itemData = nullptr;
  old->cellData = below;
  old->killed = true;
  fd.RemoveItem(old);
  v->DisableDeformation();
  if (CellView* cv = entrance->cellView.Get()) v->portalInTransform = cv->transform();
  v->ResetDoneWaiters();

  ItemData* copy = nullptr;
  if (old->gameItem == GameItem::Compass) {
    // A compass keeps pointing the field's way while a colour bomb runs; otherwise it comes out
    // turned to the next direction.
    bool keep = board->Hub().ColorBombActivated();
    copy = fd.Make<CompassData>(keep ? field.compassArrowDirection : field.nextCompassArrowDirection);
    copy->itemColor = old->itemColor;
    copy->lives = old->lives;
  } else {
    copy = fd.Make<ItemData>(old->gameItem, old->itemColor, old->lives);
  }
  // The copy is a new object, so whatever should survive a portal has to be carried over by hand
  // here or in the constructors above.
  copy->prill = old->prill;
  copy->teleported = true;
  // The copy is given the distance fallen so far plus one, for example 3 becomes 4, so the fall is
  // not counted from zero at the exit.
  ItemView* newView = board->GenerateItem(field, copy, *next, true, fallingDistance + 1);
  // Lets whoever follows the old view switch to the new one. The callback may also destroy this
  // component, hence the test after it.
  if (v->onTeleported && newView) v->onTeleported(newView);
  if (!IsAlive()) return;
  if (oldIce) {
    ItemData* iceCopy = fd.Make<ItemData>(GameItem::Ice, ItemColor::None, oldIce->lives);
    ItemView* newIce = board->GenerateItem(field, iceCopy, *next, true, 0);
    if (oldIceView && oldIceView->onTeleported && newIce) oldIceView->onTeleported(newIce);
    if (!IsAlive()) return;
    fd.RemoveItem(oldIce);
    if (entrance->ice == oldIce) entrance->ice = nullptr;
    // Off the board: its vanishing view then empties no cell's ice slot.
    oldIce->cellData = nullptr;
    oldIceView = oldIce->itemView.Get();
    if (oldIceView) {
      if (CellView* cv = entrance->cellView.Get()) oldIceView->portalInTransform = cv->transform();
      oldIceView->transform()->SetPosition(candidate);
      sinkingIce_ = oldIceView;
    }
  }
  // From here on Update does nothing but slide the view down, and GapFillsNext passes over it.
  sinking = true;
  v->transform()->SetPosition(candidate);
}
