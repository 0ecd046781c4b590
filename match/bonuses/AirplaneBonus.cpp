/*
 * Flies an activated airplane piece from its cell to a target and hits there. ActivateBonus hits
 * around the start, lifts the piece off the board and picks the target; Update then steps one of
 * two flights until FlyDone lands it. Bomb and line modes fly a fixed curve to a cell, the others
 * a path rebuilt as the target moves, with banking. While in flight, the target stays on the lists
 * of the FlyBonusActivator, and landing, retargeting or destruction must take it off. Callbacks
 * hung on targets carry a generation number, so those of a former target do nothing.
 */
#include "match/bonuses/AirplaneBonus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "field/CellData.h"
#include "field/FieldData.h"
#include "field/GameParameters.h"
#include "field/ItemData.h"
#include "field/ItemUtils.h"
#include "field/LiveBoardHooks.h"
#include "match/bonuses/AirplaneBonusRotateEffect.h"
#include "match/bonuses/AirplaneTargets.h"
#include "match/bonuses/BoardBonuses.h"
#include "match/bonuses/BonusesActivator.h"
#include "match/bonuses/ColorBombActivator.h"
#include "match/bonuses/EffectsController.h"
#include "match/live/CellView.h"
#include "match/live/CoverLayers.h"
#include "match/live/GameField.h"
#include "match/live/LiveBoard.h"
#include "match/live/LiveFieldLoop.h"
#include "match/views/ShadowView.h"
#include "shell/GameConfiguration.h"
#include "shell/SoundSheduler.h"
#include "shell/SoundsUtils.h"

ENGINE_COMPONENT(AirplaneBonus, "AirplaneBonus");

using engine::Vector3;

namespace {
// Flight curves of the built-in airplane: the height rises at take-off, stays up along the
// path and comes down at its end; the straight path bows a little upward.
engine::AnimationCurve Bump(float height) { return {{0, 0, 0, 4 * height}, {0.5f, height}, {1, 0, -4 * height, 0}}; }

// Null for a missing field and for a board of another type, so callers test the result.
LiveBoard* BoardOf(GameField* field) { return field ? dynamic_cast<LiveBoard*>(field->liveBoard) : nullptr; }

void PlaySound(const char* name, float volume) {
  if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound(name, volume);
}

Vector3 PositionOf(engine::Component* c) { return c ? c->transform()->position() : Vector3{}; }
}  // namespace

// ---- the path flight ----

AirplaneExtendedMoveController::AirplaneExtendedMoveController() {
  // The take-off curve ends at height 0.6, where the flight curve begins, so the height does not
  // jump between the two phases. The flight holds 0.6 until 0.8 of the path and comes down to 0.1.
  startZCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 0.6f);
  zCurve = {{0, 0.6f}, {0.8f, 0.6f}, {1, 0.1f}};
  pathFinder.offsetCurveY = Bump(0.3f);
  const GameParameters& p = GameParameters::Instance();
  pathMover.startSpeed = p.airplaneStartSpeed;
  pathMover.speedIncrease = p.airplaneSpeedIncrease;
  pathMover.maxSpeed = p.airplaneMaxSpeed;
}

// Holds a view or a cell, not both. The two flags remember which kind was set even after the
// object is gone and its reference reads null; GetTargetPosition needs that to tell the cases
// apart.
void AirplaneExtendedMoveController::SetTarget(ItemView* targetView, CellView* targetCell) {
  targetView_ = targetView;
  targetCell_ = targetCell;
  targetIsView_ = targetView != nullptr;
  targetIsCell_ = targetCell != nullptr;
}

void AirplaneExtendedMoveController::StartFly(ItemView& targetView) {
  SetTarget(&targetView, nullptr);
  CalculateTakeoffPosition();
}

void AirplaneExtendedMoveController::StartFly(CellView& targetCell) {
  SetTarget(nullptr, &targetCell);
  CalculateTakeoffPosition();
}

// Changes the aim without a new take-off; only the path is laid again.
void AirplaneExtendedMoveController::ChangeTargetToItemView(ItemView& targetView) {
  SetTarget(&targetView, nullptr);
  ChangePath();
}

void AirplaneExtendedMoveController::ChangeTargetToCell(CellView& targetCell) {
  SetTarget(nullptr, &targetCell);
  ChangePath();
}

