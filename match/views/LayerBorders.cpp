/*
 * Turns a cell's neighbour code into four quarter sprites and shows them with the square or round
 * backing that suits each piece. Both border components look the code up in a table, the plate's
 * from the scene's TileDataManager and the jelly's from its parent view, and pass the result to
 * LayerTiles::Apply. Record and ClearCode edit such a table.
 */
#include "match/views/LayerBorders.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "match/views/LayerViews.h"

ENGINE_COMPONENT(TileDataManager, "TileDataManager");
ENGINE_COMPONENT(PlateBorderComponent, "PlateBorderComponent");
ENGINE_COMPONENT(JellyBorderComponent, "JellyBorderComponent");

namespace LayerTiles {

// The pointer leads into the table itself and does not outlive a change to it, such as Record
// adding a new entry.
const GroundTileData* ForCode(const std::vector<GroundTileData>& table, const std::string& code) {
  for (const GroundTileData& t : table)
    if (std::find(t.codes.begin(), t.codes.end(), code) != t.codes.end()) return &t;
  return nullptr;
}

std::vector<std::string> SpritesForCode(const std::vector<GroundTileData>& table, const std::string& code) {
  const GroundTileData* t = ForCode(table, code);
  return t ? t->sprites : std::vector<std::string>(4);
}

bool IsRoundPiece(const std::string& s) {
  return s == "jelly_bl" || s == "jelly_br" || s == "jelly_tl" || s == "jelly_tr";
}

void Apply(const std::vector<engine::Ref<engine::SpriteRenderer>>& renderers,
           const std::vector<engine::Ref<engine::GameObject>>& rect,
           const std::vector<engine::Ref<engine::GameObject>>& round, const std::vector<std::string>& sprites) {
  for (size_t i = 0; i < 4; ++i) {
    // A list shorter than four counts as blank for the missing pieces, and entries past the fourth
    // are ignored.
    std::string sprite = i < sprites.size() ? sprites[i] : std::string();
    if (i < renderers.size())
      if (engine::SpriteRenderer* r = renderers[i].Get()) {
        r->sprite = sprite;
        // An empty piece draws nothing (the library would draw a placeholder for "").
        r->SetEnabled(!sprite.empty());
      }
    // A blank piece is not round, so its square backing or mask stays on although its renderer is
    // off.
    bool isRound = !sprite.empty() && IsRoundPiece(sprite);
    if (i < round.size())
      if (engine::GameObject* g = round[i].Get()) g->SetActive(isRound);
    if (i < rect.size())
      if (engine::GameObject* g = rect[i].Get()) g->SetActive(!isRound);
  }
}

std::vector<std::string> Shown(const std::vector<engine::Ref<engine::SpriteRenderer>>& renderers) {
  std::vector<std::string> out;
  for (const auto& ref : renderers) {
    engine::SpriteRenderer* r = ref.Get();
    out.push_back(r ? r->sprite : std::string());
  }
  return out;
}

// Takes the code only from the first record holding it, the one ForCode would return. The record
// stays even when its last code is gone, so ForSprites still finds it. Returning right after the
// erase also keeps the invalidated iterator from being used.
void ClearCode(std::vector<GroundTileData>& table, const std::string& code) {
  for (GroundTileData& t : table) {
    auto it = std::find(t.codes.begin(), t.codes.end(), code);
    if (it == t.codes.end()) continue;
    t.codes.erase(it);
    return;
  }
}

const GroundTileData* ForSprites(const std::vector<GroundTileData>& table, const std::vector<std::string>& sprites) {
  for (const GroundTileData& t : table)
    if (t.sprites == sprites) return &t;
  return nullptr;
}

void Record(std::vector<GroundTileData>& table, const std::string& code, const std::vector<std::string>& sprites) {
  // The code is taken out before the search, so recording the look it already has only moves it to
  // the end of that record's codes instead of listing it twice.
  ClearCode(table, code);
  for (GroundTileData& t : table)
    if (t.sprites == sprites) {
      t.codes.push_back(code);
      return;
    }
  table.push_back({sprites, {code}});
}

}  // namespace LayerTiles

const GroundTileData* TileDataManager::GetPlateTileDataForCode1(const std::string& code) const {
  return LayerTiles::ForCode(tileData1, code);
}

const GroundTileData* TileDataManager::GetPlateTileDataForCode2(const std::string& code) const {
  return LayerTiles::ForCode(tileData2, code);
}

TileDataManager* TileDataManager::Find() {
  auto all = engine::SceneManager::FindObjectsOfType<TileDataManager>(true);
  return all.empty() ? nullptr : all.front();
}

void PlateBorderComponent::SetPlateBgSprite(const std::string& code) {
  // The manager found is kept for later calls; while there is none, each call searches again and
  // draws four blanks.
  if (!tileDataManager) tileDataManager = TileDataManager::Find();
  std::vector<std::string> sprites(4);
  if (TileDataManager* m = tileDataManager.Get()) {
    const GroundTileData* t = firstLevel ? m->GetPlateTileDataForCode1(code) : m->GetPlateTileDataForCode2(code);
    if (t) sprites = t->sprites;
  }
  SetSprites(sprites);
}

void PlateBorderComponent::SetSprites(const std::vector<std::string>& sprites) {
  LayerTiles::Apply(spriteRenderers, rectBgSprites, roundBgSprites, sprites);
}

void JellyBorderComponent::SetJellyBgSprite(const std::string& code) {
  // Only the code is compared, so an edited table or sprites set directly through SetSprites do
  // not cause a redraw until another code comes.
  if (code == currentCode) return;
  currentCode = code;
  if (!jellyView) jellyView = GetComponentInParent<JellyView>();
  JellyView* view = jellyView.Get();
  SetSprites(view ? LayerTiles::SpritesForCode(view->jellyTiles, code) : std::vector<std::string>(4));
}

void JellyBorderComponent::SetSprites(const std::vector<std::string>& sprites) {
  LayerTiles::Apply(spriteRenderers, rectMasks, roundMasks, sprites);
}
