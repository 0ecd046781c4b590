// The handler table of the in-process server: one function per endpoint, grouped by family in
// the LocalServer*Handlers.cpp files. Only LocalServerImpl and those files include this.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "localserver/LocalServerImpl.h"
#include "protocol/APIMessages.h"
#include "protocol/ConfigRecords.h"
#include "protocol/Converter.h"
#include "protocol/FormData.h"
#include "protocol/UserData.h"

// One request as a handler sees it: its fields, read as the type the handler expects whether
// the caller put them typed (in process) or as text (over HTTP), and the server's store.
struct LocalRequest {
  LocalServerImpl& server;
  const FormData& fields;

  bool Has(std::string_view name) const;
  // A field that is absent or does not read as that type gives `fallback`.
  int64_t Int64(std::string_view name, int64_t fallback = 0) const;
  int Int(std::string_view name, int fallback = 0) const;
  bool Bool(std::string_view name, bool fallback = false) const;
  double Double(std::string_view name, double fallback = 0) const;
  std::string Text(std::string_view name) const;

  UserData Load() const { return server.Load(); }
  void Save(const UserData& profile) const { server.Save(profile); }
  void Save(const UserData& profile, const LocalServerImpl::LevelPlay& play) const { server.Save(profile, play); }
  // The same for a profile the handler gives up.
  void Save(UserData&& profile) const { server.Save(std::move(profile)); }
  void Save(UserData&& profile, const LocalServerImpl::LevelPlay& play) const { server.Save(std::move(profile), play); }
  LocalServerImpl::LevelPlay StoredLevelPlay() const { return server.StoredLevelPlay(); }
  // Release builds check what the client asserts (prices, bonus coins, developer flags).
  static bool ChecksClientValues();
};

// The most coins a release build accepts as one level's bonus (final blast and bonus level).
constexpr int kMaxLevelBonusCoins = 1000;

// A handler builds the answer record and returns its JSON text.
using LocalHandler = std::function<std::string(const LocalRequest&)>;
using LocalHandlerTable = std::map<std::string, LocalHandler, std::less<>>;

// While LocalServerImpl::HandleWithRecord runs a handler, AnswerText keeps here the last
// record it was given (when its text would read back as the same record) and returns a token
// standing for that record's text, which is written only if someone asks for it (see
// EmulatorAnswer). A handler returns what AnswerText gave it as it is.
struct AnswerCapture {
  std::string token;  // what AnswerText returned for `answer`; "" when nothing is kept
  EmulatorAnswer answer;
  static inline thread_local AnswerCapture* active = nullptr;

  // The kept answer when `returned` is its token.
  std::optional<EmulatorAnswer> Take(const std::string& returned) {
    if (token.empty() || returned != token) return std::nullopt;
    token.clear();
    return std::move(answer);
  }
  template <class T>
  static std::string WriteRecord(const void* record) {
    return Converter::Write(*static_cast<const T*>(record));
  }
  // A token that no JSON text can be: it starts with a control character.
  static std::string NewToken() {
    static thread_local uint64_t count = 0;
    return "\x01"
           "answer " +
           std::to_string(++count);
  }
};

// The answer's JSON text; within a capture (see above) the token of its record.
template <class R>
std::string AnswerText(R&& record) {
  using T = std::remove_cvref_t<R>;
  AnswerCapture* capture = AnswerCapture::active;
  if (!capture) return Converter::Write(record);
  capture->token.clear();
  capture->answer = EmulatorAnswer();
  if (!Converter::WritesExactly(record)) return Converter::Write(record);
  capture->answer =
      EmulatorAnswer(std::make_shared<const T>(std::forward<R>(record)), typeid(T), &AnswerCapture::WriteRecord<T>);
  capture->token = AnswerCapture::NewToken();
  return capture->token;
}
// {"Code":code,"Content":null}
std::string CodeAnswer(int code);
// An APIMessage with a code and a content.
std::string ContentAnswer(int code, Json content);
// The profile's part, created when absent (the rules add parts as they need them).
template <class T>
T& PartOf(std::optional<T>& part) {
  if (!part) part.emplace();
  return *part;
}

// A map from event item kind to count, as "level_complete" and "level_bonus" send it (keys are
// kind names or numbers); an unreadable text gives an empty map and a log line.
std::map<EventEntityType, int> ReadEventEntities(const std::string& text);

// The "maxMetaLevel" configuration: the text cache when it holds it, else the shipped file.
MaxMetaLevelData ReadMaxMetaLevel();

void AddLoginHandlers(LocalHandlerTable& table);
void AddLevelHandlers(LocalHandlerTable& table);
void AddBoosterHandlers(LocalHandlerTable& table);
void AddEventHandlers(LocalHandlerTable& table);
void AddSeasonPassHandlers(LocalHandlerTable& table);
void AddDailyBonusHandlers(LocalHandlerTable& table);
void AddOfferHandlers(LocalHandlerTable& table);
void AddCheatHandlers(LocalHandlerTable& table);
void AddVisitHandlers(LocalHandlerTable& table);