Vector3 AirplaneExtendedMoveController::GetTargetPosition() {
  // A target gone without notice keeps its last known place.
  if (targetIsCell_) {
    if (CellView* c = targetCell_.Get()) targetPosition_ = c->transform()->position();
  } else if (targetIsView_) {
    // The place comes from the transform the piece offers for damage, which need not be the view's
    // own.
    if (ItemView* v = targetView_.Get())
      if (engine::Transform* t = v->TargetForDamage()) targetPosition_ = t->position();
  }
  return targetPosition_;
}

// Needs airplane_ to be set first; without it no take-off starts. It fixes the start, the take-off
// point and the first heading, which CalculatePath and ChangePath use later.
void AirplaneExtendedMoveController::CalculateTakeoffPosition() {
  if (!airplane_) return;
  takeOffInProcess_ = true;
  flyTime_ = 0;
  startPosition_ = airplane_->transform()->position();
  takeOffPosition_ = startPosition_ + takeoffDirection_ * GameParameters::Instance().airplaneTakeOffRadius;
  const Vector3 target = GetTargetPosition();
  // With a target closer than 2 the airplane keeps its take-off direction and the path turns it
  // round; farther away it heads from the take-off point straight to the target.
  moveDirection_ =
      (Vector3::Distance(startPosition_, target) < 2 ? takeoffDirection_ : target - takeOffPosition_).Normalized();
  // A zero heading gives the turning path no direction to start in, so up and to the left stands
  // in for it.
  if (moveDirection_ == Vector3{}) moveDirection_ = Vector3{-1, 1, 0}.Normalized();
}

// Chooses the path once take-off is over. A target closer than 2 gets a path that begins in the
// current heading and turns, a farther one gets the simple path.
void AirplaneExtendedMoveController::CalculatePath() {
  const Vector3 target = GetTargetPosition();
  std::vector<Vector3> points;
  if (Vector3::Distance(airplane_->transform()->position(), target) < 2) {
    // Kept so that UpdatePoints can rebuild the same turn from the same start while the target
    // moves.
    lastRotationStart_ = takeOffPosition_;
    lastRotationDirection_ = moveDirection_;
    points = pathFinder.GetPathWithRotation(takeOffPosition_, moveDirection_, target, true);
    pathWithRotation_ = true;
  } else {
    points = pathFinder.GetSimplePath(takeOffPosition_, target);
  }
  pathMover.StartMove(std::move(points), [this] { FlyDone(); });
}

// During take-off the new path starts at the take-off point, and CalculatePath lays it again when
// take-off ends. In flight it starts where the airplane is, in its present heading, so the
// airplane turns towards the new target and does not jump.
void AirplaneExtendedMoveController::ChangePath() {
  if (!airplane_) return;
  const Vector3 start = takeOffInProcess_ ? takeOffPosition_ : airplane_->transform()->position();
  lastRotationStart_ = start;
  lastRotationDirection_ = moveDirection_;
  pathMover.UpdatePoints(pathFinder.GetPathWithRotation(start, moveDirection_, GetTargetPosition(), true), true);
  pathWithRotation_ = true;
}

// Runs on each flight frame and lays the path again to where the target is now, from the start
// kept earlier. That is how a falling or moving piece is followed.
void AirplaneExtendedMoveController::UpdatePoints() {
  if (takeOffInProcess_) return;
  std::vector<Vector3> points =
      pathWithRotation_
          ? pathFinder.GetPathWithRotation(lastRotationStart_, lastRotationDirection_, GetTargetPosition(), false)
          : pathFinder.GetSimplePath(takeOffPosition_, GetTargetPosition());
  pathMover.UpdatePoints(std::move(points), false);
}

// The flight is switched off before the airplane is told, because its landing ends in Die. At most
// one of the two targets passed on is set, and both are null when the target is gone;
// AirplaneBonus::FlyDone then finds a cell itself.
void AirplaneExtendedMoveController::FlyDone() {
  pathMover.enabled = false;
  flyInProcess_ = false;
  if (!airplane_) return;
  CellView* cell = targetCell_.Get();
  airplane_->FlyDone(cell ? cell->data : nullptr, targetView_.Get());
}

