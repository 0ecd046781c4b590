/*
 * Answers endpoint requests in process, against a player profile kept as JSON text in a key-value
 * store. Answer finds the handler, runs it inside one transaction, commits, refreshes the last
 * good copy on disk and remembers the answer for a resend. Handlers load the profile, change their
 * copy and save it back. Load, Save and KeepLastGoodCopy share parsed_, which pairs the last known
 * stored text with its profile and saves repeated parsing. RecoverDamagedStore has to run before a
 * new profile is saved, because it does nothing once the key exists.
 */
#include "localserver/LocalServerImpl.h"
#include "client/DataLoaders.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "client/DataStorage.h"
#include "client/LevelsDataManager.h"
#include "client/ServerParameters.h"
#include "client/ServerServices.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Paths.h"
#include "localserver/LocalServerHandlers.h"
#include "protocol/ConfigRecords.h"
#include "protocol/CountMath.h"
#include "protocol/XMLUtil.h"
#include "rules/ChestLevelsUtil.h"
#include "rules/DailyBonusUtil.h"
#include "rules/EventsUtil.h"
#include "rules/MoneyEventsUtil.h"
#include "rules/OffersUtil.h"
#include "rules/SeasonPassUtil.h"
#include "rules/UserDataUtil.h"

namespace {

// Line ends are cut only at the back: "5\r\n" becomes "5", while "\n5" keeps its line break. The
// result points into the given text and must not outlive it.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// Built on the first call and constant afterwards. The families fill one map, so an endpoint name
// added twice keeps the later handler.
const LocalHandlerTable& Handlers() {
  static const LocalHandlerTable table = [] {
    LocalHandlerTable t;
    AddLoginHandlers(t);
    AddLevelHandlers(t);
    AddBoosterHandlers(t);
    AddEventHandlers(t);
    AddSeasonPassHandlers(t);
    AddDailyBonusHandlers(t);
    AddOfferHandlers(t);
    AddCheatHandlers(t);
    AddVisitHandlers(t);
    return t;
  }();
  return table;
}

}  // namespace

// Throws when neither source has the data, so a caller never gets a made-up level limit.
MaxMetaLevelData ReadMaxMetaLevel() {
  if (XMLUtil::ExistInCache("maxMetaLevel")) return XMLUtil::LoadXmlData<MaxMetaLevelData>("maxMetaLevel");
  const std::string path = DataStorage::AppDataXmlPath("maxMetaLevel");
  std::optional<std::string> text = engine::Paths::ReadTextFile(path);
  if (!text) throw XmlDataError("XML maxMetaLevel doesn't exist: " + path);
  return XMLUtil::GetDataFromXml<MaxMetaLevelData>(*text);
}

// ---- LocalRequest ----

bool LocalRequest::Has(std::string_view name) const {
  // A field sent as null counts as absent, so a handler that asks Has first uses its default for
  // it.
  const FormValue* v = fields.Find(name);
  return v && !std::holds_alternative<std::monostate>(*v);
}

// A bool reads as 1 or 0 and a fraction is cut toward zero: 2.9 gives 2 and -2.9 gives -2. Text
// must be a whole number once trimmed.
int64_t LocalRequest::Int64(std::string_view name, int64_t fallback) const {
  const FormValue* v = fields.Find(name);
  if (!v) return fallback;
  if (const auto* i = std::get_if<int64_t>(v)) return *i;
  if (const auto* b = std::get_if<bool>(v)) return *b ? 1 : 0;
  if (const auto* d = std::get_if<double>(v)) {
    // Casting a double outside the int64 range is undefined in C++. The limit lies just below the
    // largest int64, about 9.22e18.
    if (!std::isfinite(*d) || std::fabs(*d) > 9.0e18) return fallback;
    return static_cast<int64_t>(*d);
  }
  if (const auto* s = std::get_if<std::string>(v)) {
    int64_t out = 0;
    if (counts::ParseWhole(Trim(*s), out)) return out;
  }
  return fallback;
}

int LocalRequest::Int(std::string_view name, int fallback) const {
  int64_t v = Int64(name, fallback);
  // A number too large for int gives the fallback and is not wrapped: 3000000000 reads as the
  // fallback.
  if (v < INT32_MIN || v > INT32_MAX) return fallback;
  return static_cast<int>(v);
}

