/*
 * Copies the parts of a player's profile into fresh records, and reads and writes the lists and
 * small records that some parts hold as text inside a single field. The text is what counts;
 * parsed values are derived from it. Event lists go through EmbeddedList, which remembers the last
 * list together with its text, per object and per thread, and parses again only when the text
 * differs. Changing one event means copying the list, replacing or adding the entry and setting
 * the whole list, which renews text and memory together. The other embedded values are parsed on
 * each call.
 */
#include "protocol/UserData.h"

#include <algorithm>
#include <charconv>

#include "engine/io/Log.h"
#include "protocol/CountMath.h"

namespace {

// Embedded texts are written only by our setters and the server; a damaged one is logged
// and read as empty rather than taking the caller down.
template <class T>
bool ReadEmbedded(const OptText& text, T& out, std::string_view what) {
  // A missing or empty text is normal, not damage: nothing is logged and `out` keeps the caller's
  // initial value.
  if (!text || text->empty()) return false;
  std::string error;
  if (Converter::Read(*text, out, &error)) return true;
  engine::Log(std::string("Unreadable embedded ") + std::string(what) + ": " + error);
  // A failed read may have filled `out` in part. Callers such as GetTakenFreeRewardsList ignore
  // the result, so they must find an empty value here.
  out = T{};
  return false;
}

// Lets plain string fields such as SlotsState follow the same rules as optional ones.
template <class T>
bool ReadEmbedded(const std::string& text, T& out, std::string_view what) {
  return ReadEmbedded(OptText(text), out, what);
}

}  // namespace

// The returned reference points into the list held by last_, so copy the list if it must outlive
// the next Get or Set. Though const, the method replaces last_, so one object must not be used by
// two threads at once.
template <class T>
const std::vector<T>& EmbeddedList<T>::Get(const OptText& text, std::string_view what) const {
  static const std::vector<T> none;
  if (!text || text->empty()) return none;
  // Comparing the text itself notices a field that was assigned directly, without Set.
  if (last_ && last_->text == *text) return last_->list;
  // Each request loads the profile anew: its list is usually the one this thread read or set
  // the request before.
  std::shared_ptr<const Read>& latest = Latest();
  if (latest && latest->text == *text) {
    last_ = latest;
    return last_->list;
  }
  // A new record is made instead of refilling the old one, because the old one may still be shared
  // through Latest or another profile's last_.
  auto read = std::make_shared<Read>();
  read->text = *text;
  const bool readable = ReadEmbedded(text, read->list, what);
  // Kept even when unreadable, as an empty list, so the same object does not parse and log the
  // damaged text again.
  last_ = read;
  if (readable) latest = last_;  // an unreadable text is logged on each profile that holds it
  return last_->list;
}

// True when `text` is already what Write would produce for `list`. The `written` flag matters: a
// text that was only read may be spelled differently or be damaged, and a damaged one reads as an
// empty list. Without the flag, setting an empty list would leave the damaged text in place.
template <class T>
bool EmbeddedList<T>::Holds(const OptText& text, const std::vector<T>& list) const {
  // The rules write their lists back after most steps, mostly unchanged, often the very list
  // Get gave.
  return last_ && last_->written && text && *text == last_->text && (&list == &last_->list || last_->list == list);
}

template <class T>
void EmbeddedList<T>::Set(OptText& text, const std::vector<T>& list) {
  if (Holds(text, list)) {
    // Another profile may have taken the thread's slot since, so it is claimed again for the next
    // request.
    Latest() = last_;
    return;
  }
  // The copy is complete before Write replaces last_, so `list` may be the very reference that Get
  // returned.
  Write(text, std::vector<T>(list));
}

// Takes the list over only when it differs; if Holds is true the caller's list is not moved from.
template <class T>
void EmbeddedList<T>::Set(OptText& text, std::vector<T>&& list) {
  if (Holds(text, list)) {
    Latest() = last_;
    return;
  }
  Write(text, std::move(list));
}

template <class T>
void EmbeddedList<T>::Write(OptText& text, std::vector<T>&& list) {
  auto read = std::make_shared<Read>();
  read->list = std::move(list);
  read->written = true;
  // Made from the stored list after the move, since the parameter is empty by then. The field and
  // the record get the same text, so the next Get matches at its first comparison.
  read->text = Converter::Write(read->list);
  text = read->text;
  last_ = std::move(read);
  Latest() = last_;
}