void AirplaneExtendedMoveController::Update(AirplaneBonus& airplane, float deltaTime) {
  airplane_ = &airplane;
  engine::Transform* t = airplane.transform();
  const GameParameters& p = GameParameters::Instance();
  if (takeOffInProcess_) {
    flyTime_ += deltaTime;
    const float k = flyTime_ / p.airplaneTakeOffTime;
    airplane.SetHeight(startZCurve.Evaluate(k));
    // The scale follows the height: at 0.6 the airplane is drawn 1.12 times its size.
    const float s = 1 + 0.2f * startZCurve.Evaluate(k);
    t->localScale = {s, s, 1};
    t->SetPosition(startPosition_ +
                   (takeOffPosition_ - startPosition_) * engine::Mathf::Clamp01(startZCurve.Evaluate(k)));
    // The flight below starts in this same frame, so no frame passes between the phases without
    // movement.
    if (k >= 1) {
      flyInProcess_ = true;
      takeOffInProcess_ = false;
      flyTime_ = 0;
      // The first flight frame's heading comes from here, not from the world origin.
      prevPosition_ = t->position();
      pathMover.enabled = true;
      CalculatePath();
    }
  }
  if (!flyInProcess_) return;
  const Vector3 position = t->position();
  // A frame with almost no movement keeps the old heading; normalizing a tiny step would give a
  // useless direction, and ChangePath starts its turn from this value.
  if (Vector3 moved = position - prevPosition_; moved.Magnitude() > 1e-5f) moveDirection_ = moved.Normalized();
  prevPosition_ = position;
  const float progress = pathMover.PathProgress();
  flyTime_ += deltaTime;
  // The cell to be hit: the target cell itself, or the cell the target piece is in now. It stays
  // null when the target is gone, and the call below accepts that.
  CellData* over = nullptr;
  if (CellView* c = targetCell_.Get()) over = c->data;
  else if (ItemView* v = targetView_.Get(); v && v->data) over = v->data->cellData;
  airplane.UpdateColorBombDelayForHoneyBarrel(over, p.barrelOfHoneyAirplaneDelay);
  const float z = zCurve.Evaluate(progress);
  const float s = 1 + 0.2f * z;
  // On a turning path height and scale close only part of the gap per frame, a sixth at 60 frames
  // a second, so a change of target in mid-flight does not make them snap.
  if (pathWithRotation_) {
    airplane.SetHeight(engine::Mathf::Lerp(airplane.Height(), z, deltaTime * 10));
    t->localScale = Vector3::Lerp(t->localScale, {s, s, 1}, deltaTime * 10);
  } else {
    airplane.SetHeight(z);
    t->localScale = {s, s, 1};
  }
  // Must come before Step, so that the step follows the path to the target's present place.
  UpdatePoints();
  Vector3 next = t->position();
  pathMover.Step(next, deltaTime);
  // Step can reach the end of the path and land the airplane through FlyDone, so a dead one is not
  // moved any more.
  if (airplane.IsAlive()) t->SetPosition(next);
}

// ---- the curve flight ----

AirplaneSimpleMoveController::AirplaneSimpleMoveController() {
  zCurve = Bump(0.8f);
  scaleCurve = Bump(1.0f);
  flyCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  offsetCurveY = Bump(0.5f);
}

// The end point is read once here. Unlike the path flight, this one does not follow a cell that
// moves afterwards.
void AirplaneSimpleMoveController::StartFly(AirplaneBonus& airplane, CellView& cellView) {
  targetCell_ = cellView.data;
  start_ = airplane.transform()->position();
  end_ = cellView.transform()->position();
  flyInProcess_ = true;
}

void AirplaneSimpleMoveController::Update(AirplaneBonus& airplane, float deltaTime) {
  if (!flyInProcess_) return;
  const GameParameters& p = GameParameters::Instance();
  flyTimer_ += deltaTime;
  // The share of the flight time, eased at both ends; height, scale, position and the end test all
  // run on this eased value.
  progress_ = flyCurve.Evaluate(flyTimer_ / p.flyDurationOfFlyingBonus);
  const float a = engine::Mathf::Clamp01(progress_);
  engine::Transform* t = airplane.transform();
  airplane.SetHeight(zCurve.Evaluate(progress_));
  const float s = 1 + scaleCurve.Evaluate(progress_) * 0.2f;
  t->localScale = {s, s, 1};
  if (progress_ >= 1) {
    // Cleared before landing, and the method returns straight after, because the airplane may be
    // dead once FlyDone is back.
    flyInProcess_ = false;
    airplane.FlyDone(targetCell_, nullptr);
    return;
  }
  airplane.UpdateColorBombDelayForHoneyBarrel(targetCell_, p.barrelOfHoneyAirplaneDelay);
  // A straight line from start to end plus a sideways and an upward offset. With the built-in
  // curve the airplane is 0.5 above the line halfway and on it at both ends.
  t->SetPosition({start_.x + (end_.x - start_.x) * a - offsetCurveX.Evaluate(progress_),
                  start_.y + (end_.y - start_.y) * a + offsetCurveY.Evaluate(progress_),
                  start_.z + (end_.z - start_.z) * a});
}