// Integers and text follow different rules: the integer 2 is true, but the text "2" is none of the
// accepted spellings and gives the fallback. A double gives the fallback too.
bool LocalRequest::Bool(std::string_view name, bool fallback) const {
  const FormValue* v = fields.Find(name);
  if (!v) return fallback;
  if (const auto* b = std::get_if<bool>(v)) return *b;
  if (const auto* i = std::get_if<int64_t>(v)) return *i != 0;
  if (const auto* s = std::get_if<std::string>(v)) {
    std::string_view t = Trim(*s);
    if (t == "True" || t == "true" || t == "TRUE" || t == "1") return true;
    if (t == "False" || t == "false" || t == "FALSE" || t == "0") return false;
  }
  return fallback;
}

double LocalRequest::Double(std::string_view name, double fallback) const {
  const FormValue* v = fields.Find(name);
  if (!v) return fallback;
  if (const auto* d = std::get_if<double>(v)) return std::isfinite(*d) ? *d : fallback;
  if (const auto* i = std::get_if<int64_t>(v)) return static_cast<double>(*i);
  if (const auto* s = std::get_if<std::string>(v)) {
    std::string_view t = Trim(*s);
    double out = 0;
    // The whole text must be used up, so "1.5x" gives the fallback. from_chars also accepts "inf"
    // and "nan", which the isfinite test turns away.
    auto r = std::from_chars(t.data(), t.data() + t.size(), out);
    if (r.ec == std::errc() && r.ptr == t.data() + t.size() && !t.empty() && std::isfinite(out)) return out;
  }
  return fallback;
}

bool LocalRequest::ChecksClientValues() { return ServerServices::Build().GetBuildMode() == BuildMode::RELEASE; }

// An absent field and a value without a text form both give "", so a handler cannot tell them
// apart here.
std::string LocalRequest::Text(std::string_view name) const {
  const FormValue* v = fields.Find(name);
  if (!v) return {};
  return FormData::TextOf(*v).value_or(std::string());
}

// Goes through AnswerText, so within a capture the result is a token and not JSON. A handler must
// return it unchanged.
std::string CodeAnswer(int code) {
  APIMessage m;
  m.Code = code;
  return AnswerText(m);
}

std::string ContentAnswer(int code, Json content) {
  APIMessage m;
  m.Code = code;
  m.Content = std::move(content);
  return AnswerText(m);
}

// Works in two passes: the first notes each key and where its value starts, the second reads the
// values. That way {"1":2,"1":5} counts 5 and not 7, and an earlier duplicate's value is never
// read.
std::map<EventEntityType, int> ReadEventEntities(const std::string& text) {
  using Kind = JsonToken::Kind;
  // This variable has the name of the counts namespace. Lookup before "::" ignores variables, so
  // counts::ParseWhole below still means the namespace.
  std::map<EventEntityType, int> counts;
  if (text.empty()) return counts;
  JsonTokens tokens;
  if (std::string error; !tokens.Scan(text, &error)) {
    engine::Log("Unreadable event_entities, nothing counted: " + error);
    return counts;
  }
  const JsonTokens::TokenList& list = tokens.List();
  if (list.front().kind != Kind::BeginObject) {
    engine::Log("Unreadable event_entities, nothing counted: not an object");
    return counts;
  }
  // A repeated key keeps its first place and takes the last value.
  std::vector<std::pair<std::string_view, size_t>> entries;  // key, where its value starts
  converter_detail::Reader r{list.data(), list.data()};
  // Steps past the opening brace, so that the loop starts at the first key.
  r.Take();
  while (r.Next() == Kind::Key) {
    const std::string_view key = r.Take().View();
    // Taken after the key, so it is the index of the value's first token, where the second pass
    // starts its reader.
    const size_t at = static_cast<size_t>(r.t - list.data());
    auto same = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == key; });
    if (same != entries.end()) same->second = at;
    else entries.emplace_back(key, at);
    // Steps over the whole value, nested ones included; otherwise the loop would meet a token that
    // is not a key and stop early.
    r.Skip();
  }
  for (const auto& [key, at] : entries) {
    // Each entry has its own try, so one with an unknown name or a value that is not a number is
    // skipped and the others still count.
    try {
      EventEntityType kind{};
      int number = 0;
      if (counts::ParseWhole(key, number)) {
        kind = static_cast<EventEntityType>(number);
      } else {
        // The key is dressed up as a string token, so the converter resolves a kind's name here as
        // it does for a JSON value. The token borrows the key's characters and copies nothing.
        JsonToken name{};
        name.kind = Kind::String;
        name.text = key.data();
        name.size = static_cast<uint32_t>(key.size());
        converter_detail::Reader one{&name, &name};
        converter_detail::ReadValue(one, kind, converter_detail::Path{});
      }
      int count = 0;
      converter_detail::Reader value{list.data() + at, list.data()};
      converter_detail::ReadValue(value, count, converter_detail::Path{});
      // Two keys may name one kind ("1" and its name).
      counts[kind] = counts::SaturatingAdd(counts[kind], count);
    } catch (const std::exception& e) {
      engine::Log("event_entities: \"" + std::string(key) + "\" skipped: " + e.what());
    }
  }
  return counts;
}