// One slot per thread and per element type, so no lock is needed and events and money events do
// not push each other out. It is returned by reference so that callers can replace it.
template <class T>
std::shared_ptr<const typename EmbeddedList<T>::Read>& EmbeddedList<T>::Latest() {
  thread_local std::shared_ptr<const Read> latest;
  return latest;
}

// The template bodies are in this source file, so a list of another element type needs its own
// line here to link.
template class EmbeddedList<UserEventData>;
template class EmbeddedList<UserMoneyEventData>;

// Copies field by field: a member not listed here keeps its default in the copy, so a new setting
// must be added by hand.
UserSettings UserSettings::Copy() const {
  UserSettings c;
  c.Lang = Lang;
  c.SoundEnabled = SoundEnabled;
  c.MusicEnabled = MusicEnabled;
  c.VibrationEnabled = VibrationEnabled;
  c.TimeLapse = TimeLapse;
  return c;
}

UserWallet UserWallet::Copy() const {
  UserWallet c;
  c.MoneyAmount = MoneyAmount;
  c.StarsAmount = StarsAmount;
  // Crystals do not go over to the copy; money and stars do.
  c.CrystalsAmount = 0;
  return c;
}

// Keeps the Id as well; UserData::Copy clears it afterwards.
UserBuildings UserBuildings::Copy() const { return *this; }

UserLive UserLive::Copy() const {
  UserLive c;
  c.EnergyAmount = EnergyAmount;
  c.AddEnergyTime = AddEnergyTime;
  c.EndlessLiveEndTime = EndlessLiveEndTime;
  return c;
}

UserBoosters UserBoosters::Copy() const {
  UserBoosters c;
  c.StartBonuses1Amount = StartBonuses1Amount;
  c.StartBonuses2Amount = StartBonuses2Amount;
  c.StartBonuses3Amount = StartBonuses3Amount;
  c.HammerBooster = HammerBooster;
  c.HandBooster = HandBooster;
  c.HorizontalLineBooster = HorizontalLineBooster;
  c.VerticalLineBooster = VerticalLineBooster;
  c.EndlessStartBooster1EndTime = EndlessStartBooster1EndTime;
  c.EndlessStartBooster2EndTime = EndlessStartBooster2EndTime;
  c.EndlessStartBooster3EndTime = EndlessStartBooster3EndTime;
  c.EndlessMultiplierX2 = EndlessMultiplierX2;
  return c;
}

UserFortuneWheel UserFortuneWheel::Copy() const {
  UserFortuneWheel c;
  c.SpinsAmount = SpinsAmount;
  c.SpinsRewardsPool = SpinsRewardsPool;
  return c;
}

// Works the other way round from the field lists above: everything is copied, then the record's
// own ids are cleared. A new member is carried over unless it is reset here.
UserDailyBonus UserDailyBonus::Copy() const {
  UserDailyBonus c = *this;
  c.Id = 0;
  c.UserDataId = 0;
  return c;
}

UserStat UserStat::Copy() const {
  UserStat c = *this;
  c.Id = 0;
  c.UserDataId = 0;
  c.Platform.reset();
  return c;
}

// Returns a separate map, parsed on each call; changes to it count only once passed to
// SetGetEventsLostStat.
std::map<std::string, int> UserStat::GetEventsLostStat() const {
  std::map<std::string, int> m;
  ReadEmbedded(EventsLostStat, m, "EventsLostStat");
  return m;
}

void UserStat::SetGetEventsLostStat(const std::map<std::string, int>& stat) { EventsLostStat = Converter::Write(stat); }

// Missing, empty and unreadable data all give nullopt; only the unreadable case is logged.
std::optional<UserDataEventLeaderBoard> UserEventOpponentData::GetBotPlayerData() const {
  UserDataEventLeaderBoard row;
  if (!ReadEmbedded(BotPlayerData, row, "BotPlayerData")) return std::nullopt;
  return row;
}

void UserEventOpponentData::SetBotPlayerData(const UserDataEventLeaderBoard& row) {
  BotPlayerData = Converter::Write(row);
}

UserEvents UserEvents::Copy() const {
  UserEvents c;
  c.UserEventsJson = UserEventsJson;
  c.events = events;
  return c;
}

