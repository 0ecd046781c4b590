// The hub of every blast on one field part: it owns the line and bomb activators, takes the
// player's taps on bonuses and the firing of swapped bonuses, and holds the one rule that
// every blast applies to each cell it reaches (HitCell). A component on the field's object,
// added on first use.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "field/BoardEnums.h"
#include "match/bonuses/BombBonusActivator.h"
#include "match/bonuses/BonusHits.h"
#include "match/bonuses/DishActivator.h"
#include "match/bonuses/LineBonusActivator.h"
#include "match/live/ObstacleRules.h"

class BonusView;
class FlyBonusActivator;
class CellData;
class ColorBombActivator;
class FieldData;
class GameField;
class ItemData;
class ItemView;
class WallData;

class BonusesActivator : public engine::Component, public IColorBombState {
 public:
  BonusesActivator();
  ~BonusesActivator() override;
  // The field's hub, made and initialised on first use.
  static BonusesActivator* For(GameField& field);

  void Init(GameField& field);
  GameField* Field() const { return gameField_.Get(); }
  BonusHits& Hits() const { return hits ? *hits : BonusHits::Board(); }
  // Where the blasts' board hits go; null for the board's own rules.
  BonusHits* hits = nullptr;

  // The player's tap on the bonus of `cell`; true when it fired (the tap is a move).
  bool Tap(CellData& cell);
  // A bonus swapped with a plain piece fires 0.1 s after its match check.
  void ActivateOnMatchFind(CellData& cell);
  // Two swapped bonuses start their combination (ComboMaker); false, with nothing changed, for
  // a pair without one. `comboActivationDelay`: the time until it has fired.
  bool MakeCombo(CellData& cell, CellData& replaceCell, float& comboActivationDelay);

  void ActivateLine(CellData* bonusCell, bool horizontal, const std::vector<CellData*>* ignoredCells, bool crossEffect,
                    bool activateOnCarpet);
  // The number of cells gathered for a rainbow match (0 without one).
  int ActivateBomb(CellData* bonusCell, float explosionRadius, float wallExplosionRadiusOffset,
                   const std::vector<CellData*>* ignoredCells, bool isRainbowMatch);
  // The dish's bomb over the whole field from the dish's centre.
  void ActivateDish(ItemView& dish);
  void ActivateColorBomb(ItemData& colorBomb);
  // A colour bomb swapped with a coloured piece (either order).
  void ActivateColorBomb(ItemData& item1, ItemData& item2);
  // A colour bomb swapped with a bonus of kind `other`: its targets become pieces of that kind.
  void ActivateColorBombCombo(ItemData& colorBomb, GameItem other);
  ColorBombActivator* ColorBomb() const { return colorBomb_.Get(); }
  // The airplanes' targets and target choice of this field part; null before Init.
  FlyBonusActivator* Airplanes() const { return airplanes_.get(); }
  bool AirplaneTargetsExist() const;
  bool ColorBombActivated() const override;
  float ColorBombDestroyTimer() const;

  // One blast of kind `bonus` on one cell: the plate, the highlight, the cover, else bulbs,
  // else the item (a bonus fires unless the level is over). Returns hitDelay.
  float HitCell(GameItem bonus, CellData* cell, float hitDelay, float dataRemoveDelay);
  // The board's hit reached the bonus `bonus`: it fires after `delay`; a line reached by a line
  // blast (`blast`) of its own direction turns first.
  void FireFromHit(ItemData& bonus, float delay, GameItem blast);

  // The level is over: blasts fire no more bonuses.
  bool GameOver() const;
  // Told by a piece as it fires.
  void Activated(BonusView& piece);

  // World positions of cell and wall views (field coordinates for a cell without a view).
  static engine::Vector3 Position(const CellData& cell);
  static engine::Vector3 Position(const WallData& wall);
  static float Distance(const CellData& a, const CellData& b);
  static float Distance(engine::Vector3 a, engine::Vector3 b);
  static bool Listed(const std::vector<CellData*>* cells, const CellData* cell);
  // Blasts leave walls beside a plaid whole.
  static bool WallBesidePlaid(FieldData& data, const WallData& wall);
  // An empty cell holds a placeholder while a blast passes, so nothing falls in before
  // `removeDelay`.
  static void HoldEmptyCell(FieldData& data, CellData& cell, float removeDelay);

 private:
  engine::Ref<GameField> gameField_;
  engine::Ref<ColorBombActivator> colorBomb_;
  BombBonusActivator bombBonusActivator_;
  DishActivator dishActivator_;
  LineBonusActivator lineBonusActivator_;
  std::unique_ptr<FlyBonusActivator> airplanes_;
};