// ---- storage ----

namespace {
// This server's level files are the app's own: a chest run starts only with its files there.
void CheckLocalLevelFiles() {
  // The function captures nothing, so it does not depend on the life of the server that installed
  // it.
  ChestLevelsUtil::SetLevelFileCheck([](const std::string& levelId) {
    return engine::Paths::FileExists(DataStorage::AppDataXmlPath(LevelsDataManager::GetLevelFileName(levelId)));
  });
}
}  // namespace

LocalServerImpl::LocalServerImpl() { CheckLocalLevelFiles(); }

// Only the store's address is kept, so the store must outlive this server.
LocalServerImpl::LocalServerImpl(engine::KeyValueStore& store, std::string key) : store_(&store), key_(std::move(key)) {
  CheckLocalLevelFiles();
}

// Without a store of its own the server asks for the shared one on every call. That is why parsed_
// also records which store it belongs to.
engine::KeyValueStore& LocalServerImpl::Store() const { return store_ ? *store_ : ServerServices::Store(); }

std::string LocalServerImpl::StoredText() { return Store().GetString(key_); }

// Counts up from 1 and stops at the first gap: with numbers 1, 2 and 4 present it returns two
// keys. The number after the last one returned is therefore free, which Load relies on to avoid
// overwriting an older backup.
std::vector<std::string> LocalServerImpl::BackupKeys() {
  std::vector<std::string> keys;
  engine::KeyValueStore& store = Store();
  for (int n = 1;; ++n) {
    std::string k = key_ + ".unreadable." + std::to_string(n);
    if (!store.HasKey(k)) break;
    keys.push_back(std::move(k));
  }
  return keys;
}

// Tries the cheapest way first: an unchanged mark returns the remembered profile without reading
// the text, an unchanged text returns it without parsing. The caller gets a copy, and its changes
// count only after Save. Throws ProfileStoreError when an unreadable text cannot be moved aside.
UserData LocalServerImpl::Load() {
  engine::KeyValueStore& store = Store();
  // Taken before the text is read: a change after that moves the mark.
  const std::optional<engine::KeyValueStore::ChangeMark> mark = store.Mark();
  if (parsed_.store == &store && mark && parsed_.mark == mark) return parsed_.profile;
  // One lookup, compared where it lies; a value of another type is unreadable text, moved
  // aside like any other.
  bool known = false;
  std::string text;
  const bool found = store.ViewString(key_, [&](std::string_view stored) {
    if (parsed_.store == &store && parsed_.text == stored) known = true;
    else text.assign(stored);
  });
  if (known) {
    // The store changed but this text did not, so only the mark is renewed and the next Load can
    // take the shortest way again.
    parsed_.mark = mark;
    return parsed_.profile;
  }
  // No key at all means a new player. The fresh profile is only returned; nothing is stored until
  // someone saves it.
  if (!found && !store.HasKey(key_)) return UserData{};
  {
    UserData profile;
    std::string error;
    if (Converter::Read(text, profile, &error)) {
      Remember(store, mark, std::move(text), profile);
      return profile;
    }
    engine::Log("User parse error " + error);
    // Moved aside in one transaction, so the text is never lost and never read twice.
    const std::string backup = key_ + ".unreadable." + std::to_string(BackupKeys().size() + 1);
    // Commit is reached only when both the copy and the delete worked. On failure the throw keeps
    // the caller from carrying on with an empty profile and saving it over the unreadable text.
    engine::KeyValueStore::Transaction tx(store);
    if (!store.SetString(backup, text) || !store.DeleteKey(key_) || !tx.Commit())
      throw ProfileStoreError("the unreadable profile could not be kept under \"" + backup + "\"");
    engine::Log("The unreadable profile is kept under \"" + backup + "\"");
    // Called after the move, so the handler can already read the text under the backup key.
    if (onUnreadableProfile) onUnreadableProfile(backup, error);
  }
  engine::Log("Create new user");
  return UserData{};
}