// ---- banking ----

float AirplaneRotationController::Bank(Vector3 heading, float pathProgress, float maxRotation) {
  // Tilts by how level the heading is and how far the path has gone. Halfway along, a heading
  // straight left gives maxRotation, straight right gives -maxRotation, and straight up gives 0,
  // as both angles are 90. At a quarter of the path the tilt is half as big.
  const Vector3 dir = heading.Normalized();
  const float aR = Vector3::Angle(dir, {1, 0, 0});
  const float aL = Vector3::Angle(dir, {-1, 0, 0});
  const float p = 2 * pathProgress;
  return aR > aL ? engine::Mathf::Lerp(0, maxRotation, (1 - aL / 90) * p)
                 : engine::Mathf::Lerp(0, -maxRotation, (1 - aR / 90) * p);
}

void AirplaneRotationController::Update(AirplaneBonus& airplane, const AirplanePathMover& mover, float deltaTime) {
  const Vector3 position = airplane.transform()->position();
  // A heading needs two positions, so the first call only notes one.
  if (!started_) {
    started_ = true;
    prevPosition_ = position;
    return;
  }
  // Leaves prevPosition_ alone too, so the first heading after a standstill spans the whole
  // distance since it was noted.
  if (mover.speed == 0) return;
  // Only the model below the airplane turns; the airplane's own transform, which the flight moves
  // and scales, keeps its rotation.
  engine::Transform* model = airplane.transform()->Find("View/Shadow view");
  if (model && (position - prevPosition_).Magnitude() > 1e-5f) {
    const float bank = Bank(position - prevPosition_, mover.PathProgress(), maxRotation);
    const float current = model->localRotation.AngleAboutZ();
    // Goes the short way round and closes a twelfth of the gap per frame at 60 frames a second.
    // The clamp makes a frame of 0.2 seconds or longer end on the bank instead of past it.
    const float next = current + engine::Mathf::DeltaAngle(current, bank) * engine::Mathf::Clamp01(deltaTime * 5);
    model->localRotation = engine::Quaternion::AngleZ(next);
  }
  prevPosition_ = position;
}

// ---- the piece ----

AirplaneBonus::AirplaneBonus() = default;

FlyBonusActivator* AirplaneBonus::Airplanes() const {
  GameField* f = gameField();
  BonusesActivator* hub = f ? f->GetComponent<BonusesActivator>() : nullptr;
  return hub ? hub->Airplanes() : nullptr;
}

// The mode must be set before the base class starts the activation, since ActivateBonus picks its
// hits and its flight by it.
void AirplaneBonus::Activate(AirplaneMode mode) {
  mode_ = mode;
  BonusView::Activate();
}

void AirplaneBonus::Activate(AirplaneMode mode, float delay) {
  mode_ = mode;
  BonusView::Activate(delay);
}

float AirplaneBonus::FlyProgress() const {
  return FollowToCell() ? simpleMoveController.FlyProgress() : extendedMoveController.FlyProgress();
}

bool AirplaneBonus::Flying() const {
  return !landed_ && (simpleMoveController.FlyInProcess() || extendedMoveController.FlyInProcess());
}

// The height is also kept here, so Height still answers when there is no shadow view. The sprite
// order follows it: height 0.5 gives order 50.
void AirplaneBonus::SetHeight(float z) {
  if (ShadowView* s = shadowView.Get()) s->SetZ(z);
  heightNoShadow_ = z;
  SetSpritesOrder(static_cast<int>(z * 100));
}

float AirplaneBonus::Height() const {
  if (ShadowView* s = shadowView.Get()) return s->Z();
  return heightNoShadow_;
}

