/*
 * Every Update starts from neutral targets (position zero, scale one, no turn), lets the sibling
 * deformations replace or blend into them in a fixed order, then eases `view` toward the result.
 * The calls that start a motion go through Wake, because Update puts itself to sleep once nothing
 * moves and would otherwise not see the change. Explosion waves differ from the siblings: they are
 * components added per wave, kept in a list and destroyed by Update when finished.
 */
#include "match/views/ViewDeformationController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "field/CellData.h"
#include "field/ItemData.h"
#include "match/views/ItemView.h"
#include "match/views/ShadowView.h"
#include "match/views/SpecialDeformations.h"

ENGINE_COMPONENT(ViewDeformationController, "ViewDeformationController");

using engine::Quaternion;
using engine::Vector3;

namespace {
// Later blends weigh more, since each average halves what came before: a scale of 0.8 averaged
// with two neutral scales goes to 0.9 and then 0.95. Reordering the blends in Update therefore
// changes the look.
Vector3 Average(Vector3 a, Vector3 b) { return (a + b) / 2; }
bool IsOne(Vector3 v) { return v == Vector3::one(); }
// No axis part: the identity (w is 1 for a unit rotation).
bool NoTurn(const Quaternion& q) { return q.x == 0 && q.y == 0 && q.z == 0; }
// With k at 0.5 a gap of 1 takes 17 frames to fall below this, after which the value is set
// exactly; the exact comparisons of the rest test depend on that.
constexpr float kSnap = 1e-5f;
bool Near(Vector3 a, Vector3 b) {
  return std::fabs(a.x - b.x) < kSnap && std::fabs(a.y - b.y) < kSnap && std::fabs(a.z - b.z) < kSnap;
}
}  // namespace

// The Exist flags are a snapshot, so a sibling added after this call goes unnoticed until someone
// links it, as SetAppearance does for appearances. `hitDeformation` and `dieDeformation` have no
// flag and are tested through their refs.
void ViewDeformationController::FetchSiblings() {
  fetched_ = true;
  fallDeformation = GetComponent<FallDeformation>();
  fallDeformationExist = static_cast<bool>(fallDeformation);
  bounceDeformation = GetComponent<BounceDeformation>();
  bounceDeformationExist = static_cast<bool>(bounceDeformation);
  idleDeformation = GetComponent<IdleDeformation>();
  idleDeformationExist = static_cast<bool>(idleDeformation);
  selectDeformation = GetComponent<SelectDeformation>();
  selectDeformationExist = static_cast<bool>(selectDeformation);
  hitDeformation = GetComponent<HitDeformation>();
  dieDeformation = GetComponent<DieDeformation>();
  helpDeformation = GetComponent<HelpDeformation>();
  helpDeformationExist = static_cast<bool>(helpDeformation);
  colorBombDeformation = GetComponent<ColorBombDeformation>();
  itemView = GetComponent<ItemView>();
  shadowView = GetComponentInChildren<ShadowView>(true);
  animated_ = GetComponentInChildren<engine::Animator>(true) || GetComponentInChildren<engine::SkeletonAnimation>(true);
}

// An idle sibling rules out rest even while it is disabled, because Update is what switches it on
// again when the item becomes idle.
bool ViewDeformationController::MayRest() const {
  return !die && !animated_ && explosionDeformations.empty() && !idleDeformationExist && !spineIdleDeformationExist &&
         !dontChangeScaleObject.Get() && !dontChangeRotationObject.Get();
}

void ViewDeformationController::Start() { FetchSiblings(); }

// No Wake here: the pulse runs in its component's own Update and takes no part in the blend.
void ViewDeformationController::Highlight() {
  if (!fetched_) FetchSiblings();
  if (auto* pulse = dynamic_cast<ColorBombDeformation*>(colorBombDeformation.Get())) pulse->Activate();
}

void ViewDeformationController::Fall(float speedFactor) {
  Wake();
  if (FallDeformation* f = fallDeformation.Get()) f->Fall(speedFactor);
}

void ViewDeformationController::StopFalling(float speedFactor) {
  Wake();
  if (FallDeformation* f = fallDeformation.Get()) f->StopFalling();
  if (BounceDeformation* b = bounceDeformation.Get()) b->Bounce(speedFactor);
}