// Only a profile whose text reads back as the same record is kept (see Converter::Write).
template <class P>
void LocalServerImpl::Remember(const engine::KeyValueStore& store,
                               const std::optional<engine::KeyValueStore::ChangeMark>& mark, std::string text,
                               P&& profile) {
  // The four values must describe the same moment: Load returns this profile as soon as the store
  // matches and either the mark or the text does.
  parsed_.store = &store;
  parsed_.mark = mark;
  parsed_.text = std::move(text);
  parsed_.profile = std::forward<P>(profile);
}

// The profile, and the play record when given, in one durable transaction.
template <class P>
void LocalServerImpl::SaveWith(P&& profile, const LevelPlay* play) {
  bool exact = false;
  // The text is made before the profile is handed on, because the last line may move the profile
  // away.
  std::string text = Converter::Write(profile, exact);
  engine::KeyValueStore& store = Store();
  parsed_.store = nullptr;  // whatever happens below, the store's text is not known
  // The mark is taken while a transaction holds the write lock, so that no other
  // connection's commit can come between the write and the mark. One write inside the
  // request's transaction needs no savepoint of its own: a statement that fails leaves
  // nothing of itself behind.
  std::optional<engine::KeyValueStore::Transaction> tx;
  // The play record needs a transaction of its own even inside a request, so that the profile and
  // the record are stored together or not at all.
  if (play || !store.InTransaction()) tx.emplace(store);
  std::optional<engine::KeyValueStore::ChangeMark> mark;
  // The chain stops at the first failure, so nothing is committed after a failed write. The play
  // record is written as text: 2 continues with a bonus due give "2 1", without one "2 0".
  const bool stored =
      store.SetString(key_, text) &&
      (!play || store.SetString(key_ + ".play", std::to_string(play->continues) + (play->bonusDue ? " 1" : " 0"))) &&
      (mark = store.Mark(), !tx || tx->Commit());
  // parsed_ stays unknown after this throw, so the next Load goes by what the store really holds.
  if (!stored) throw ProfileStoreError("the profile could not be stored");
  // When the text would not read back as the same record, nothing is remembered and the next Load
  // parses it. Callers then see the stored form, not the one in memory.
  if (exact) Remember(store, mark, std::move(text), std::forward<P>(profile));
}

void LocalServerImpl::Save(const UserData& profile) { SaveWith(profile, nullptr); }

void LocalServerImpl::Save(UserData&& profile) { SaveWith(std::move(profile), nullptr); }

// "2 1" gives 2 continues with the bonus due; "2 0" and "2" give 2 without it. A missing record, a
// negative number or text that does not start with a number gives a fresh one.
LocalServerImpl::LevelPlay LocalServerImpl::StoredLevelPlay() {
  LevelPlay play;
  const std::string text = Store().GetString(key_ + ".play");
  // "continues bonusDue"; anything unreadable counts as a fresh level.
  const char* p = text.data();
  const char* end = p + text.size();
  auto r = std::from_chars(p, end, play.continues);
  if (r.ec != std::errc() || play.continues < 0) return LevelPlay{};
  // The length is compared first, so the two characters are read only when exactly two are left.
  play.bonusDue = r.ptr + 2 == end && r.ptr[0] == ' ' && r.ptr[1] == '1';
  return play;
}

