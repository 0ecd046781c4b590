/*
 * Turns a list of board item kinds into cached templates and reports one smoothed progress value
 * while they load. FillItemsCache starts the loads, the arriving answers store templates and count
 * themselves in through ItemReady, and Update eases the progress each frame and fires the
 * completion callback. The generation number ties an answer to the fill that asked for it.
 * LoadPrefab reads the cache and starts no load, so a fill or CachePackaged has to come first.
 */
#include "shell/GameItemsLoader.h"

#include <algorithm>

#include "client/ServerParameters.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "protocol/ServerEnums.h"
#include "shell/AssetBundlesLoader.h"
#include "shell/ResourcesLoader.h"

ENGINE_COMPONENT(GameItemsLoader, "GameItemsLoader");

namespace {
std::string KindName(GameItem kind) { return std::string(EnumName(kind)); }
}  // namespace

bool GameItemsLoader::GameItemIsCommon(GameItem gameItem) {
  switch (gameItem) {
    case GameItem::EmptyCell:
    case GameItem::Genarator:
    case GameItem::ColorChip:
    case GameItem::LineHorizontal:
    case GameItem::LineVertical:
    case GameItem::LineBoth:
    case GameItem::Bomb:
    case GameItem::BigBomb:
    case GameItem::MegaBomb:
    case GameItem::Rainbow:
    case GameItem::BlockerStatic:
    case GameItem::ColorBomb:
    case GameItem::Airplane:
    case GameItem::Coin: return true;
    default: return false;
  }
}

void GameItemsLoader::FillItemsCache(const std::vector<GameItem>& items, std::function<void(float)> progress,
                                     std::function<void()> complete) {
  showLoadingProgress = false;
  loadingProgress = std::move(progress);
  fillComplete = std::move(complete);
  itemsCounter = 0;
  animatedProgress = 0;
  fillItemsCount = static_cast<int>(items.size());
  loadProgressValues.clear();
  // Raised before the loop, since an item that is already cached calls ItemReady with this number
  // at once.
  int generation = ++generation_;
  fillFrame_ = engine::Time::FrameCount();
  engine::Ref<GameItemsLoader> self(this);

  for (GameItem item : items) {
    // Tests the key, not the pointer: a kind cached as missing counts as ready and is not
    // requested again.
    if (itemsCache.count(item)) {
      ItemReady(generation);
      continue;
    }
    auto arrived = [self, item, generation](std::shared_ptr<const engine::Template> t) {
      GameItemsLoader* me = self.Get();
      if (!me) return;
      // Stored before the generation test, so a template requested by a replaced fill is still
      // kept.
      me->itemsCache[item] = t;
      if (generation != me->generation_) return;
      me->loadProgressValues[item] = 1;
      me->ItemReady(generation);
    };
    if (GameItemIsCommon(item)) {
      ResourcesLoader::LoadResourcesAsync("GameItems/" + KindName(item), arrived, [self, item, generation](float p) {
        if (GameItemsLoader* me = self.Get(); me && generation == me->generation_ && me->fillItemsCount > 0)
          me->loadProgressValues[item] = p;
      });
    } else {
      // Clamped before the cast: a version of -1 would otherwise become 4294967295.
      uint32_t version = static_cast<uint32_t>(
          std::max(0, BundleVersions::GetBundlesVersion(AssetBundlesLoader::Lower(KindName(item)))));
      AssetBundlesLoader::LoadGameItem(item, version, arrived, [self, item, generation](int, float p) {
        GameItemsLoader* me = self.Get();
        if (!me || generation != me->generation_ || me->fillItemsCount == 0) return;
        me->loadProgressValues[item] = p;
        // Only bundle loads switch the progress callback on; a fill of packaged or cached kinds
        // completes without reporting progress.
        if (p > 0) me->showLoadingProgress = true;
      });
    }
  }
}

void GameItemsLoader::ItemReady(int generation) {
  if (generation != generation_) return;
  ++itemsCounter;
  // With the count back at 0, progress calls that come late are ignored and Update jumps to the
  // end. An empty list starts at 0 and needs no call here.
  if (itemsCounter >= fillItemsCount) {
    itemsCounter = 0;
    fillItemsCount = 0;
    loadProgressValues = {{GameItem::EmptyCell, 1.0f}};
  }
}

void GameItemsLoader::Update() {
  if (!fillComplete || engine::Time::FrameCount() == fillFrame_) return;
  if (fillItemsCount != 0) {
    float sum = 0;
    for (auto& [item, value] : loadProgressValues) sum += value;
    float average = loadProgressValues.empty() ? 0 : sum / static_cast<float>(loadProgressValues.size());
    // Moves a share of the remaining gap: at 0.02 s a frame t is 0.1, so a value of 0 heading for
    // 0.5 becomes 0.05. The cap keeps a frame longer than 0.2 s from overshooting.
    float t = std::min(1.0f, engine::Time::DeltaTime() * 5);
    animatedProgress += (average - animatedProgress) * t;
  }
  if (animatedProgress > 0.99f || fillItemsCount == 0) animatedProgress = 1;
  if (showLoadingProgress && loadingProgress) loadingProgress(animatedProgress);
  if (animatedProgress == 1) {
    // Moved out and cleared before the call, so the callback can start another fill without its
    // new callbacks being wiped.
    auto complete = std::move(fillComplete);
    fillComplete = nullptr;
    loadingProgress = nullptr;
    if (complete) complete();
  }
}

std::shared_ptr<const engine::Template> GameItemsLoader::LoadPrefab(GameItem gameItem) const {
  auto it = itemsCache.find(gameItem);
  if (it != itemsCache.end()) return it->second;
  engine::Log("Prefab " + KindName(gameItem) + " doesn't exist!");
  return nullptr;
}

void GameItemsLoader::CachePackaged(const std::vector<GameItem>& items) {
  for (GameItem item : items) {
    auto it = itemsCache.find(item);
    // Unlike FillItemsCache, this tries a kind again when its cached entry is null.
    if (it == itemsCache.end() || !it->second) itemsCache[item] = LoadItem(item);
  }
}

std::shared_ptr<const engine::Template> GameItemsLoader::LoadItem(GameItem gameItem) {
  return ResourcesLoader::LoadResources("GameItems/" + KindName(gameItem));
}