UserMoneyEvents UserMoneyEvents::Copy() const {
  UserMoneyEvents c;
  c.UserEventsJson = UserEventsJson;
  c.events = events;
  return c;
}

UserSeasonPass UserSeasonPass::Copy() const {
  UserSeasonPass c = *this;
  c.Id = 0;
  c.UserDataId = 0;
  return c;
}

std::vector<int> UserSeasonPass::GetTakenFreeRewardsList() const {
  std::vector<int> l;
  ReadEmbedded(TakenFreeRewards, l, "TakenFreeRewards");
  return l;
}
void UserSeasonPass::SetTakenFreeRewardsList(const std::vector<int>& list) {
  TakenFreeRewards = Converter::Write(list);
}
std::vector<int> UserSeasonPass::GetTakenPaidRewardsList() const {
  std::vector<int> l;
  ReadEmbedded(TakenPaidRewards, l, "TakenPaidRewards");
  return l;
}
void UserSeasonPass::SetTakenPaidRewardsList(const std::vector<int>& list) {
  TakenPaidRewards = Converter::Write(list);
}

UserChestLevels UserChestLevels::Copy() const {
  UserChestLevels c = *this;
  c.Id = 0;
  c.UserDataId = 0;
  // Besides the ids, the last group starts again from 0 in a copy.
  c.LastMaxGroup = 0;
  return c;
}

ChestsRewardsData UserChestLevels::GetChestsRewards() const {
  ChestsRewardsData d;
  ReadEmbedded(ChestsRewards, d, "ChestsRewards");
  return d;
}

// Replaces all three chests at once. To change one, pass the other two as GetChestsRewards
// returned them, since nullopt overwrites a stored reward.
void UserChestLevels::SetChestsRewards(const std::optional<std::vector<RewardData>>& chest1Reward,
                                       const std::optional<std::vector<RewardData>>& chest2Reward,
                                       const std::optional<std::vector<RewardData>>& chest3Reward) {
  ChestsRewardsData d{chest1Reward, chest2Reward, chest3Reward};
  ChestsRewards = Converter::Write(d);
}

// Nullopt means no reward is set. A list that was set but has no entries is written as a non-empty
// text, so it comes back as an empty list.
std::optional<std::vector<RewardData>> UserChestLevels::GetRewardForGiven() const {
  if (!RewardForGiven || RewardForGiven->empty()) return std::nullopt;
  std::optional<std::vector<RewardData>> list;
  std::string error;
  if (!Converter::Read(*RewardForGiven, list, &error)) {
    engine::Log("Unreadable embedded RewardForGiven: " + error);
    return std::nullopt;
  }
  return list;
}

void UserChestLevels::SetRewardForGiven(const std::optional<std::vector<RewardData>>& rewards) {
  if (!rewards) {
    // An empty text is the mark for "none" that GetRewardForGiven checks first.
    RewardForGiven = std::string();
    return;
  }
  RewardForGiven = Converter::Write(*rewards);
}

// 4 to 7 keys give 1 and 8 to 14 give 2; any other amount gives 0, so 3 and 15 both do.
int UserChestLevels::GetNextChestIndex() const {
  if (KeysAmount >= 4 && KeysAmount <= 7) return 1;
  if (KeysAmount >= 8 && KeysAmount <= 14) return 2;
  return 0;
}

UserOffer UserOffer::Copy() const {
  UserOffer c = *this;
  c.Id = 0;
  c.UserDataId = 0;
  return c;
}

void UserOffer::CreateSlots(int slotsCount) {
  // One slot per pack, at least one; set once.
  if (!SlotsState.empty()) return;
  // The lower bound is applied before the cast, as a negative count would turn into a huge size. A
  // count of 3 gives "[0,0,0]", and 0 gives "[0]".
  SetSlotStates(std::vector<int>(static_cast<size_t>(std::max(1, slotsCount)), 0));
}

