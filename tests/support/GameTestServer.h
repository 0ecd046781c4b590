// A scripted game server for the server client's tests: every POST to /<api>/<endpoint> and
// every GET of /<api>/<endpoint> is answered from a per-endpoint script, and journalled (by
// the LocalHttpServer underneath) with its headers and form fields.
//
//   GameTestServer server;
//   server.Script("level_start", {ScriptedAnswer::Status(500), ScriptedAnswer::Code(200)});
//   NetworkHelper::SetHost(server.BaseUrl());
//
// Answers of a script are used one per arriving request, in order; once a script is used up
// the endpoint's default applies (SetDefault), else {"Code":200}. A decider, when set, answers
// every request instead (for randomised runs); it is called under a lock, one request at a
// time. Held requests wait until Release() or the server stops.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "support/LocalHttpServer.h"

struct ScriptedAnswer {
  enum class Kind {
    Answer,  // `status` with `body`
    Drop,    // headers sent, then the connection closes before the body
    Hold,    // kept until Release(), then answered like Answer
  };
  Kind kind = Kind::Answer;
  int status = 200;
  std::string body = R"({"Code":200})";
  double delaySeconds = 0;  // before answering (or dropping)

  static ScriptedAnswer Json(std::string body, int status = 200) {
    ScriptedAnswer a;
    a.body = std::move(body);
    a.status = status;
    return a;
  }
  // {"Code":code} with HTTP 200.
  static ScriptedAnswer Code(int code) { return Json(R"({"Code":)" + std::to_string(code) + "}"); }
  // An HTTP error status.
  static ScriptedAnswer Status(int status) { return Json("server error", status); }
  static ScriptedAnswer Broken() { return Json("<html>not json</html>"); }
  static ScriptedAnswer Drop() {
    ScriptedAnswer a;
    a.kind = Kind::Drop;
    return a;
  }
  static ScriptedAnswer Hold(std::string body = R"({"Code":200})") {
    ScriptedAnswer a = Json(std::move(body));
    a.kind = Kind::Hold;
    return a;
  }
  ScriptedAnswer& After(double seconds) {
    delaySeconds = seconds;
    return *this;
  }
};

class GameTestServer {
 public:
  using Decider = std::function<ScriptedAnswer(const httplib::Request& req, const std::string& endpoint)>;

  GameTestServer();
  ~GameTestServer();

  std::string BaseUrl() const { return http_.BaseUrl(); }
  LocalHttpServer& Http() { return http_; }

  // Appends answers to the endpoint's script.
  void Script(const std::string& endpoint, std::vector<ScriptedAnswer> answers);
  void SetDefault(const std::string& endpoint, ScriptedAnswer answer);
  void SetDecider(Decider decider);

  // Lets held requests go: `count` of them, or all waiting and future ones with -1.
  void Release(int count = 1);
  int HeldNow() const;

  std::vector<RecordedRequest> Journal() const { return http_.Journal(); }
  // Journalled requests to one endpoint, in arrival order.
  std::vector<RecordedRequest> JournalFor(const std::string& endpoint) const;
  size_t RequestCount() const { return http_.RequestCount(); }
  bool WaitForRequests(size_t count, double timeoutSeconds) const { return http_.WaitForRequests(count, timeoutSeconds); }
  int MaxInFlight() const { return http_.MaxInFlight(); }

  // The endpoint of a path: its last segment ("/Default/level_start" -> "level_start").
  static std::string EndpointOf(const std::string& path);

 private:
  void Answer(const httplib::Request& req, httplib::Response& res);
  ScriptedAnswer Next(const httplib::Request& req, const std::string& endpoint);

  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::map<std::string, std::deque<ScriptedAnswer>> scripts_;
  std::map<std::string, ScriptedAnswer> defaults_;
  Decider decider_;
  int releases_ = 0;
  bool releaseAll_ = false;
  int held_ = 0;
  bool stopping_ = false;
  LocalHttpServer http_;  // last: its threads stop before the members above go
};
