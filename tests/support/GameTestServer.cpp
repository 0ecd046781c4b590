/*
 * Routes every GET and POST path into one handler, which picks a scripted answer by the path's
 * last segment and then delays, holds, drops or sends it. Handlers run on server worker threads
 * while the test thread edits scripts and releases holds, so both sides share that state under one
 * mutex. The lock is not kept during a delay or while a request is held, so other requests
 * proceed.
 */
#include "support/GameTestServer.h"

GameTestServer::GameTestServer() {
  auto handler = [this](const httplib::Request& req, httplib::Response& res) { Answer(req, res); };
  http_.Post("/.*", handler);
  http_.Get("/.*", handler);
}

GameTestServer::~GameTestServer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // Held handlers must wake before Stop(), which joins the server thread and would otherwise wait
  // on them forever.
  released_.notify_all();
  http_.Stop();
}

std::string GameTestServer::EndpointOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void GameTestServer::Script(const std::string& endpoint, std::vector<ScriptedAnswer> answers) {
  std::lock_guard lock(mutex_);
  for (auto& a : answers) scripts_[endpoint].push_back(std::move(a));
}

void GameTestServer::SetDefault(const std::string& endpoint, ScriptedAnswer answer) {
  std::lock_guard lock(mutex_);
  defaults_[endpoint] = std::move(answer);
}

void GameTestServer::SetDecider(Decider decider) {
  std::lock_guard lock(mutex_);
  decider_ = std::move(decider);
}

void GameTestServer::Release(int count) {
  {
    std::lock_guard lock(mutex_);
    if (count < 0)
      releaseAll_ = true;
    else
      releases_ += count;
  }
  released_.notify_all();
}

int GameTestServer::HeldNow() const {
  std::lock_guard lock(mutex_);
  return held_;
}

std::vector<RecordedRequest> GameTestServer::JournalFor(const std::string& endpoint) const {
  std::vector<RecordedRequest> out;
  for (auto& r : http_.Journal())
    if (EndpointOf(r.path) == endpoint) out.push_back(r);
  return out;
}

ScriptedAnswer GameTestServer::Next(const httplib::Request& req, const std::string& endpoint) {
  std::lock_guard lock(mutex_);
  // A decider leaves scripts unconsumed, and must not call back into methods that take this
  // non-recursive mutex.
  if (decider_) return decider_(req, endpoint);
  auto it = scripts_.find(endpoint);
  if (it != scripts_.end() && !it->second.empty()) {
    ScriptedAnswer a = std::move(it->second.front());
    it->second.pop_front();
    return a;
  }
  auto d = defaults_.find(endpoint);
  // Copied, not moved, so the default serves repeatedly.
  if (d != defaults_.end()) return d->second;
  return ScriptedAnswer{};
}

void GameTestServer::Answer(const httplib::Request& req, httplib::Response& res) {
  ScriptedAnswer a = Next(req, EndpointOf(req.path));
  if (a.delaySeconds > 0 && !http_.SleepUnlessStopping(a.delaySeconds)) return;
  if (a.kind == ScriptedAnswer::Kind::Hold) {
    std::unique_lock lock(mutex_);
    ++held_;
    released_.wait(lock, [&] { return stopping_ || releaseAll_ || releases_ > 0; });
    --held_;
    if (stopping_) return;
    // Each held request spends one permit: with three waiting, Release(2) frees two.
    if (!releaseAll_) --releases_;
  }
  if (a.kind == ScriptedAnswer::Kind::Drop) {
    // Promise a body, then close the connection without sending it.
    res.status = 200;
    res.set_content_provider(
        64, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; }, nullptr);
    return;
  }
  res.status = a.status;
  res.set_content(a.body, "application/json");
}
