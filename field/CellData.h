// One cell of a field part: a slot per layer, its coordinates and the diagonal-fall traces.
// Cells are made once per field and never move in memory, so records may point at them.
#pragma once

#include <memory>
#include <string>

#include "field/Generator.h"
#include "field/ItemData.h"
#include "field/SnailData.h"
#include "field/SpecialItemData.h"

class CellView;

// The layer slots are raw pointers, so destroying a cell does not delete their records. The
// generator is owned through its unique_ptr, which also makes a cell movable but not copyable.
class CellData {
 public:
  CellData() = default;
  // The default move copies the raw slots: the source cell keeps its pointers too, and records
  // that point back at the old address are not updated.
  CellData(CellData&&) = default;
  CellData& operator=(CellData&&) = default;

  bool exist = false;
  std::unique_ptr<Generator> generator;
  ItemData* artefactOut = nullptr;
  // Null means the cell holds no main item. The other slots are independent of it, so an empty
  // cell can still have a chain or a carpet.
  ItemData* itemData = nullptr;  // the main item
  ItemData* chain = nullptr;
  ItemData* ice = nullptr;
  ItemData* plate = nullptr;
  ItemData* carpet = nullptr;
  ItemData* cloud = nullptr;
  ItemData* jelly = nullptr;
  ShutterData* shutter = nullptr;
  SnailData* snail = nullptr;
  PlaidData* plaid = nullptr;
  PortalData* portalIn = nullptr;
  PortalData* portalOut = nullptr;
  int index = 0;
  int x = 0;
  int y = 0;
  engine::Ref<CellView> cellView;
  bool diagonalOutFallWasStarted = false;
  bool lastDiagonalOutFallRight = false;
  bool diagonalInFallWasStarted = false;
  bool lastDiagonalInFallRight = false;
  bool randomColorChip = false;
  int randomColorPatternIndex = -1;

  // A snail in the slot is not enough: the snail itself decides whether it blocks this particular
  // cell.
  bool IsCellBlockedBySnail() const { return snail != nullptr && snail->BlockedBySnail(this); }
  // A plate, a carpet or a portal does not block. The shuffle test and the choice of a bonus cell
  // both rely on this, so a layer added here also closes the cell to them.
  bool Blocked() const { return chain || ice || shutter || jelly || cloud || IsCellBlockedBySnail() || plaid; }
  // Blocked without ice and cloud: whatever is under a chain is also blocked, but a cell with only
  // ice is blocked and not under a chain.
  bool UnderChain() const { return chain || shutter || jelly || IsCellBlockedBySnail() || plaid; }

  bool IsShutter() const { return shutter != nullptr; }
  bool IsJelly() const { return jelly != nullptr; }
  bool IsPlate() const { return plate != nullptr; }
  bool IsCloud() const { return cloud != nullptr; }
  bool IsCarpet() const { return carpet != nullptr; }
  bool IsSnail() const { return snail != nullptr; }
  bool IsPlaid() const { return plaid != nullptr; }
  bool IsGenerator() const { return generator != nullptr; }

  // Tests of the main item; false without one.
  bool BlockerStatic() const { return itemData && itemData->IsStaticBlocker(); }
  bool BlockerDynamic() const { return itemData && itemData->IsDynamicBlocker(); }
  bool Stone() const { return itemData && itemData->IsStone(); }
  bool IsStone() const { return Stone(); }
  bool Flower() const { return itemData && itemData->IsFlower(); }
  bool IsBarrelOfHoney() const { return itemData && itemData->IsBarrelOfHoney(); }
  bool IsCoconut() const { return itemData && itemData->IsCoconut(); }
  bool IsGround() const { return itemData && itemData->IsGround(); }
  bool IsLog() const { return itemData && itemData->IsLog(); }
  bool IsBonus() const { return itemData && itemData->IsBonus(); }
  bool IsDish() const { return itemData && itemData->IsDish(); }
  bool IsIdol() const { return itemData && itemData->IsIdol(); }
  bool IsArtefact() const { return itemData && itemData->IsArtefact(); }
  bool IsBush() const { return itemData && itemData->IsBush(); }
  bool IsCompass() const { return itemData && itemData->IsCompass(); }
  bool IsColorBomb() const { return itemData && itemData->IsColorBomb(); }
  bool IsBulbs() const { return itemData && itemData->IsBulbs(); }
  bool IsPolaroid() const { return itemData && itemData->IsPolaroid(); }
  bool IsColumn() const { return itemData && itemData->IsColumn(); }
  // Asks about the main item, while IsSnail asks about the snail slot; one can hold without the
  // other.
  bool IsSnailTarget() const { return itemData && itemData->IsSnail(); }
  // Looks at the main item alone, so a chain or ice over it does not change the answer.
  bool GatheringByRainbow() const {
    return itemData && (itemData->IsJustPiece() || itemData->IsBulbs() || itemData->IsBonus());
  }
  // A static blocker, stone or flower: pieces neither leave nor pass such a cell.
  bool HoldsFixedItem() const { return BlockerStatic() || Stone() || Flower(); }

  static bool CellIsValidForShuffle(const CellData* cell);
  std::string ToString() const { return "Cell: " + std::to_string(x) + " " + std::to_string(y); }
};
