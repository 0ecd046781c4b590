// Start-up loaders of the configuration files: each puts one file's text into the XMLUtil
// cache; most also give the parsed record, parsed on first use and kept for the run (the bank
// and chests files are parsed anew on every read). The rules take these records as arguments.
//
// Each loader is a start-up step of the launcher (a Loader component, named in the launcher
// scene by its class name, e.g. {"type": "EventsDataLoader"}). A loader destroyed while its
// file is on the way is simply not told: the text still reaches the cache.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "client/Loader.h"
#include "protocol/ConfigRecords.h"
#include "protocol/OffersData.h"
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
inline constexpr char chestsData[] = "chestsData";
inline constexpr char fortuneWheelRewardsData[] = "fortuneWheelRewardsData";
inline constexpr char offersData[] = "offersData";
}  // namespace loader_names

class DataLoader : public Loader {
 public:
  // Starts loading fileName() with the configuration set's version; done when the text is
  // in the cache and reads as its record (bad entries skipped and logged). A file that cannot
  // be read at all (missing, damaged, not its record) goes to onUnreadableFile, named; without
  // one it is shown in the info window. Either way the loader stays not done.
  void Load() override;
  virtual std::string fileName() const { return {}; }
  // Reads the cached text as the file's record; false with the reason when it does not read.
  virtual bool Reads(std::string& error) const {
    (void)error;
    return true;
  }
  // Set by the launcher: a configuration file the start-up cannot go on without.
  static inline std::function<void(const std::string& message)> onUnreadableFile;

 protected:
  template <class Record>
  static bool ReadsAs(const std::string& name, std::string& error) {
    try {
      XMLUtil::LoadXmlData<Record>(name);
      return true;
    } catch (const XmlDataError& e) {
      error = e.what();
      return false;
    }
  }
};

// A loader whose record is parsed from the cached text on first use and kept for the run.
template <class Record, const char* FileName>
class KeptRecordLoader : public DataLoader {
 public:
  std::string fileName() const override { return FileName; }
  // Throws XmlDataError when the file is not loaded or does not fit the record.
  static const Record& Get() {
    if (!kept_) kept_ = XMLUtil::LoadXmlData<Record>(FileName);
    return *kept_;
  }
  // Drops the kept record so the next use parses the cached text again.
  static void Forget() { kept_.reset(); }
  bool Reads(std::string& error) const override {
    Forget();
    try {
      Get();
      return true;
    } catch (const XmlDataError& e) {
      error = e.what();
      return false;
    }
  }

 private:
  static inline std::optional<Record> kept_;
};

class EventsDataLoader : public KeptRecordLoader<EventsData, loader_names::eventsData> {
 public:
  static const ::EventsData& EventsData() { return Get(); }
};

class MoneyEventsDataLoader : public KeptRecordLoader<MoneyEventsData, loader_names::moneyEventsData> {
 public:
  static const ::MoneyEventsData& MoneyEventsData() { return Get(); }
};

class EventsBotsDataLoader : public KeptRecordLoader<EventsBotsData, loader_names::eventsBotsData> {
 public:
  static const ::EventsBotsData& EventsBotsData() { return Get(); }
};

class MovesDataLoader : public KeptRecordLoader<MovesData, loader_names::movesData> {
 public:
  static const ::MovesData& MovesData() { return Get(); }
  // Fetches "movesData" again, replaces the cached text and the kept record, then calls back.
  static void ReloadMovesDataXML(std::function<void()> callback);
};

class SeasonPassDataLoader : public KeptRecordLoader<SeasonPassData, loader_names::seasonPassData> {
 public:
  static const ::SeasonPassData& SeasonPassData() { return Get(); }
};

class BuildingsPriceDataLoader : public KeptRecordLoader<BuildingsPriceData, loader_names::buildingsPriceData> {
 public:
  static const ::BuildingsPriceData& BuildingsPriceData() { return Get(); }
};

class DailyBonusDataLoader : public KeptRecordLoader<DailyBonusData, loader_names::dailyBonusData> {
 public:
  static const ::DailyBonusData& DailyBonusData() { return Get(); }
};

class BankDataLoader : public DataLoader {
 public:
  std::string fileName() const override { return loader_names::bankData; }
  // A new record on every call.
  static ::BankData BankData() { return XMLUtil::LoadXmlData<::BankData>(loader_names::bankData); }
  static bool BankDataExist() { return XMLUtil::ExistInCache(loader_names::bankData); }
  // Connects the platform store once the bank is known (set by the store seam).
  static inline std::function<void()> connectStore;
  void Done() override;
  bool Reads(std::string& error) const override { return ReadsAs<::BankData>(fileName(), error); }
};

class ChestsDataLoader : public DataLoader {
 public:
  std::string fileName() const override { return loader_names::chestsData; }
  // A new record on every call.
  static ::ChestsData ChestsData() { return XMLUtil::LoadXmlData<::ChestsData>(loader_names::chestsData); }
  bool Reads(std::string& error) const override { return ReadsAs<::ChestsData>(fileName(), error); }
};

class FortuneWheelDataLoader
    : public KeptRecordLoader<FortuneWheelsRewardsData, loader_names::fortuneWheelRewardsData> {
 public:
  static const FortuneWheelsRewardsData& FortuneWheelData() { return Get(); }
};

class OffersDataLoader : public KeptRecordLoader<OffersData, loader_names::offersData> {
 public:
  static const ::OffersData& OffersData() { return Get(); }
};

class SpecialOfferDataLoader : public DataLoader {
 public:
  std::string fileName() const override { return "specialOffersData"; }
};

// Drops every parsed configuration record kept for the run (the cached texts stay), so the
// next use parses again.
void ForgetParsedConfiguration();