// The form SetSlotStates writes for states of one digit ("[0,1]"), read without the reader;
// false for any other text.
static bool ReadDigitList(std::string_view text, std::vector<int>& out) {
  // n digits take 2n + 1 characters: "[0,1]" has 5. So "[]" and "[10]", with even lengths, go to
  // the full reader.
  if (text.size() < 3 || text.size() % 2 == 0 || text.front() != '[' || text.back() != ']') return false;
  // Odd positions must be digits and even ones commas, which also refuses "[100]". All is checked
  // before anything is added, so `out` is still untouched when the full reader takes over.
  for (size_t i = 1; i + 1 < text.size(); ++i)
    if (i % 2 ? text[i] < '0' || text[i] > '9' : text[i] != ',') return false;
  out.reserve(text.size() / 2);
  for (size_t i = 1; i + 1 < text.size(); i += 2) out.push_back(text[i] - '0');
  return true;
}

std::vector<int> UserOffer::GetSlotsStates() const {
  std::vector<int> l;
  if (ReadDigitList(SlotsState, l)) return l;
  ReadEmbedded(SlotsState, l, "SlotsState");
  return l;
}

void UserOffer::SetSlotStates(const std::vector<int>& states) { SlotsState = Converter::Write(states); }

UserPaymentData UserPaymentData::Copy() const {
  UserPaymentData c;
  c.PaymentTime = PaymentTime;
  c.PaymentAmount = PaymentAmount;
  c.PurchaseToken = PurchaseToken;
  return c;
}

UserSpecialOffer UserSpecialOffer::Copy() const {
  UserSpecialOffer c;
  c.OfferId = OfferId;
  c.EndTime = EndTime;
  c.State = State;
  return c;
}

UserData::UserData(const UserDataPreview& preview) {
  Id = preview.Id;
  // A missing name or avatar becomes "", so ToPreview later gives an empty text, not a missing
  // one.
  UserName = preview.UserName.value_or("");
  AvatarUrl = preview.AvatarUrl.value_or("");
  MetaLevel = preview.MetaLevel;
  Buildings = preview.Buildings;
  // The preview carries none of these parts. They are left absent rather than filled with
  // defaults, so test them before use.
  Settings.reset();
  Wallet.reset();
  Live.reset();
  Boosters.reset();
  FortuneWheel.reset();
  DailyBonus.reset();
  UserStat.reset();
  UserOffers.reset();
  PaymentsData.reset();
}

UserDataPreview UserData::ToPreview() const {
  UserDataPreview p;
  p.Id = Id;
  p.UserName = UserName;
  p.AvatarUrl = AvatarUrl;
  p.MetaLevel = MetaLevel;
  p.Buildings = Buildings;
  return p;
}

// Filled by position: the order must match the member order of UserDataLeaderBoard.
UserDataLeaderBoard UserData::ToLeaderBoard() const { return UserDataLeaderBoard{Id, UserName, AvatarUrl}; }

// A profile without the events part reads as an empty list and the part is not created. The
// reference follows the rules of EmbeddedList::Get.
const std::vector<UserEventData>& UserData::UserEventList() const {
  static const std::vector<UserEventData> none;
  if (!UserEvents) return none;
  return UserEvents->events.Get(UserEvents->UserEventsJson, "UserEventsJson");
}

// The first entry with the id, as a fresh record.
template <class T>
static std::optional<T> Find(const std::vector<T>& list, std::string_view id) {
  // Entries without an id are passed over and can never be found.
  for (const auto& e : list)
    if (e.Id && *e.Id == id) return e;
  return std::nullopt;
}

std::optional<UserEventData> UserData::GetUserEvent(std::string_view eventId) const {
  return Find(UserEventList(), eventId);
}

// Replaces the entry with the same id, or adds it at the end.
template <class T>
static void Upsert(std::vector<T>& list, const T& item) {
  // Two missing ids compare equal here, so an item without an id replaces the first entry without
  // one. Only the first match is replaced.
  for (auto& e : list)
    if (e.Id == item.Id) {
      e = item;
      return;
    }
  list.push_back(item);
}

// Works on a copy because the remembered list is shared and const. If the event was already equal,
// the text is not written again.
void UserData::SetUserEvent(const UserEventData& event) {
  auto list = GetUserEvents();
  Upsert(list, event);
  SetUserEvents(std::move(list));
}

void UserData::SetUserEvents(const std::vector<UserEventData>& events) {
  if (!UserEvents) UserEvents.emplace();
  UserEvents->events.Set(UserEvents->UserEventsJson, events);
}

void UserData::SetUserEvents(std::vector<UserEventData>&& events) {
  if (!UserEvents) UserEvents.emplace();
  UserEvents->events.Set(UserEvents->UserEventsJson, std::move(events));
}