// The order matters. The hits around the start come first, while the airplane is still in its
// cell; then it moves under the field, so it no longer moves with the cell, and takes a target;
// last, its record leaves the field. Nothing happens when the cell, the field or an activator is
// missing.
void AirplaneBonus::ActivateBonus() {
  CellData* cell = OwnCell();
  BonusesActivator* hub = Hub();
  GameField* field = gameField();
  FlyBonusActivator* airplanes = Airplanes();
  if (!cell || !hub || !field || !field->fieldData || !airplanes) return;
  LiveBoard* board = BoardOf(field);
  if (board) {
    board->ResetControllersTime(*field, true);
    if (auto* owner = dynamic_cast<BoardBonuses*>(board->bonusHub)) owner->Track(*hub);
  }
  // Noted while the start cell is still known; FlyDone passes it on to the piece at the landing
  // cell.
  if (cell->IsCarpet()) data->activateOnCarpet = true;
  ownCellView_ = cell->cellView.Get();
  // Bomb and line modes take the default branch as well: they hit around the start and carry their
  // bigger effect to the target.
  switch (mode_) {
    case AirplaneMode::BigExplosion:
      airplanes->HitFlyBonusCell(*cell);
      hub->ActivateBomb(cell, 1.5f, -0.1f, nullptr, false);
      break;
    case AirplaneMode::NoHitAround: break;
    default:
      airplanes->HitAroundFlyBonus(*cell);
      EffectsController::Spawn(GameConfiguration::Get()->flyBonusExplotionEffect, transform()->position(), 2);
      ShockWave();
      break;
  }
  // The hits above can end this airplane too, and the steps below need a living one.
  if (!IsAlive()) return;
  generatedAlpha = true;
  // It flies over the board, no longer part of its cell.
  transform()->SetParent(field->transform(), true);
  SetSpritesLayer("Effects", 0);
  CalculateEndPosition();
  // With nothing to aim at, CalculateEndPosition lands the airplane at once, and landing ends in
  // Die.
  if (!IsAlive() || !field->fieldData) return;
  // The record leaves the field's items: the airplane is no piece of the board any more.
  field->fieldData->RemoveItem(data);
  const GameParameters& p = GameParameters::Instance();
  // Only while the cell still holds this record, so a piece that has taken its place is not
  // removed.
  if (cell->itemData == data)
    if (CellView* cv = cell->cellView.Get())
      cv->RemoveItemDataWithDelay(p.explosionWaveDelay + p.explosionDieDelay + p.explosionDataRemoveDelay);
  PlaySound("m3_booster_helicopter_start_snd", 0.5f);
}

// Pushes the pieces around without hitting them. Force and angle follow the curve over the
// distance, read at 0.5 for a piece 2.25 away, and the delay grows with distance, so the push
// travels outwards.
void AirplaneBonus::ShockWave() {
  GameField* field = gameField();
  if (!field || !field->fieldData) return;
  const GameParameters& p = GameParameters::Instance();
  std::shared_ptr<GameConfiguration> config = GameConfiguration::Get();
  const Vector3 at = transform()->position();
  for (CellData& c : field->fieldData->cellsData) {
    if (!c.exist) continue;
    const Vector3 cp = BonusesActivator::Position(c);
    const float d = BonusesActivator::Distance(at, cp);
    ItemView* view = c.itemData ? c.itemData->itemView.Get() : nullptr;
    // Cells beyond 4.5 are out of reach, the airplane does not push itself, and under a chain
    // neither the piece nor its ice moves.
    if (d > 4.5f || view == this || c.chain) continue;
    const float curve = config->explosionWaveCurve.Evaluate(d / 4.5f);
    Vector3 dir = cp - at;
    // Makes the direction one unit long; at distance 0 there is none and the division is left out.
    if (d > 0) dir = dir * (1 / d);
    if (view) view->ExplosionWave(p.explosionForce * curve, curve * 20, dir, d / p.bombExplosionSpeed);
    if (ItemView* ice = c.ice ? c.ice->itemView.Get() : nullptr)
      ice->ExplosionWave(p.explosionForce * curve, curve * 20, dir, d / p.bombExplosionSpeed);
  }
}

// The list is empty without a live board or its hooks; the target search then runs without goals.
static std::vector<AirplaneGoal> AirplaneGoalsOf(GameField& field) {
  std::vector<AirplaneGoal> goals;
  LiveBoard* board = BoardOf(&field);
  if (board && board->hitHooks)
    for (auto [kind, color] : board->hitHooks->UnassembledGoals()) goals.push_back({kind, color});
  return goals;
}

