// A sprite renderer added to an object the views build in code (track tiles, column pieces,
// plaid parts, bulbs, shutter tiles).
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

inline engine::SpriteRenderer* AddViewSprite(engine::GameObject* go, const std::string& sprite, const char* layer,
                                             int order) {
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->sprite = sprite;
  r->sortingLayerName = layer;
  r->sortingOrder = order;
  return r;
}
