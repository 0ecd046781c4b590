// The joined cover layers' border pieces: a cell's cover is drawn as four quarter pieces whose
// sprites come from a tile table by the cell's 8-neighbour code (one "1" per neighbour that
// carries the same layer, clockwise from the top-left). The tables are written by
// scripts/make_board_content.py; lookups take the first record that serves the code, and a
// code no record serves draws four blank pieces.
//
//   plateBorder->SetPlateBgSprite("00011100");   // from TileDataManager::tileData1
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/GameConfiguration.h"

class JellyView;

namespace LayerTiles {
// The first record of `table` whose codes hold `code`, or none.
const GroundTileData* ForCode(const std::vector<GroundTileData>& table, const std::string& code);
// Four empty sprites unless a record serves the code.
std::vector<std::string> SpritesForCode(const std::vector<GroundTileData>& table, const std::string& code);
// "jelly_bl", "jelly_br", "jelly_tl" or "jelly_tr": the rounded pieces, on every layer.
bool IsRoundPiece(const std::string& sprite);
// Renderer i shows sprites[i] (i < 4); backing or mask i of the round list shows exactly when the
// piece is round, that of the square list exactly when it is not.
void Apply(const std::vector<engine::Ref<engine::SpriteRenderer>>& renderers,
           const std::vector<engine::Ref<engine::GameObject>>& rect,
           const std::vector<engine::Ref<engine::GameObject>>& round, const std::vector<std::string>& sprites);
std::vector<std::string> Shown(const std::vector<engine::Ref<engine::SpriteRenderer>>& renderers);
// Records the shown look for `code` (the authoring step): the code leaves the record serving it,
// then joins the first record with these sprites, or a new one.
void Record(std::vector<GroundTileData>& table, const std::string& code, const std::vector<std::string>& sprites);
void ClearCode(std::vector<GroundTileData>& table, const std::string& code);
const GroundTileData* ForSprites(const std::vector<GroundTileData>& table, const std::vector<std::string>& sprites);
}  // namespace LayerTiles

// The plate tables of the game scene (on the field's object): level one (also carpets and snail
// tracks) and level two.
class TileDataManager : public engine::Component {
 public:
  std::vector<GroundTileData> tileData1, tileData2;

  template <class V>
  void Fields(V& v) {
    v("tileData1", tileData1);
    v("tileData2", tileData2);
  }
  const GroundTileData* GetPlateTileDataForCode1(const std::string& code) const;
  const GroundTileData* GetPlateTileDataForCode2(const std::string& code) const;
  // The manager of the scene (the first one found), or none.
  static TileDataManager* Find();
};

class PlateBorderComponent : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
  std::vector<engine::Ref<engine::GameObject>> rectBgSprites, roundBgSprites;
  engine::Ref<TileDataManager> tileDataManager;  // the scene's when not set
  bool firstLevel = true;

  template <class V>
  void Fields(V& v) {
    v("spriteRenderers", spriteRenderers);
    v("rectBgSprites", rectBgSprites);
    v("roundBgSprites", roundBgSprites);
    v("firstLevel", firstLevel);
  }
  // Always redraws, also for the code drawn last.
  void SetPlateBgSprite(const std::string& code);
  void SetSprites(const std::vector<std::string>& sprites);
  std::vector<std::string> Sprites() const { return LayerTiles::Shown(spriteRenderers); }
};

class JellyBorderComponent : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
  std::vector<engine::Ref<engine::GameObject>> rectMasks, roundMasks;
  engine::Ref<JellyView> jellyView;  // its table
  std::string currentCode;

  template <class V>
  void Fields(V& v) {
    v("spriteRenderers", spriteRenderers);
    v("rectMasks", rectMasks);
    v("roundMasks", roundMasks);
  }
  // Nothing when the code is the one drawn last.
  void SetJellyBgSprite(const std::string& code);
  void SetSprites(const std::vector<std::string>& sprites);
  std::vector<std::string> Sprites() const { return LayerTiles::Shown(spriteRenderers); }
};