// Picks the target by mode and starts the matching flight. If no view exists to fly to, it calls
// FlyDone itself, so the airplane may have landed and died when this returns.
void AirplaneBonus::CalculateEndPosition() {
  GameField* field = gameField();
  FlyBonusActivator* airplanes = Airplanes();
  if (!field || !airplanes || !data) return;
  std::vector<AirplaneGoal> goals = AirplaneGoalsOf(*field);
  if (FollowToCell()) {
    CellData* cell = mode_ == AirplaneMode::WithBomb ? airplanes->FindTargetForFlyBonusForBomb(*data, goals)
                                                     : airplanes->FindTargetForFlyBonusInLine(
                                                           mode_ == AirplaneMode::WithHorizontalLine, *data, goals);
    CellView* cv = cell ? cell->cellView.Get() : nullptr;
    if (cv) simpleMoveController.StartFly(*this, *cv);
    else FlyDone(cell, nullptr);
    return;
  }
  AirplaneTarget t = airplanes->FindTargetForFlyBonus(*data, goals);
  extendedMoveController.Bind(*this);
  LiveFieldLoop* loop = LiveFieldLoop::Of(*field);
  LiveBoard* board = BoardOf(field);
  if (t.item && t.item->cellData && board && board->hitHooks && loop && loop->fieldAfterPlayerMove) {
    // Aimed at: the bushes keep their lives and the jelly does not grow at the next update.
    if (t.item->cellData->IsBush()) board->hitHooks->BushHit(*field);
    if (t.item->cellData->IsJelly()) board->hitHooks->JellyDamaged(*field);
  }
  // AimAt changes only its own copy of the target, so the fallback from the piece to its cell is
  // repeated here.
  if (!AimAt(t, true)) FlyDone(t.cell ? t.cell : t.item ? t.item->cellData : nullptr, nullptr);
}

// Prefers the view of the piece and falls back to the piece's cell, then to the given cell.
// Returns false with no flight started or changed when neither has a view. The piece is remembered
// either way, so that it can be taken off the target list later.
bool AirplaneBonus::AimAt(AirplaneTarget t, bool takeOff) {
  FlyBonusActivator* airplanes = Airplanes();
  targetItem_ = t.item;
  if (t.item) {
    if (ItemView* v = airplanes ? airplanes->Queries().ViewOf(t.item) : nullptr) {
      FollowView(*v);
      if (takeOff) extendedMoveController.StartFly(*v);
      else extendedMoveController.ChangeTargetToItemView(*v);
      return true;
    }
    t.cell = t.item->cellData;
  }
  CellView* cv = t.cell ? t.cell->cellView.Get() : nullptr;
  if (!cv) return false;
  FollowCell(*cv);
  if (takeOff) extendedMoveController.StartFly(*cv);
  else extendedMoveController.ChangeTargetToCell(*cv);
  return true;
}

// Hangs this airplane on the view's callbacks. The earlier callback is kept and called first, so
// several airplanes can follow one piece. Nothing is ever unhooked: each callback holds the
// generation it was made in and does nothing once the airplane has a new target, has landed or is
// gone.
void AirplaneBonus::FollowView(ItemView& view) {
  ++followGeneration_;
  const int generation = followGeneration_;
  engine::Ref<AirplaneBonus> self(this);
  engine::Ref<ItemView> target(&view);
  auto previousDie = std::move(view.onDie);
  view.onDie = [self, target, generation, previousDie] {
    if (previousDie) previousDie();
    AirplaneBonus* me = self.Get();
    if (me && me->followGeneration_ == generation) me->OnItemViewDie(target.Get());
  };
  auto previousTeleport = std::move(view.onTeleported);
  view.onTeleported = [self, generation, previousTeleport](ItemView* newView) {
    if (previousTeleport) previousTeleport(newView);
    AirplaneBonus* me = self.Get();
    if (me && me->followGeneration_ == generation) me->OnTeleported(newView);
  };
}

void AirplaneBonus::FollowCell(CellView& cell) {
  // Raised even when the cell is not listened to, so the callbacks of the former target fall
  // silent in both cases.
  ++followGeneration_;
  if (!listenTargetView) return;
  const int generation = followGeneration_;
  engine::Ref<AirplaneBonus> self(this);
  auto previous = std::move(cell.onCarpetCreation);
  cell.onCarpetCreation = [self, generation, previous] {
    if (previous) previous();
    AirplaneBonus* me = self.Get();
    if (me && me->followGeneration_ == generation) me->ChangeTarget();
  };
}