void LocalServerImpl::Save(const UserData& profile, const LevelPlay& play) { SaveWith(profile, &play); }

void LocalServerImpl::Save(UserData&& profile, const LevelPlay& play) { SaveWith(std::move(profile), &play); }

// An explicit setting wins over the build mode in both directions: false refuses cheats in a
// developer build too.
bool LocalServerImpl::CheatsAllowed() const {
  if (allowCheats) return *allowCheats;
  return ServerServices::Build().GetBuildMode() == BuildMode::DEVELOPER;
}

// No value means that no handler has this name. A handler that fails still gives an answer, with
// BAD_REQUEST.
std::optional<std::string> LocalServerImpl::Handle(const std::string& endpoint, const FormData& fields) {
  std::optional<EmulatorAnswer> answer = Answer(endpoint, fields, false);
  if (!answer) return std::nullopt;
  return std::move(*answer).TakeText();
}

std::optional<EmulatorAnswer> LocalServerImpl::HandleWithRecord(const std::string& endpoint, const FormData& fields) {
  return Answer(endpoint, fields, true);
}

std::optional<EmulatorAnswer> LocalServerImpl::Answer(const std::string& endpoint, const FormData& fields,
                                                      bool withRecord) {
  const LocalHandlerTable& table = Handlers();
  auto it = table.find(endpoint);
  if (it == table.end()) return std::nullopt;
  // Comes before the search for an earlier answer, so a remembered cheat answer is not given out
  // once the tools are off. The refusal is not remembered, so the same request can run after they
  // are turned on.
  if (IsDeveloperEndpoint(endpoint) && !CheatsAllowed()) {
    engine::Log("Developer endpoint \"" + endpoint + "\" refused: developer tools are off");
    return EmulatorAnswer(CodeAnswer(APIMessageCodes::BAD_REQUEST));
  }
  // A resend of a request that was applied gets the same answer, and is not applied again.
  if (std::optional<std::string> again = recent_.Find(fields, endpoint)) return EmulatorAnswer(std::move(*again));
  // One transaction for the whole request: what it reads and what it stores, one durable
  // commit before the answer. A handler that throws keeps what it stored before, as if each
  // of its writes had been committed on its own.
  engine::KeyValueStore::Transaction tx(Store(), engine::KeyValueStore::Transaction::Start::Immediate);
  const bool grouped = tx.Active();  // else (a store that is closed or busy) each write commits alone
  try {
    LocalRequest request{*this, fields};
    AnswerCapture capture;
    // Puts the outer capture back when the handler throws, too; otherwise the pointer would go on
    // naming a capture that no longer exists.
    struct Capturing {
      AnswerCapture* outer = AnswerCapture::active;
      ~Capturing() { AnswerCapture::active = outer; }
    } capturing;
    // A request inside another one's handler captures nothing for the outer one.
    AnswerCapture::active = withRecord ? &capture : nullptr;
    std::string text = it->second(request);
    // Restored at once, so the commit and the copy below no longer run under this request's
    // capture.
    AnswerCapture::active = capturing.outer;
    if (grouped && !tx.Commit()) throw ProfileStoreError("the request's writes could not be committed");
    // Reached only after a successful commit; a failed one throws before the copy is touched.
    KeepLastGoodCopy();
    // The record goes along only when the handler returned its token; its text is written
    // when someone reads it (a caller of another type, a resend).
    std::optional<EmulatorAnswer> kept = capture.Take(text);
    EmulatorAnswer answer = kept ? std::move(*kept) : EmulatorAnswer(std::move(text));
    // Only answers of requests that got this far are remembered. One that threw runs again when it
    // is resent.
    recent_.Remember(fields, endpoint, answer);
    return answer;
  } catch (const ProfileStoreError& e) {
    engine::Log("In-process \"" + endpoint + "\" not stored: " + e.what());
  } catch (const std::exception& e) {
    engine::Log("In-process \"" + endpoint + "\" failed, nothing stored: " + e.what());
  }
  tx.Commit();
  return EmulatorAnswer(CodeAnswer(APIMessageCodes::BAD_REQUEST));
}

