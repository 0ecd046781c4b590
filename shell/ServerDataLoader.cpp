/*
 * Runs one server data loader, chosen by name, as a loading step. Awake creates it, Load starts
 * it, and Update copies its progress into this step until the loader is done and Done() is called.
 */
#include "shell/ServerDataLoader.h"

#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "server/DataLoaders.h"
#include "server/ServerParametersLoader.h"

ENGINE_COMPONENT(ServerDataLoader, "ServerDataLoader");

const std::vector<std::string>& ServerDataLoader::Names() {
  static const std::vector<std::string> names = {
      "ServerParameters", "eventsData",  "moneyEventsData",   "eventsBotsData",
      "movesData",        "seasonPassData", "buildingsPriceData", "dailyBonusData",
      "bankData",         "chestsData",  "fortuneWheelRewardsData", "offersData",
      "specialOffersData"};
  return names;
}

// Matches names exactly, including case, and returns null for an unknown one. Each entry of
// Names() has a branch here, so a new loader needs a change in both places.
std::unique_ptr<DataLoader> ServerDataLoader::Make(const std::string& name) {
  if (name == "ServerParameters") return std::make_unique<ServerParametersLoader>();
  if (name == "eventsData") return std::make_unique<EventsDataLoader>();
  if (name == "moneyEventsData") return std::make_unique<MoneyEventsDataLoader>();
  if (name == "eventsBotsData") return std::make_unique<EventsBotsDataLoader>();
  if (name == "movesData") return std::make_unique<MovesDataLoader>();
  if (name == "seasonPassData") return std::make_unique<SeasonPassDataLoader>();
  if (name == "buildingsPriceData") return std::make_unique<BuildingsPriceDataLoader>();
  if (name == "dailyBonusData") return std::make_unique<DailyBonusDataLoader>();
  if (name == "bankData") return std::make_unique<BankDataLoader>();
  if (name == "chestsData") return std::make_unique<ChestsDataLoader>();
  if (name == "fortuneWheelRewardsData") return std::make_unique<FortuneWheelDataLoader>();
  if (name == "offersData") return std::make_unique<OffersDataLoader>();
  if (name == "specialOffersData") return std::make_unique<SpecialOfferDataLoader>();
  return nullptr;
}

void ServerDataLoader::Awake() {
  loader_ = Make(dataLoader);
  if (!loader_) engine::Log("ServerDataLoader on '" + name() + "': unknown loader '" + dataLoader + "'");
}

void ServerDataLoader::Load() {
  // The base step starts first, because Mirror below may already report the end.
  Loader::Load();
  if (!loader_) {
    // A step that can never finish would stop the start-up without a word; the log says why.
    engine::Log("ServerDataLoader on '" + name() + "': nothing to load ('" + dataLoader + "' is not a loader)");
    return;
  }
  loader_->Load();
  // A loader that finishes inside its own Load is reported at once, without waiting for an Update.
  Mirror();
}

void ServerDataLoader::Update() {
  if (loader_ && loadingInProcess) Mirror();
}

// Needs a loader; both callers test loader_ first. A finished loader goes straight to Done(), and
// its progress is copied only before that.
void ServerDataLoader::Mirror() {
  if (loader_->isDone) {
    Done();
    return;
  }
  progress = loader_->progress;
}
