// The view of one board item: places itself on its cell, keeps its sprites' sorting layer and
// order, fades and scales itself while it comes out of a generator or sinks into a portal, and
// hands hits, taps, explosion waves and its death to its deformation controller. The item's
// truth is its ItemData; the view only shows it.
//
// Every kind has a template (content/templates/GameItems/<Kind>.json) whose root carries an
// ItemView or a subclass; the first sprite renderer below it is the item's main sprite and
// renderers tagged "Shadow" are shadows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "field/BoardEnums.h"

class CellData;
class GameField;
class GravityComponent;
class ItemData;
class LivesComponent;
class ShadowView;
class ViewDeformationController;

class ItemView : public engine::Component {
 public:
  // A board item drawn in the interface: the packaged template of the kind under `parent` at
  // local zero, on the layer "UI" with the interface sorting, no per-frame steps, scale 100.
  // nullptr (logged) when the kind has no template.
  static ItemView* CreateGameItemForUI(GameItem gameItem, engine::Transform* parent);

  ItemView();

  std::vector<engine::Ref<ItemView>> moveDoneWaiters;
  std::string renderLayer = "Default";  // sorting layer of the first renderer, taken at Start
  int renderOrder = 0;
  int currentSpritesOrder = 0;
  ItemData* data = nullptr;
  engine::Ref<engine::Transform> generatorTransform;
  // The generator this item has fallen well below: its height is not asked again (null again
  // whenever generatorTransform is set anew).
  const engine::Transform* generatorLeft = nullptr;
  engine::Ref<engine::Transform> portalInTransform;
  engine::Ref<ShadowView> shadowView;
  engine::Ref<ItemView> prill;
  engine::Ref<GravityComponent> gravityComponent;
  engine::Ref<engine::Component> groundBorderComponent;
  engine::Ref<ViewDeformationController> deformation;
  engine::Ref<LivesComponent> livesComponent;
  float initializationTime = 0;
  bool idleAnimationEnabled = true;
  float alpha = -1;  // -1: no alpha applied yet
  float scale = 1;
  bool willRemoved = false;
  bool damageReceived = false;
  float damageReceivedTimer = 0;
  bool generatedAlpha = false;
  bool flyToGoal = false;
  std::function<void()> onDie;  // one-shot
  std::function<void(ItemView*)> onTeleported;

  template <class V>
  void Fields(V& v) {
    v("generatedAlpha", generatedAlpha);
  }

  // Virtual operations.
  virtual engine::Transform* TargetForDamage() { return transform(); }
  virtual CellData* TargetCellDataForDamage();
  virtual float Alpha() const;
  virtual void SetAlpha(float v);
  virtual void SetSpritesLayer(const std::string& layer, int order);
  virtual void SetSpritesOrder(int order);
  virtual void Init(ItemData* itemData);
  virtual void Die();
  virtual void StartSwipe(bool topChip);
  virtual void ExplosionWave(float force, float rotateAngle, engine::Vector3 direction, float delay);
  virtual void SetIdleAnimationActive(bool value);
  virtual void Select();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  GameField* gameField() const;
  const std::vector<engine::Ref<engine::SpriteRenderer>>& spriteRenderers() const;
  void SetScale(float v);
  bool LongIdle() const;
  bool IsCalm() const;
  bool Interactable() const { return LongIdle() && !damageReceived && !willRemoved; }
  float LifeTime() const;
  void SetEffectsLayer() { SetSpritesLayer("Effects", 11); }
  void SetUILayer() { SetSpritesLayer("UI", 11); }
  void SetTutorialLayer() { SetSpritesLayer("UI", 23); }
  // Removal after `delay` seconds through the delayed call "Die"; nothing on a dead view.
  void Die(float delay);
  void ResetDoneWaiters();
  // Starts the flights to the goals panel or the plaids (GoalFlights); nothing outside a level.
  void CreateFlyToGoalEffect(engine::Vector3 startPosition, bool copySprite, float flyDelay);
  void EndSwipe();
  void StartDiagonalFall(int order) { SetSpritesLayer("Chips", order); }
  void StopDiagonalFall() { SetSpritesLayer(renderLayer, renderOrder); }
  void FallAfterDelay(float delay);
  void EnableGravity();
  void DisableGravity();
  void ResetMatchFinding();
  void ResetMatchFinding(float delay) { Invoke("ResetMatchFinding", delay); }
  void ItemIsWaiting();
  void AddFallWaitingTime();
  void DisableDeformation();
  void Hit();
  void Unselect();
  void CheckIdleAnimation();
  bool CheckArtefactOut();

  // Whether the running level's field has finished appearing (the appearance wave is the level
  // flow's; a board without one counts as appeared).
  static bool FieldAppearanceComplete();
  static void SetFieldAppearanceComplete(bool value);
  // Game time at which the level scene loaded (LifeTime counts from it).
  static void SetLevelLoadTime(double seconds);

 protected:
  // Renderers were added below the view: the cached list is taken again on next use.
  void spriteRenderersChanged() { renderersCached_ = false; }

  // Per-frame step of the base; subclasses call it first. False when the step stopped early.
  bool BaseUpdate();

 private:
  mutable engine::Ref<GameField> gameField_;
  mutable std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers_;
  mutable bool renderersCached_ = false;
};