void AirplaneBonus::OnTeleported(ItemView* newView) {
  if (!listenTargetView || landed_ || !newView) return;
  FlyBonusActivator* airplanes = Airplanes();
  if (!airplanes) return;
  // The old record goes off the target list and the new one on, so the piece counts as taken once,
  // under the record it has now. FollowView then silences the callbacks of the old view.
  airplanes->RemoveItemTarget(targetItem_);
  targetItem_ = newView->data;
  if (targetItem_) airplanes->flyBonusTargets.push_back(targetItem_);
  FollowView(*newView);
  extendedMoveController.ChangeTargetToItemView(*newView);
}

void AirplaneBonus::OnItemViewDie(ItemView* view) {
  (void)view;
  if (landed_) return;
  // Released before the new search, so the dead piece is no longer listed as a target. targetItem_
  // itself stays set, because ChangeTarget may still need the cell of that piece.
  if (FlyBonusActivator* airplanes = Airplanes()) airplanes->RemoveItemTarget(targetItem_);
  ChangeTarget();
}

void AirplaneBonus::ChangeTarget() {
  if (landed_) return;
  // Silences the old target first, so that its callbacks cannot start a second change while this
  // one runs.
  ++followGeneration_;
  FlyBonusActivator* airplanes = Airplanes();
  GameField* field = gameField();
  if (!airplanes || !field || !data) return;
  CellView* oldCell = extendedMoveController.TargetCellView();
  ItemData* oldItem = targetItem_;
  if (listenTargetView) {
    if (oldCell) airplanes->RemoveCellTarget(oldCell->data);
    // When nothing can be aimed at, the airplane flies on to the place of its old target.
    AimAt(airplanes->FindTargetForFlyBonus(*data, AirplaneGoalsOf(*field)), false);
    return;
  }
  // Without listening it flies on to the cell of the piece it aimed at, and holds that cell
  // until it lands, so the field does not count as calm meanwhile.
  if (oldItem && oldItem->cellData)
    if (CellView* cv = oldItem->cellData->cellView.Get()) {
      airplanes->flyBonusCellsAims.push_back(oldItem->cellData);
      // From here the cell is the target, and the piece's record is not looked at again on
      // landing.
      targetItem_ = nullptr;
      extendedMoveController.ChangeTargetToCell(*cv);
    }
}

void AirplaneBonus::UpdateColorBombDelayForHoneyBarrel(CellData* cell, float delay) {
  if (!cell || !cell->IsBarrelOfHoney()) return;
  if (BonusesActivator* hub = Hub())
    if (ColorBombActivator* cb = hub->ColorBomb()) cb->SetHitCellsMaxDelay(delay);
}

