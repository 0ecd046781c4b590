// The in-process game server of server mode None: answers every request with the same rule
// classes and the same answer records as the real server, over the player's profile kept as
// JSON text under "UserDataJSON" in the key-value store. Nothing stays in memory between
// requests: each one loads the stored profile, checks, applies its rules, stores it and
// answers with the answer record's JSON text (which the client reads like a server's body).
//
//   ServerServices::emulator = &LocalServerImpl::Default();   // the game's store and key
//   LocalServerImpl::Request<APILoginMessage>("login", {}, [](const APILoginMessage& a) { ... });
//
// Storage rules:
//  - every write of the profile is one transaction of the store, durable before the answer
//    is given; a write that fails answers 505 (BAD_REQUEST) instead of success;
//  - a stored text that cannot be read as a profile is moved, whole, to a backup key
//    ("UserDataJSON.unreadable.1", ".2", ...) and reported through `onUnreadableProfile` (and
//    the log) before a new profile takes its place; it is never overwritten;
//  - a request whose rules fail (a configuration file missing or broken) stores nothing and
//    answers 505.
// The developer endpoints ("cheat_..." and the endless-timer ones) answer only while
// CheatsAllowed(): by default in developer builds.
// A request carrying a "request_id" seen among the latest ones (RecentAnswers) is answered
// as it was the first time and not applied again.
//
// One instance may serve another store or key (the HTTP test peer keeps one profile per
// player that way). Main thread, or one request at a time.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/KeyValueStore.h"
#include "engine/io/Log.h"
#include "localserver/LastGoodCopy.h"
#include "protocol/APIMessageCodes.h"
#include "protocol/Converter.h"
#include "protocol/FormData.h"
#include "protocol/IServerEmulator.h"
#include "protocol/RecentAnswers.h"
#include "protocol/UserData.h"

// The profile could not be stored, or an unreadable one could not be moved aside.
class ProfileStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LocalServerImpl : public IServerEmulator {
 public:
  static constexpr const char* kUserDataKey = "UserDataJSON";

  // The game's store (ServerServices::Store() at each use) under "UserDataJSON".
  LocalServerImpl();
  // Another store, or another key in it. The store must outlive this object.
  explicit LocalServerImpl(engine::KeyValueStore& store, std::string key = kUserDataKey);

  // The answer's JSON text; nullopt for an endpoint it does not handle.
  std::optional<std::string> Handle(const std::string& endpoint, const FormData& fields) override;
  // The same, with the answer record the text was written from (see EmulatorAnswer) unless the
  // answer came from the record of recent answers or its text does not read back exactly.
  std::optional<EmulatorAnswer> HandleWithRecord(const std::string& endpoint, const FormData& fields) override;

  // The stored profile, or a new one (not stored) when there is none; an unreadable text is
  // moved to a backup key first. Throws ProfileStoreError when that move fails.
  UserData Load();
  // One durable transaction; throws ProfileStoreError when it is not stored. A profile given
  // up (moved in) is kept without a copy.
  void Save(const UserData& profile);
  void Save(UserData&& profile);
  // Save for the client's port: false (logged) when not stored.
  bool SaveProfile(const UserData& profile) override;

  // What the server itself keeps of the level being played, to check what a release build's
  // client asserts: continues bought since the last "level_start", and whether a completed
  // level's bonus coins are still due. Stored beside the profile, under Key() + ".play".
  struct LevelPlay {
    int continues = 0;
    bool bonusDue = false;
  };
  LevelPlay StoredLevelPlay();
  // The profile and the play record in one durable transaction.
  void Save(const UserData& profile, const LevelPlay& play);
  void Save(UserData&& profile, const LevelPlay& play);
  // The stored text, "" when absent.
  std::string StoredText();

  // Backup keys holding unreadable texts, oldest first.
  std::vector<std::string> BackupKeys();
  const std::string& Key() const { return key_; }
  engine::KeyValueStore& Store() const;