// ---- the last good copy ----

std::string LocalServerImpl::LastGoodCopyPath() const {
  // Empty when the store has no file or this server uses another key, which turns the copy off.
  // Otherwise servers with different keys on one file would overwrite each other's copy. A store
  // file "a.db" gives "a.db.profile-last-good".
  const std::string& file = Store().FilePath();
  if (file.empty() || key_ != kUserDataKey) return "";
  return file + ".profile-last-good";
}

std::string LocalServerImpl::OldLastGoodCopyPath() const {
  const std::string path = LastGoodCopyPath();
  // An empty path stays empty; with the ending added it would name a real file called ".json".
  return path.empty() ? path : path + ".json";
}

void LocalServerImpl::KeepLastGoodCopy() {
  const std::string path = LastGoodCopyPath();
  if (path.empty()) return;
  engine::KeyValueStore& store = Store();
  // The text just stored is the one remembered, unless the request left it unknown.
  const bool known = parsed_.store == &store;
  // Read from the store only when parsed_ does not know the text. The reference below then names
  // one of the two strings without copying a large profile.
  std::string read = known ? std::string() : StoredText();
  const std::string& text = known ? parsed_.text : read;
  // An empty text must not replace a good copy, and an unchanged one needs no second write.
  if (text.empty() || text == lastGoodText_) return;
  // lastGoodText_ is set only after a successful write, so a failed one is tried again at the next
  // call even if the profile has not changed.
  if (!lastGood_.Write(path, text)) return;
  lastGoodText_ = text;
  // The old file goes only after the new one is written, so one readable copy remains throughout.
  // Once the deletion succeeds it is not tried again for this path.
  if (oldFormGoneFor_ != path && engine::Paths::DeleteFile(OldLastGoodCopyPath())) oldFormGoneFor_ = path;
}

// Acts only when the store was moved aside and no profile exists yet. Both texts stay empty when
// there was nothing to do; otherwise exactly one is filled: notice after a restore, problem when
// it failed.
void LocalServerImpl::RecoverDamagedStore(std::string& notice, std::string& problem) {
  notice.clear();
  problem.clear();
  engine::KeyValueStore& store = Store();
  if (store.MovedAside().empty() || store.HasKey(key_)) return;
  oldFormGoneFor_.clear();  // a copy restored from the old form goes with the next write
  const std::string path = LastGoodCopyPath();
  std::optional<std::string> text;
  // The current form is tried first and the old one only when it gives nothing.
  if (!path.empty()) text = LastGoodCopy::Read(path);
  if (!path.empty() && !text) text = engine::Paths::ReadTextFile(OldLastGoodCopyPath());
  UserData profile;
  // Stays as it is when no copy was found. When one was found but cannot be parsed, Read supplies
  // the reason for the message below.
  std::string error = "there is none";
  if (text && Converter::Read(*text, profile, &error)) {
    try {
      // Save throws where SaveProfile would only return false, so the reason can go into the
      // message.
      Save(profile);
    } catch (const ProfileStoreError& e) {
      problem = "the saved game could not be restored from its last good copy '" + path + "': " + e.what();
      return;
    }
    notice = "The saved game could not be read (the store was damaged: " + store.MovedAsideReason() +
             "; it is kept as '" + store.MovedAside() + "'). The last good copy of the profile is restored.";
    engine::Log(notice);
    return;
  }
  problem = "the saved game in '" + store.FilePath() + "' is damaged (" + store.MovedAsideReason() + ") and kept as '" +
            store.MovedAside() + "'; no good copy of the profile can be restored (" + error + ")";
}

// ---- the game's in-process server ----

LocalServerImpl& LocalServerImpl::Default() {
  // Created on the first call and shared by the static helpers, so they use the same remembered
  // profile.
  static LocalServerImpl server;
  return server;
}

// When the store fails, the caller gets a default profile, the same as for a new player; only the
// log tells the two apart.
UserData LocalServerImpl::LoadData() {
  try {
    return Default().Load();
  } catch (const ProfileStoreError& e) {
    engine::Log(std::string("LoadData: ") + e.what());
    return UserData{};
  }
}

