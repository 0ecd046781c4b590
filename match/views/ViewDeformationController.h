// Blends an item's deformations every frame (fall, landing bounce, idle breathing, hint, tap
// pulse, hit pulse, explosion waves, death, appearance) and eases the item's visible part
// toward the result. Sibling components are fetched once when it first runs.
//
// An item at rest costs nothing: once no deformation runs and the visible part stands exactly
// where the blend puts it, the frames that follow would write what is already there, so the
// controller leaves the frame walk until a deformation starts (each start goes through Wake).
// Nothing else writes the visible part.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "match/views/Deformations.h"

class ItemView;
class ShadowView;

class ViewDeformationController : public engine::Component {
 public:
  engine::Ref<engine::Transform> dontChangeScaleObject;
  engine::Ref<engine::Transform> dontChangeRotationObject;
  engine::Ref<engine::Transform> view;  // the visible part
  engine::Ref<ItemView> itemView;
  engine::Ref<ShadowView> shadowView;
  engine::Ref<FallDeformation> fallDeformation;
  bool fallDeformationExist = false;
  engine::Ref<BounceDeformation> bounceDeformation;
  bool bounceDeformationExist = false;
  engine::Ref<IdleDeformation> idleDeformation;
  bool idleDeformationExist = false;
  engine::Ref<engine::Component> spineIdleDeformation;  // the bonus pieces' skeletal idle
  bool spineIdleDeformationExist = false;
  engine::Ref<SelectDeformation> selectDeformation;
  bool selectDeformationExist = false;
  engine::Ref<HitDeformation> hitDeformation;
  engine::Ref<DieDeformation> dieDeformation;
  engine::Ref<engine::Component> colorBombDeformation;
  engine::Ref<HelpDeformation> helpDeformation;
  bool helpDeformationExist = false;
  engine::Ref<AppearanceDeformation> appearanceDeformation;
  bool appearanceDeformationExist = false;
  bool recieveExplosionWave = true;
  std::vector<engine::Ref<ExplosionDeformation>> explosionDeformations;
  bool die = false;

  template <class V>
  void Fields(V& v) {
    v("dontChangeScaleObject", dontChangeScaleObject);
    v("dontChangeRotationObject", dontChangeRotationObject);
    v("view", view);
    v("recieveExplosionWave", recieveExplosionWave);
  }

  ViewDeformationController() { RegisterMethod("Highlight", &ViewDeformationController::Highlight); }
  void Start() override;
  void Update() override;
  // The colour bomb's pulse, when the item has one; bound to animation events.
  void Highlight();

  void Fall(float speedFactor);
  void StopFalling(float speedFactor);
  void Hit();
  void Die();
  void Select();
  void Unselect();
  void SetLinearDieCurve();
  void DisableLinearDieCurve();
  void ExplosionWave(float force, float rotateAngle, engine::Vector3 direction, float delay);
  void RemoveExplosionDeformation(ExplosionDeformation* e);
  void RemoveAllExplosionDeformations();
  // Links an appearance added at run time (items created during play).
  void SetAppearance(AppearanceDeformation* a);
  void ForgetAppearance(AppearanceDeformation* a);
  // A deformation started or changed: blend again from the next Update on.
  void Wake() {
    resting_ = false;
    SetUpdatesAsleep(false);
  }
  bool Resting() const { return resting_; }

  void OnEnable() override { Wake(); }

 private:
  void FetchSiblings();
  // Whether the item may rest at all: no part of it changes by itself every frame (the idle
  // breathing, an animator, the objects whose scale or rotation it holds).
  bool MayRest() const;
  bool fetched_ = false;
  bool animated_ = false;  // an animator or skeleton below the item
  bool resting_ = false;
};
