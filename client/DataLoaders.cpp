#include "client/DataLoaders.h"

#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "client/DataStorage.h"
#include "rules/OffersUtil.h"
#include "client/ServerParameters.h"
#include "client/ServerServices.h"

ENGINE_COMPONENT(EventsDataLoader, "EventsDataLoader");
ENGINE_COMPONENT(MoneyEventsDataLoader, "MoneyEventsDataLoader");
ENGINE_COMPONENT(EventsBotsDataLoader, "EventsBotsDataLoader");
ENGINE_COMPONENT(MovesDataLoader, "MovesDataLoader");
ENGINE_COMPONENT(SeasonPassDataLoader, "SeasonPassDataLoader");
ENGINE_COMPONENT(BuildingsPriceDataLoader, "BuildingsPriceDataLoader");
ENGINE_COMPONENT(DailyBonusDataLoader, "DailyBonusDataLoader");
ENGINE_COMPONENT(BankDataLoader, "BankDataLoader");
ENGINE_COMPONENT(ChestsDataLoader, "ChestsDataLoader");
ENGINE_COMPONENT(FortuneWheelDataLoader, "FortuneWheelDataLoader");
ENGINE_COMPONENT(OffersDataLoader, "OffersDataLoader");
ENGINE_COMPONENT(SpecialOfferDataLoader, "SpecialOfferDataLoader");

void DataLoader::Load() {
  Loader::Load();
  const std::string name = fileName();
  // The answer may come after the step is gone (the launcher left): then only the cache hears.
  engine::Ref<DataLoader> self(this);
  DataStorage::LoadXML(name, XMLVersions::Version, [self, name](const std::string& text) {
    XMLUtil::AddToCache(name, text);
    if (DataLoader* loader = self.Get()) loader->Done();
  });
}

void BankDataLoader::Done() {
  Loader::Done();
  if (connectStore) connectStore();
}

void MovesDataLoader::ReloadMovesDataXML(std::function<void()> callback) {
  auto done = [callback](const std::string& text) {
    XMLUtil::AddToCache("movesData", text);
    Forget();
    if (callback) callback();
  };
  // The in-process server has no "load_xml": mode None reads the shipped copy again.
  if (ServerServices::Build().GetServerMode() == ServerMode::None)
    DataStorage::LoadXML("movesData", XMLVersions::Version, done);
  else
    DataStorage::ForceLoadXML("movesData", XMLVersions::Version, "movesDataVersion", done);
}

void ForgetParsedConfiguration() {
  EventsDataLoader::Forget();
  MoneyEventsDataLoader::Forget();
  EventsBotsDataLoader::Forget();
  MovesDataLoader::Forget();
  SeasonPassDataLoader::Forget();
  BuildingsPriceDataLoader::Forget();
  DailyBonusDataLoader::Forget();
  OffersUtil::offersDataCache.reset();
}