bool LocalServerImpl::SaveData(const UserData& profile) { return Default().SaveProfile(profile); }

bool LocalServerImpl::SaveProfile(const UserData& profile) {
  try {
    Save(profile);
    // Outside a request nothing else refreshes the copy, so it is done here. Within an open
    // transaction the text is not final yet and the copy is left alone.
    if (!Store().InTransaction()) KeepLastGoodCopy();
    return true;
  } catch (const ProfileStoreError& e) {
    engine::Log(std::string("SaveData: ") + e.what());
    return false;
  }
}

int LocalServerImpl::GetStealSum(const UserData& userData, int stealingPercent) {
  return UserDataUtil::GetStealSum(userData, stealingPercent);
}

// The names come in the map's order, sorted as text, not in the order the families were added.
std::vector<std::string> LocalServerImpl::HandledEndpoints() {
  std::vector<std::string> names;
  for (const auto& [name, handler] : Handlers()) names.push_back(name);
  return names;
}

// Any name starting with "cheat_" counts; the others must match the list exactly. A new developer
// endpoint without the prefix has to be added there, or it stays reachable with the tools off.
bool LocalServerImpl::IsDeveloperEndpoint(std::string_view endpoint) {
  if (endpoint.starts_with("cheat_")) return true;
  for (std::string_view n :
       {"give_endless_lives", "remove_endless_lives", "give_endless_multiplier_x2", "remove_endless_multiplier_x2",
        "give_endless_start_booster", "remove_endless_start_booster"})
    if (endpoint == n) return true;
  return false;
}

// ---- login and settings ----

void AddLoginHandlers(LocalHandlerTable& t) {
  // Brings each timed part of the profile up to date before the one save, so the client receives
  // the same state that is stored.
  t["login"] = [](const LocalRequest& r) {
    UserData p = r.Load();
    OffersUtil::OffersLists offers = OffersUtil::UpdateOffersData(OffersDataLoader::OffersData(), p);
    EventsUtil::UpdateEvents(EventsDataLoader::EventsData(), p);
    MoneyEventsUtil::UpdateMoneyEvents(MoneyEventsDataLoader::MoneyEventsData(), p);
    SeasonPassUtil::UpdateSeasonPass(p);
    ChestLevelsUtil::UpdateChestLevels(MovesDataLoader::MovesData(), p, false);
    // The daily and monthly timers start at level 22.
    if (p.GameLevel > 21) {
      DailyBonusUtil::UpdateDailyRewardTimer(p, false);
      DailyBonusUtil::UpdateMonthlyRewardTimer(p, false);
    }
    // Passing p by name picks the Save that leaves it intact; moving it in would empty the profile
    // that is turned into the answer below.
    r.Save(p);
    APILoginMessage a;
    a.Code = APIMessageCodes::OK;
    a.Content = Converter::ToJson(p);
    a.ReadyToStartOffers = std::move(offers.readyToStart);
    a.PendingOffers = std::move(offers.pending);
    return AnswerText(std::move(a));
  };
  t["update_user_settings"] = [](const LocalRequest& r) {
    UserSettings settings;
    std::string error;
    // Parsed before the profile is loaded, so unreadable settings change nothing.
    if (!Converter::Read(r.Text("settings"), settings, &error)) {
      engine::Log("update_user_settings: unreadable settings, nothing stored: " + error);
      return CodeAnswer(APIMessageCodes::BAD_REQUEST);
    }
    UserData p = r.Load();
    // The settings are replaced as a whole, not merged: a value missing from the text does not
    // keep its stored setting.
    p.Settings = settings;
    r.Save(p);
    return CodeAnswer(APIMessageCodes::OK);
  };
  // Needs no profile: the level limit comes from the configuration alone.
  t["load_server_parameters"] = [](const LocalRequest&) {
    ServerParameters parameters;
    parameters.MaxMetaLevel = ReadMaxMetaLevel().MaxMetaLevel;
    parameters.XMLVersion = 0;
    return ContentAnswer(APIMessageCodes::OK, Converter::ToJson(parameters));
  };
  t["delete_player_account"] = [](const LocalRequest&) { return CodeAnswer(APIMessageCodes::OK); };
}
