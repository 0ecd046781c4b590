// One field's colour bombs. A bomb takes one chip colour, marks every piece of it one after the
// other, keeps marking pieces of that colour that land while the board settles, and removes all
// marked pieces together at the end. While a bomb runs the field's matching is paused and the
// board takes no input. Several bombs of one run share the marks, the timers and the end.
// A component on the field's object, added with the field's BonusesActivator.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "field/BoardEnums.h"

class CellData;
class GameField;
class ItemData;
class ItemView;
class LiveBoard;

class ColorBombActivator : public engine::Component {
 public:
  // A run that has waited this long for the board to settle ends anyway (a level whose pieces
  // never come to rest must not keep the board locked).
  static constexpr float kMaxSettleWait = 10;
  // The longest a bomb's bolts take to leave, first to last, however many targets it has.
  static constexpr float kMaxBoltSpan = 4;

  void Init(GameField& field);

  // A colour bomb fired alone (tap, hit, final blast): it takes the colour with most targets.
  void ActivateColorBomb(ItemData& colorBomb);
  // A colour bomb swapped with a coloured piece: it takes that piece's colour.
  void ActivateColorBomb(ItemData& item1, ItemData& item2);
  // A colour bomb swapped with a bonus of kind `other`: each target it takes (in field order)
  // becomes a piece of that kind (a line at random across or along) as its bolt lands, and
  // the new pieces fire one after the other at the end.
  void ActivateColorBombCombo(ItemData& colorBomb, GameItem other);

  // The colour for a bomb fired alone; None when every colour is taken in this run.
  ItemColor GetItemColorForColorBomb();
  // The pieces a bomb of `color` takes, in field order.
  std::vector<CellData*> GetCellsByColorForColorBomb(ItemColor color, const std::vector<CellData*>* ignoredCells,
                                                     bool nextCellAvailable) const;
  // Blasts under way still need `timer`: a running bomb waits for them.
  void SetHitCellsMaxDelay(float timer);
  float HitCellsMaxDelay() const { return hitCellsMaxDelay_; }
  bool ColorBombActivated() const { return activated_; }
  float ColorBombDestroyTimer() const { return destroyTimer_; }
  ItemView* ColorBombItemView() const { return colorBombView_.Get(); }
  // The marked pieces, in marking order.
  std::vector<ItemView*> HitItems() const;

  void Update() override;

 private:
  struct Bomb {
    ItemData* record = nullptr;
    CellData* cell = nullptr;
    ItemColor color = ItemColor::None;
  };

  void Start(std::vector<ItemData*> records, GameItem comboKind);
  void StrikeLoop(ItemData* bomb, float delay, GameItem comboKind);
  void StrikeStep(ItemData* bomb, GameItem comboKind);
  void HitItemsByColorBomb(const Bomb& bomb, GameItem comboKind);
  void Convert(CellData& cell, ItemData& target, GameItem kind);
  void Finish();
  void QuietEnd();
  void Reset(float last);
  const Bomb* Running(const ItemData* record) const;
  bool AppearanceComplete() const;
  LiveBoard* Board() const;

  engine::Ref<GameField> gameField_;
  float hitCellsMaxDelay_ = 0;
  float destroyTimer_ = 0;
  double runStart_ = 0;
  bool activated_ = false;
  engine::Ref<ItemView> colorBombView_;
  std::vector<Bomb> colorBombs_;  // in start order
  std::vector<engine::Ref<ItemView>> hitItems_;
  std::vector<CellData*> bonusColorBombCells_;
  std::vector<ItemColor> usedColors_;
};
