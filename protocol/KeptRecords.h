// The configuration records parsed from the run's text cache (XMLUtil) on first use and kept
// for the run; the start-up loaders fill the cache, the rules and the servers read the records.
#pragma once

#include <optional>

#include "protocol/ConfigRecords.h"
#include "protocol/XMLUtil.h"

namespace loader_names {
inline constexpr char eventsData[] = "eventsData";
inline constexpr char moneyEventsData[] = "moneyEventsData";
inline constexpr char eventsBotsData[] = "eventsBotsData";
inline constexpr char movesData[] = "movesData";
inline constexpr char seasonPassData[] = "seasonPassData";
inline constexpr char buildingsPriceData[] = "buildingsPriceData";
inline constexpr char dailyBonusData[] = "dailyBonusData";
inline constexpr char bankData[] = "bankData";
inline constexpr char fortuneWheelRewardsData[] = "fortuneWheelRewardsData";
inline constexpr char offersData[] = "offersData";
}  // namespace loader_names

template <class Record, const char* FileName>
class KeptRecord {
 public:
  // Throws XmlDataError when the file is not loaded or does not fit the record.
  static const Record& Get() {
    if (!kept_) kept_ = XMLUtil::LoadXmlData<Record>(FileName);
    return *kept_;
  }
  // Drops the kept record so the next use parses the cached text again.
  static void Forget() { kept_.reset(); }

 private:
  static inline std::optional<Record> kept_;
};

using KeptEventsData = KeptRecord<EventsData, loader_names::eventsData>;
using KeptMoneyEventsData = KeptRecord<MoneyEventsData, loader_names::moneyEventsData>;
using KeptEventsBotsData = KeptRecord<EventsBotsData, loader_names::eventsBotsData>;
using KeptMovesData = KeptRecord<MovesData, loader_names::movesData>;
using KeptSeasonPassData = KeptRecord<SeasonPassData, loader_names::seasonPassData>;
using KeptBuildingsPriceData = KeptRecord<BuildingsPriceData, loader_names::buildingsPriceData>;
using KeptDailyBonusData = KeptRecord<DailyBonusData, loader_names::dailyBonusData>;
