/*
 * Fills, tints and clears the border pieces of a cell. SetBgSprites looks up the tile record for a
 * neighbour code and hands its sprites to SetSprites, which also switches each renderer on or off.
 * Renderer references that no longer resolve are skipped.
 */
#include "match/live/CellViewBorderComponent.h"

#include "engine/core/Template.h"
#include "shell/GameConfiguration.h"

ENGINE_COMPONENT(CellViewBorderComponent, "CellViewBorderComponent");

void CellViewBorderComponent::SetColor(engine::Color c) {
  for (auto& ref : spriteRenderers)
    if (engine::SpriteRenderer* r = ref.Get()) r->color = c;
}

std::vector<std::string> CellViewBorderComponent::Sprites() const {
  std::vector<std::string> out;
  for (auto& ref : spriteRenderers) {
    engine::SpriteRenderer* r = ref.Get();
    // A missing renderer still adds an empty name, so positions in the result match the renderer
    // indexes.
    out.push_back(r ? r->sprite : std::string());
  }
  return out;
}

void CellViewBorderComponent::SetSprites(const std::vector<std::string>& sprites) {
  for (size_t i = 0; i < 4 && i < spriteRenderers.size(); ++i) {
    engine::SpriteRenderer* r = spriteRenderers[i].Get();
    if (!r) continue;
    // Given two sprites, renderers 2 and 3 get an empty name and are switched off below.
    r->sprite = i < sprites.size() ? sprites[i] : std::string();
    // An empty piece draws nothing (the library would draw a placeholder for "").
    r->SetEnabled(!r->sprite.empty());
  }
}

void CellViewBorderComponent::SetBgSprites(const std::string& code) {
  const GroundTileData* tile = GameConfiguration::Get()->GetGameFieldTileDataForCode(code);
  // An unknown code yields four empty names, which clears the pieces of an earlier code.
  SetSprites(tile ? tile->sprites : std::vector<std::string>(4));
}

// Goes through the whole list, where SetSprites stops after four.
void CellViewBorderComponent::ClearBorders() {
  for (auto& ref : spriteRenderers)
    if (engine::SpriteRenderer* r = ref.Get()) {
      r->sprite.clear();
      r->SetEnabled(false);
    }
}