void ViewDeformationController::Hit() {
  Wake();
  if (!fetched_) FetchSiblings();
  if (HitDeformation* h = hitDeformation.Get()) h->Hit();
}

// `die` is not reset in this file, so from here on Update takes the base scale from the death
// alone and the controller no longer rests.
void ViewDeformationController::Die() {
  Wake();
  if (!fetched_) FetchSiblings();
  die = true;
  if (DieDeformation* d = dieDeformation.Get()) d->Die();
}

void ViewDeformationController::Select() {
  Wake();
  if (!fetched_) FetchSiblings();
  if (SelectDeformation* s = selectDeformation.Get()) s->StartAnimation();
}

void ViewDeformationController::Unselect() {
  Wake();
  if (SelectDeformation* s = selectDeformation.Get()) s->StopAnimation();
}

void ViewDeformationController::SetLinearDieCurve() {
  if (DieDeformation* d = dieDeformation.Get()) d->linear = true;
}

void ViewDeformationController::DisableLinearDieCurve() {
  if (DieDeformation* d = dieDeformation.Get()) d->linear = false;
}

// A new component per wave lets overlapping waves add up: Update sums their positions and turns.
void ViewDeformationController::ExplosionWave(float force, float rotateAngle, Vector3 direction, float delay) {
  if (!recieveExplosionWave) return;
  Wake();
  auto* e = gameObject()->AddComponent<ExplosionDeformation>();
  e->ExplosionWave(force, rotateAngle, direction, delay);
  explosionDeformations.push_back(e);
}

// A component that is not in the list is still destroyed.
void ViewDeformationController::RemoveExplosionDeformation(ExplosionDeformation* e) {
  auto it = std::find_if(explosionDeformations.begin(), explosionDeformations.end(),
                         [e](const engine::Ref<ExplosionDeformation>& r) { return r.Get() == e; });
  if (it != explosionDeformations.end()) explosionDeformations.erase(it);
  if (e) engine::Destroy(e);
}

// The list is moved aside first, so that a call back into this controller during destruction
// cannot change the vector being walked.
void ViewDeformationController::RemoveAllExplosionDeformations() {
  auto all = std::move(explosionDeformations);
  explosionDeformations.clear();
  for (auto& r : all) engine::Destroy(r);
}

void ViewDeformationController::SetAppearance(AppearanceDeformation* a) {
  Wake();
  appearanceDeformation = a;
  appearanceDeformationExist = a != nullptr;
}

// The comparison protects a newer appearance: when an older one signs off after SetAppearance
// linked another, the link stays.
void ViewDeformationController::ForgetAppearance(AppearanceDeformation* a) {
  if (appearanceDeformation.Get() == a) {
    appearanceDeformation = nullptr;
    appearanceDeformationExist = false;
  }
}

