/*
 * Runs the start-up loading of configuration files. Load asks DataStorage for the text, puts it in
 * the XMLUtil cache, checks that it reads as the loader's record and only then calls Done. Parsed
 * records are kept apart from the cached texts, so replacing a text must be followed by Forget.
 */
#include "client/DataLoaders.h"

#include "client/DataStorage.h"
#include "client/ServerParameters.h"
#include "client/ServerServices.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "rules/OffersUtil.h"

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

namespace {
void Unreadable(const std::string& message) {
  // A handler takes over fully: with one set, nothing is logged or shown here.
  if (DataLoader::onUnreadableFile) {
    DataLoader::onUnreadableFile(message);
    return;
  }
  engine::Log(message);
  ServerServices::InfoWindow().Show(ServerServices::Localize("Error"), message, ServerServices::Localize("OK"), {});
}
}  // namespace

void DataLoader::Load() {
  Loader::Load();
  // Copied, because the callbacks may run when the loader no longer exists.
  const std::string name = fileName();
  // The answer may come after the step is gone (the launcher left): then only the cache hears.
  engine::Ref<DataLoader> self(this);
  // The shipped files of server mode None are the game's own: one that cannot be read stops
  // the start-up. A server's answer keeps its "Repeat".
  DataStorage::ErrorCallback onError;
  // In the other modes onError stays empty, which makes DataStorage show its own window with the
  // retry.
  if (ServerServices::Build().GetServerMode() == ServerMode::None)
    onError = [name](const std::string& why) {
      Unreadable("the configuration file " + name + " cannot be read: " + why);
    };
  DataStorage::LoadXML(
      name, XMLVersions::Version,
      [self, name](const std::string& text) {
        // Must come before Reads, which parses the text from the cache.
        XMLUtil::AddToCache(name, text);
        DataLoader* loader = self.Get();
        if (!loader) return;
        // Kept-record loaders drop their old record here and parse the new text, so after Done the
        // record is ready without another parse.
        if (std::string error; !loader->Reads(error)) {
          Unreadable("the configuration file " + name + " cannot be read: " + error);
          return;
        }
        loader->Done();
      },
      onError);
}

void BankDataLoader::Done() {
  Loader::Done();
  // Comes after the step is done, and so after the bank file has passed Reads.
  if (connectStore) connectStore();
}

void MovesDataLoader::ReloadMovesDataXML(std::function<void()> callback) {
  auto done = [callback](const std::string& text) {
    XMLUtil::AddToCache("movesData", text);
    // Forgetting follows the cache update, so the first read in the callback parses the new text.
    // If loading fails, none of this runs: the old text and record stay and the callback is not
    // called.
    Forget();
    if (callback) callback();
  };
  // The in-process server has no "load_xml": mode None reads the shipped copy again.
  if (ServerServices::Build().GetServerMode() == ServerMode::None)
    DataStorage::LoadXML("movesData", XMLVersions::Version, done);
  else DataStorage::ForceLoadXML("movesData", XMLVersions::Version, "movesDataVersion", done);
}

// Covers the loaders that keep a record. Bank and chests parse on every read and the special offer
// loader holds no record, so they have nothing to drop.
void ForgetParsedConfiguration() {
  EventsDataLoader::Forget();
  MoneyEventsDataLoader::Forget();
  EventsBotsDataLoader::Forget();
  MovesDataLoader::Forget();
  SeasonPassDataLoader::Forget();
  BuildingsPriceDataLoader::Forget();
  DailyBonusDataLoader::Forget();
  FortuneWheelDataLoader::Forget();
  OffersDataLoader::Forget();
}
