// Helpers of the views that build their parts in code (track tiles, column pieces, plaid parts,
// bulbs, shutter tiles).
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "field/CellData.h"
#include "field/FieldData.h"

inline engine::SpriteRenderer* AddViewSprite(engine::GameObject* go, const std::string& sprite, const char* layer,
                                             int order) {
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->sprite = sprite;
  r->sortingLayerName = layer;
  r->sortingOrder = order;
  return r;
}

// The existing cells a column or shutter covers from its top cell down, up to the first that
// does not exist.
inline int CoveredCells(FieldData& fieldData, CellData* top) {
  int n = 0;
  for (CellData* c : fieldData.GetItemCells(top)) {
    if (!c || !c->exist) break;
    ++n;
  }
  return n;
}
