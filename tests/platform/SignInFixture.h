// The platform sign-in tests: the start-up fixture with the in-process server behind a
// recorder (every request's endpoint and identity fields), a stand-ins file of the test's own,
// a recording info window, and every platform static reset afterwards.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/bootstrap/PlatformServices.h"
#include "platform/bootstrap/StandInData.h"
#include "startup/StartupFixture.h"

struct RecordingInfoWindowP : IInfoWindow {
  std::vector<std::string> messages;
  void Show(const std::string& header, const std::string& message, const std::string&, std::function<void()>) override {
    messages.push_back(header + ": " + message);
  }
};

// Forwards to the in-process server and keeps what was asked, with the identity fields the
// client would have added at that moment (the in-process server itself does not get them).
struct RecordingServer : IServerEmulator {
  explicit RecordingServer(IServerEmulator& inner) : inner(inner) {}
  std::optional<std::string> Handle(const std::string& endpoint, const FormData& fields) override {
    FormData seen = fields;
    NetworkHelper::FillPostData(seen);
    requests.emplace_back(endpoint, seen);
    if (refuseLogins && endpoint == "login") return std::string(R"({"Code":404})");
    return inner.Handle(endpoint, fields);
  }
  int Count(const std::string& endpoint) const {
    int n = 0;
    for (const auto& r : requests) n += r.first == endpoint;
    return n;
  }
  // A field of the last request to that endpoint ("" when absent).
  std::string Field(const std::string& endpoint, const std::string& name) const {
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
      if (it->first == endpoint) {
        const FormValue* v = it->second.Find(name);
        return v ? FormData::TextOf(*v).value_or("") : "";
      }
    return "";
  }
  IServerEmulator& inner;
  bool refuseLogins = false;
  std::vector<std::pair<std::string, FormData>> requests;
};

class SignInTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ServerServices::infoWindow = &window;
    ServerServices::emulator = &recorder;
    StandInData::SetPath(Dir() + "/stand-ins.json");
    WriteStandIns(kStandIns);
  }
  void TearDown() override {
    StartupTest::TearDown();
    PlatformServices::ResetState();
  }

  void WriteStandIns(const std::string& text) {
    ASSERT_TRUE(engine::Paths::WriteFileAtomic(Dir() + "/stand-ins.json", text));
  }

  // Platform services installed as at the launcher's creation, for that mode.
  PlatformServices* MakePlatform(PlatformMode mode) {
    build->platformMode = mode;
    auto* p = engine::GameObject::Create("PlatformServices")->AddComponent<PlatformServices>();
    p->InitServices(*build);
    return p;
  }

  static constexpr const char* kStandIns = R"({
    "social": {"login": "fb-1", "accounts": [
      {"id": "fb-1", "first_name": "Mira", "picture": "https://a.example/1.png", "friends": ["fb-2", "fb-3"]},
      {"id": "fb-2", "first_name": "Oskar", "picture": "https://a.example/2.png"},
      {"id": "fb-3", "first_name": "Lena", "picture": "https://a.example/3.png"}]},
    "apple": {"login": "apple-1", "accounts": [
      {"user": "apple-1", "givenName": "Tom"},
      {"user": "apple-2", "state": "Revoked"},
      {"user": "apple-3"}]}
  })";

  RecordingInfoWindowP window;
  RecordingServer recorder{server};
};
