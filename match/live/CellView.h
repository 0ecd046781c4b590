// The view of one cell of a field part (border cells included): the checkerboard background,
// the border pieces, the selection, glow and target markers, and a hit area the board input
// picks. It also fires the cell's generator every frame and forgets the cell's item data after
// a delay when an item dies.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/SpriteRenderer.h"

class CellData;
class CellHighlight;
class CellViewBorderComponent;
class GameField;
class ItemData;

class CellView : public engine::Component {
 public:
  CellView();

  std::string sprite1, sprite2;  // the checkerboard pair
  engine::Ref<engine::SpriteRenderer> bgSprite;
  engine::Ref<CellViewBorderComponent> borderComponent;
  CellData* data = nullptr;
  engine::Ref<GameField> gameField;
  int x = 0, y = 0;
  engine::Ref<engine::GameObject> selection;
  engine::Ref<CellHighlight> cellHighlight;
  engine::Ref<engine::GameObject> targetCellHighlight;
  ItemData* itemDataToRemove = nullptr;
  float alpha = 0;
  std::function<void()> onItemStartFalling;
  std::function<void()> onCarpetCreation;
  bool generatorBlocked = false;
  float fallingDistanceOnGeneration = 0;

  template <class V>
  void Fields(V& v) {
    v("sprite1", sprite1);
    v("sprite2", sprite2);
    v("bgSprite", bgSprite);
    v("borderComponent", borderComponent);
    v("selection", selection);
    v("cellHighlight", cellHighlight);
    v("targetCellHighlight", targetCellHighlight);
  }

  float Aplha() const { return alpha; }
  // The background and every border piece become white with this alpha.
  void SetAplha(float value);
  void Init(GameField* field, CellData* cell);
  // sprite2 when x + y is odd, sprite1 when even.
  void SetSprite();
  void Select();
  void Unselect();
  void StartTargetCellHighlight();
  void StopTargetCellHighlight();
  void Highlight(float delay) { Invoke("Highlight", delay); }
  void HelpHighlight(float delay) { Invoke("HelpHighlight", delay); }
  void StopHelpHighlight();
  void BlockGenerator(float blockTime);
  void ResetFallingDistanceOnGeneration() { fallingDistanceOnGeneration = 0; }
  // Forgets the cell's current main item after `delay`; a later call supersedes a pending one.
  void RemoveItemDataWithDelay(float delay);
  void RemoveItemData();
  void ItemFallingOnCellView();
  // The cell's generator puts a new piece in on its next update.
  bool GeneratesNext() const;

  void Update() override;

 private:
  void HighlightNow();
  void HelpHighlightNow();
  void UnblockGenerator() { generatorBlocked = false; }
};