void ViewDeformationController::Update() {
  if (!fetched_) FetchSiblings();
  resting_ = false;
  Vector3 P{};
  Vector3 S = Vector3::one();
  Quaternion R = Quaternion::identity();
  ShadowView* shadow = shadowView.Get();
  float Z = shadow ? shadow->Z() : 0.0f;
  bool running = false;  // a deformation that changes its offsets by itself

  // Death replaces fall, appearance, bounce, idle, hint and selection; the hit pulse and the
  // explosion waves below still apply on top of it.
  if (die) {
    if (DieDeformation* d = dieDeformation.Get()) S = d->localScale;
  } else {
    // Fall, appearance and bounce overwrite the scale instead of averaging, so the last one that
    // applies wins: fall 0.9 and appearance 0.5 give 0.5.
    if (fallDeformationExist)
      if (FallDeformation* f = fallDeformation.Get()) S = f->localScale;
    if (appearanceDeformationExist)
      if (AppearanceDeformation* a = appearanceDeformation.Get()) {
        S = a->localScale;
        running = true;
      }
    if (bounceDeformationExist)
      if (BounceDeformation* b = bounceDeformation.Get()) {
        running |= b->bounce;
        // A bounce at scale one counts as finished and leaves the earlier scale alone; its
        // position is then ignored too.
        if (!IsOne(b->localScale)) {
          S = b->localScale;
          P = b->localPosition;
        }
      }
    ItemView* item = itemView.Get();
    // An item without data or without a cell counts as not blocked.
    bool idleAllowed =
        item && item->LongIdle() && !(item->data && item->data->cellData && item->data->cellData->Blocked());
    if (spineIdleDeformationExist)
      if (engine::Component* s = spineIdleDeformation.Get()) s->SetEnabled(idleAllowed);
    if (idleDeformationExist)
      if (IdleDeformation* idle = idleDeformation.Get()) {
        idle->SetEnabled(idleAllowed);
        if (idleAllowed) {
          if (shadow) Z = idle->z;
          R = idle->localRotation;
          S = Average(S, idle->localScale);
        }
      }
    HelpDeformation* help = helpDeformationExist ? helpDeformation.Get() : nullptr;
    // The hint is averaged in even when neutral, which pulls the scale halfway back to one.
    if (help) {
      running |= help->animate;
      R = Quaternion::AddEulerAngles(R, help->localRotation);
      P = P + help->localPosition;
      S = Average(S, help->localScale);
    }
    if (selectDeformationExist)
      if (SelectDeformation* sel = selectDeformation.Get()) {
        // A hint that has moved the item stops a selection pulse still in progress.
        if (help && help->localPosition != Vector3::zero() && !IsOne(sel->localScale)) sel->StopAnimation();
        S = Average(S, sel->localScale);
        running |= sel->animated;
      }
  }
  if (HitDeformation* h = hitDeformation.Get()) {
    S = Average(S, h->localScale);
    running |= h->hit;
  }
  // After an erase the next wave sits at the same index, so `i` advances only past waves that
  // stay.
  for (size_t i = 0; i < explosionDeformations.size();) {
    ExplosionDeformation* e = explosionDeformations[i].Get();
    if (!e || e->finished) {
      if (e) engine::Destroy(e);
      explosionDeformations.erase(explosionDeformations.begin() + static_cast<long>(i));
      continue;
    }
    P = P + e->localPosition;
    R = Quaternion::AddEulerAngles(R, e->localRotation);
    ++i;
  }

  float dt = engine::Time::DeltaTime();
  // The share of the remaining way covered this frame: about half at 60 frames per second, all of
  // it at 30 or fewer. The clamp prevents overshooting on long frames.
  float k = engine::Mathf::Clamp01(dt * 30);
  engine::Transform* keepRotation = dontChangeRotationObject.Get();
  // Read before `view` turns and written back at the end, so the object keeps its rotation even
  // when it hangs below `view`.
  Quaternion savedRotation = keepRotation ? keepRotation->rotation() : Quaternion::identity();
  engine::Transform* v = view.Get();
  if (v) {
    v->localPosition = v->localPosition + (P - v->localPosition) * k;
    v->localScale = v->localScale + (S - v->localScale) * k;
    // Slerp between two identities is the identity.
    if (!(NoTurn(v->localRotation) && v->localRotation.w == 1 && NoTurn(R) && R.w == 1))
      v->localRotation = Quaternion::Slerp(v->localRotation, R, k);
    // The last hundred-thousandth is not eased: the blend comes to rest on its target.
    if (Near(v->localPosition, P)) v->localPosition = P;
    if (Near(v->localScale, S)) v->localScale = S;
    // Rotation snaps only to the identity; while the target is turned it stays eased, and the item
    // does not rest.
    if (NoTurn(R) && R.w == 1 && std::fabs(v->localRotation.x) < kSnap && std::fabs(v->localRotation.y) < kSnap &&
        std::fabs(v->localRotation.z) < kSnap)
      v->localRotation = Quaternion::identity();
  }
  // Unless idle set Z, it was read from the shadow itself and this changes nothing, so the rest
  // test can leave the shadow out.
  if (shadow) shadow->SetZ(engine::Mathf::Lerp(shadow->Z(), Z, dt * 30));
  if (engine::Transform* t = dontChangeScaleObject.Get()) t->localScale = Vector3::one();
  if (keepRotation) keepRotation->SetRotation(savedRotation);
  // At rest when the blend stands still: the targets stay as they are until a Wake, and the
  // visible part has reached them exactly, so the next frame would write the same values.
  resting_ = MayRest() && !running;
  // Without a `view` there is nothing to compare, and the first test alone decides.
  if (resting_ && v)
    resting_ = v->localPosition == P && v->localScale == S && NoTurn(R) && R.w == 1 && NoTurn(v->localRotation) &&
               v->localRotation.w == 1;
  if (resting_) SetUpdatesAsleep(true);
}