  // Developer endpoints: nullopt follows the build mode (developer builds only).
  std::optional<bool> allowCheats;
  bool CheatsAllowed() const;

  // ---- the game's in-process server ----
  static LocalServerImpl& Default();
  // Answers one request through Default(): the callback runs exactly once, before this
  // returns; an endpoint it does not handle is answered with code 505.
  template <class T>
  static void Request(const std::string& path, const FormData& data, const std::function<void(const T&)>& response) {
    std::optional<std::string> text = Default().Handle(path, data);
    T answer{};
    std::string error;
    if (!text || !Converter::Read(*text, answer, &error)) {
      if (text) engine::Log("Unreadable in-process answer to \"" + path + "\": " + error);
      answer = T{};
      Converter::Read("{\"Code\":" + std::to_string(APIMessageCodes::BAD_REQUEST) + "}", answer);
    }
    if (response) response(answer);
  }
  // The stored profile of Default() (a new one when there is none or it cannot be kept).
  static UserData LoadData();
  // Stores through Default(); false (logged) when not stored.
  static bool SaveData(const UserData& profile);
  // Coins a steal of that percentage yields in the player's location.
  static int GetStealSum(const UserData& userData, int stealingPercent);
  // The endpoint names answered in process.
  static std::vector<std::string> HandledEndpoints();
  static bool IsDeveloperEndpoint(std::string_view endpoint);

  // The one placeholder avatar picture of the bots' leaderboard rows (a deployment setting).
  static inline std::string botAvatarUrl;

  // ---- the last good copy of the profile ----
  // The game's profile (key "UserDataJSON" of a store with a file) is copied, after each
  // request or save that stored it, to a file beside the store (LastGoodCopyPath): the very
  // text stored, into the slot of the file that does not hold the copy before (see
  // LastGoodCopy), so a kill mid-write keeps that one. A store found damaged when opened is
  // moved aside (see KeyValueStore::Open); RecoverDamagedStore then puts the copy back. A copy
  // an earlier build kept as plain text (OldLastGoodCopyPath) still reads when there is no
  // other; it is removed once the new file is written.
  std::string LastGoodCopyPath() const;
  std::string OldLastGoodCopyPath() const;
  // After the store was moved aside as damaged and holds no profile: the last good copy is
  // stored and `notice` says so; without a copy that reads, `problem` says what was lost and
  // where the damaged file is kept (the profile is not replaced by a new one). Both stay
  // empty when there is nothing to recover.
  void RecoverDamagedStore(std::string& notice, std::string& problem);

  // Called with the backup key and the reader's error when an unreadable profile was moved
  // aside (the log always gets a line too).
  static inline std::function<void(const std::string& backupKey, const std::string& error)> onUnreadableProfile;

 private:
  engine::KeyValueStore* store_ = nullptr;  // nullptr: ServerServices::Store()
  std::string key_ = kUserDataKey;
  RecentAnswers recent_;

  // The last profile read or written with its exact stored text: a request that finds the same
  // text in the store takes a copy instead of parsing it again. While the store's change mark
  // is the one taken with the text, the text is known to be there without reading it.
  struct ParsedProfile {
    const engine::KeyValueStore* store = nullptr;
    std::optional<engine::KeyValueStore::ChangeMark> mark;
    std::string text;
    UserData profile;
  };
  ParsedProfile parsed_;
  LastGoodCopy lastGood_;
  // The text last written to the last good copy (to skip writing the same again), and the
  // copy file whose old form was removed.
  std::string lastGoodText_;
  std::string oldFormGoneFor_;
  // Writes the stored profile to the last good copy when it changed.
  void KeepLastGoodCopy();
  // P: const UserData& or UserData (moved in).
  template <class P>
  void Remember(const engine::KeyValueStore& store, const std::optional<engine::KeyValueStore::ChangeMark>& mark,
                std::string text, P&& profile);
  template <class P>
  void SaveWith(P&& profile, const LevelPlay* play);
  std::optional<EmulatorAnswer> Answer(const std::string& endpoint, const FormData& fields, bool withRecord);
};