const std::vector<UserMoneyEventData>& UserData::UserMoneyEventList() const {
  static const std::vector<UserMoneyEventData> none;
  if (!UserMoneyEvents) return none;
  // Both event parts name their field UserEventsJson; the "money" label tells them apart in the
  // log.
  return UserMoneyEvents->events.Get(UserMoneyEvents->UserEventsJson, "money UserEventsJson");
}

std::optional<UserMoneyEventData> UserData::GetUserMoneyEvent(std::string_view eventId) const {
  return Find(UserMoneyEventList(), eventId);
}

void UserData::SetUserMoneyEvent(const UserMoneyEventData& event) {
  auto list = GetUserMoneyEvents();
  Upsert(list, event);
  SetUserMoneyEvents(std::move(list));
}

void UserData::SetUserMoneyEvents(const std::vector<UserMoneyEventData>& events) {
  if (!UserMoneyEvents) UserMoneyEvents.emplace();
  UserMoneyEvents->events.Set(UserMoneyEvents->UserEventsJson, events);
}

void UserData::SetUserMoneyEvents(std::vector<UserMoneyEventData>&& events) {
  if (!UserMoneyEvents) UserMoneyEvents.emplace();
  UserMoneyEvents->events.Set(UserMoneyEvents->UserEventsJson, std::move(events));
}

// The profile's own Id is not carried over, while UserHash is. A part added to the profile needs a
// line here to reach the copy.
UserData UserData::Copy() const {
  UserData c;
  c.UserHash = UserHash;
  c.UserName = UserName;
  c.AvatarUrl = AvatarUrl;
  c.MetaLevel = MetaLevel;
  c.GameLevel = GameLevel;
  // A part missing from an incomplete profile stays missing in the copy instead of failing.
  auto copyPart = [](const auto& from, auto& to) {
    if (from) to = from->Copy();
    else to.reset();
  };
  copyPart(Settings, c.Settings);
  copyPart(Wallet, c.Wallet);
  copyPart(Buildings, c.Buildings);
  if (c.Buildings) c.Buildings->Id = 0;
  copyPart(Live, c.Live);
  copyPart(Boosters, c.Boosters);
  copyPart(FortuneWheel, c.FortuneWheel);
  copyPart(DailyBonus, c.DailyBonus);
  copyPart(UserStat, c.UserStat);
  copyPart(UserEvents, c.UserEvents);
  copyPart(UserMoneyEvents, c.UserMoneyEvents);
  copyPart(UserSeasonPass, c.UserSeasonPass);
  copyPart(UserChestLevels, c.UserChestLevels);
  if (UserOffers) {
    // Created before the loop, so an empty list is copied as an empty list and not as a missing
    // one.
    c.UserOffers.emplace();
    for (const auto& o : *UserOffers) c.UserOffers->push_back(o.Copy());
  }
  if (PaymentsData) {
    c.PaymentsData.emplace();
    for (const auto& p : *PaymentsData) c.PaymentsData->push_back(p.Copy());
  }
  // Special offers are left out of a copy on purpose of this line; every other list above is
  // carried over.
  c.SpecialOffers.reset();
  return c;
}

std::vector<int> ParseCommaSeparatedInts(std::string_view text, size_t maxCount) {
  std::vector<int> out;
  // Without this an empty text would give one item, 0, instead of none.
  if (text.empty()) return out;
  size_t pos = 0;
  while (out.size() < maxCount) {
    size_t comma = text.find(',', pos);
    std::string_view item = text.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    int value = 0;
    // The result is not checked: an item whose value stays untouched counts as 0, which keeps the
    // later items at their index.
    counts::ParseWhole(item, value);
    out.push_back(value);
    if (comma == std::string_view::npos) break;
    // After a trailing comma this equals the text's length, which substr accepts, so "1," gives a
    // second, empty item.
    pos = comma + 1;
  }
  return out;
}

// Writes no spaces and nothing for an empty list: {1, 2} gives "1,2", which
// ParseCommaSeparatedInts reads back if its limit is at least 2.
std::string JoinCommaSeparatedInts(const std::vector<int>& values) {
  std::string s;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) s += ',';
    s += std::to_string(values[i]);
  }
  return s;
}