// Lands once; later calls return at the first test. The cell is the one given, else the one the
// target view names for damage, else that of the remembered piece, else the airplane's own.
// Targets are released before the hit, and the airplane dies at the end.
void AirplaneBonus::FlyDone(CellData* targetCell, ItemView* targetView) {
  if (landed_) return;
  landed_ = true;
  ++followGeneration_;
  GameField* field = gameField();
  BonusesActivator* hub = Hub();
  FlyBonusActivator* airplanes = Airplanes();
  CellData* cell = targetCell;
  if (!cell && targetView) cell = targetView->TargetCellDataForDamage();
  if (!cell && targetItem_) cell = targetItem_->cellData;
  if (!cell) cell = OwnCell();
  if (airplanes) {
    // The mode tells which list the cell was put on, so it must be taken off that same one.
    if (targetCell) {
      if (mode_ == AirplaneMode::WithBomb) airplanes->RemoveBombTarget(targetCell);
      else if (FollowToCell()) airplanes->RemoveLineTarget(targetCell);
      else airplanes->RemoveCellTarget(targetCell);
    }
    airplanes->RemoveItemTarget(targetItem_);
    targetItem_ = nullptr;
  }
  if (cell && field && field->fieldData && hub) {
    CellView* cv = cell->cellView.Get();
    EffectsController::Spawn(GameConfiguration::Get()->airplaneBrokenEffect, PositionOf(cv), 2);
    const GameParameters& p = GameParameters::Instance();
    switch (mode_) {
      case AirplaneMode::WithBomb:
        // An empty landing cell gets the airplane's own record for the blast, and the record is
        // removed after the delay. A piece already there is left in place.
        if (!cell->itemData && data) {
          cell->itemData = data;
          if (cv) cv->RemoveItemDataWithDelay(p.explosionWaveDelay + p.explosionDieDelay + p.explosionDataRemoveDelay);
        }
        if (data && data->activateOnCarpet && cell->itemData) cell->itemData->activateOnCarpet = true;
        SoundsUtils::PlayBombSound(GameItem::Bomb);
        hub->ActivateBomb(cell, 2.4f, -0.1f, nullptr, false);
        break;
      case AirplaneMode::WithHorizontalLine:
      case AirplaneMode::WithVerticalLine:
        if (!cell->itemData && data) {
          cell->itemData = data;
          if (cv) cv->RemoveItemDataWithDelay(p.dataLineRemoveDelay + p.lineActivationDelay);
        }
        if (data && data->activateOnCarpet && cell->itemData) CarpetRules::SetCarpetDataForBonus(*cell->itemData);
        hub->ActivateLine(cell, mode_ == AirplaneMode::WithHorizontalLine, nullptr, true, false);
        break;
      default: PlaySound("m3_booster_helicopter_expl_snd", 0.5f); break;
    }
    if (data && airplanes) airplanes->SpreadCarpet(*data, *cell);
    // Bomb and line have done their hits through their own activators above; only the plain modes
    // hit the single cell here.
    if (!FollowToCell()) hub->HitCell(GameItem::Airplane, cell, 0, 0);
  }
  // The hits can destroy this airplane as well, so its components are touched only if it still
  // lives.
  if (!IsAlive()) return;
  if (auto* effect = GetComponent<AirplaneBonusRotateEffect>()) engine::Destroy(effect);
  for (const auto& r : spriteRenderers())
    if (engine::SpriteRenderer* s = r.Get()) s->SetEnabled(false);
  // Has to come after the targets are released, or this airplane's own target would count as one
  // still in flight.
  ResumeControllersAfterLanding();
  Die();
}

// Only the last airplane restarts the updates, and only if an airplane had stopped them: while any
// target is still listed, the field keeps waiting.
void AirplaneBonus::ResumeControllersAfterLanding() {
  GameField* field = gameField();
  FlyBonusActivator* airplanes = Airplanes();
  LiveFieldLoop* loop = field ? LiveFieldLoop::Of(*field) : nullptr;
  if (!loop || !airplanes || !loop->updateTimeStoppedByAirplane || airplanes->AirplaneTargetsExist()) return;
  loop->SetUpdateControllersTime(0.2f);
}

void AirplaneBonus::ExplosionWave(float force, float rotateAngle, Vector3 direction, float delay) {
  // Taking off or in flight it does not shake.
  if (extendedMoveController.FlyInProcess() || Flying()) return;
  ItemView::ExplosionWave(force, rotateAngle, direction, delay);
}

void AirplaneBonus::Update() {
  ItemView::Update();
  if (!activated || landed_ || !IsAlive()) return;
  const float dt = engine::Time::DeltaTime();
  if (FollowToCell()) {
    simpleMoveController.Update(*this, dt);
  } else {
    extendedMoveController.Update(*this, dt);
    // The flight step may just have landed the airplane, so both states are tested again before
    // banking.
    if (IsAlive() && !landed_) rotationController.Update(*this, extendedMoveController.pathMover, dt);
  }
}

void AirplaneBonus::OnDestroy() {
  // Callbacks still hanging on views and cells must not reach an airplane that is being taken
  // down.
  ++followGeneration_;
  // An airplane gone before landing gives its targets back.
  if (!landed_ && activated)
    if (FlyBonusActivator* airplanes = Airplanes()) {
      airplanes->RemoveItemTarget(targetItem_);
      if (CellView* c = extendedMoveController.TargetCellView()) airplanes->RemoveCellTarget(c->data);
      if (CellData* c = simpleMoveController.TargetCell()) {
        if (mode_ == AirplaneMode::WithBomb) airplanes->RemoveBombTarget(c);
        else airplanes->RemoveLineTarget(c);
      }
    }
  ItemView::OnDestroy();
}
