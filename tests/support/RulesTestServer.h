// The local game server of the tests in its rules mode: every POST is answered by the
// in-process server's handlers, so the real client, its queue and its resends meet the real
// rules over a socket. One profile per "user_id", kept in a key-value store of its own:
//  - "login" gives a new player an id and every login a fresh session hash, so a second login
//    of the same user_id makes the earlier client's session stale;
//  - any other request must carry the player's current "id" and "userHash", else it is
//    answered with code 405 (the account is active on another device);
//  - "load_xml" serves the configuration folder (a "file_name" that is not a plain relative
//    name is refused with code 505);
//  - developer endpoints answer only after AllowCheats(true);
//  - a request whose "request_id" the player sent lately is answered as the first time and
//    not applied again (a resend after a lost answer).
//
//   RulesTestServer server;
//   NetworkHelper::SetHost(server.BaseUrl());   // in server mode Local or Test
//
// The handlers run on the server's thread, one request at a time, and read the process's
// configuration cache (XMLUtil and the records kept from it): load it before the first
// request and leave it alone while requests run.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/KeyValueStore.h"
#include "io/TempDir.h"
#include "localserver/LocalServerImpl.h"
#include "protocol/UserData.h"
#include "support/GameTestServer.h"

class RulesTestServer {
 public:
  // xmlFolder: where "load_xml" reads; empty: the shipped configuration folder.
  explicit RulesTestServer(std::string xmlFolder = {});
  ~RulesTestServer();

  std::string BaseUrl() const { return peer_.BaseUrl(); }
  GameTestServer& Peer() { return peer_; }
  void AllowCheats(bool allow) { allowCheats_ = allow; }
  // The next request to `endpoint` gets `failure` (a transport error, say) and reaches no
  // rule, as if it had been lost on the way.
  void FailNext(const std::string& endpoint, ScriptedAnswer failure);
  // The next request to `endpoint` is applied by the rules, then its answer is lost (the
  // connection closes before the body), as when a network drops after the server acted.
  void LoseAnswerOfNext(const std::string& endpoint);
  // Requests answered from the record of recent answers so far.
  int RepeatsAnswered() const { return repeats_.load(); }

  // The stored profile of a player; nullopt before the first login.
  std::optional<UserData> Profile(const std::string& userId);
  // Requests answered with 405 so far.
  int StaleSessions() const { return stale_.load(); }

 private:
  ScriptedAnswer Answer(const httplib::Request& req, const std::string& endpoint);
  ScriptedAnswer Apply(const httplib::Request& req, const std::string& endpoint, const std::string& userId,
                       const FormData& fields);
  LocalServerImpl& Player(const std::string& userId);
  ScriptedAnswer LoadXml(const std::string& fileName) const;

  std::string xmlFolder_;
  TempDir folder_;
  engine::KeyValueStore store_;
  std::mutex mutex_;
  std::map<std::string, std::unique_ptr<LocalServerImpl>> players_;
  std::map<std::string, std::vector<ScriptedAnswer>> failures_;
  std::map<std::string, int> losses_;
  std::map<std::string, RecentAnswers> recent_;  // by user_id
  int nextId_ = 1;
  std::atomic<bool> allowCheats_{false};
  std::atomic<int> stale_{0};
  std::atomic<int> repeats_{0};
  GameTestServer peer_;  // last: its threads stop before the members above go
};
