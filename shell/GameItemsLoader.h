// The cache of board item templates: filled before a level (by the curtain) and by the level
// editor, read by the board whenever it creates an item, emptied on the way to the meta scene.
// The common kinds come packaged with the app ("GameItems/" + kind in content/templates); every
// other kind comes from its bundle "GameItems/" + lower-case kind.
//
//   GameItemsLoader::Instance()->FillItemsCache(level.GetExistedItems(), onProgress, [] { LoadScene(); });
//   auto chip = GameItemsLoader::Instance()->LoadPrefab(GameItem::ColorChip);   // nullptr: logged
//
// A fill completes at the earliest in the frame after its last item is ready. A new fill
// replaces a pending one; answers that still arrive for the old one fill the cache but do not
// count for the new one, so a fill never completes before its own items are in.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Template.h"
#include "field/BoardEnums.h"
#include "shell/Singleton.h"

class GameItemsLoader : public Singleton<GameItemsLoader> {
 public:
  std::map<GameItem, std::shared_ptr<const engine::Template>> itemsCache;
  std::map<GameItem, float> loadProgressValues;
  std::function<void(float)> loadingProgress;
  std::function<void()> fillComplete;
  int fillItemsCount = 0;
  int itemsCounter = 0;
  float animatedProgress = 0;
  bool showLoadingProgress = false;

  static bool GameItemIsCommon(GameItem gameItem);

  void FillItemsCache(const std::vector<GameItem>& items, std::function<void(float)> loadingProgress,
                      std::function<void()> fillComplete);
  // The cached template; nullptr when it was cached as missing, and nullptr with the log line
  // "Prefab <kind> doesn't exist!" for a kind never cached.
  std::shared_ptr<const engine::Template> LoadPrefab(GameItem gameItem) const;
  // The packaged template "GameItems/<kind>", at once; nullptr (logged) when there is none.
  static std::shared_ptr<const engine::Template> LoadItem(GameItem gameItem);
  void ClearCache() { itemsCache.clear(); }
  // Caches the packaged templates of `items` at once, whatever kind (views and tools that show
  // a level without its bundles), also for kinds whose bundle could not be had. A kind without
  // one is cached as missing (logged).
  void CachePackaged(const std::vector<GameItem>& items);
  bool FillPending() const { return static_cast<bool>(fillComplete); }

  void Update() override;

 private:
  void ItemReady(int generation);
  int generation_ = 0;
  uint64_t fillFrame_ = 0;
};
