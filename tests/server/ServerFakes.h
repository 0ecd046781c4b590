// Recording fakes of the server client's neighbours and a fixture that installs them around a
// headless engine with one NetworkHelper.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/io/Http.h"
#include "client/NetworkHelper.h"
#include "client/ServerServices.h"
#include "shell/AppContext.h"
#include "protocol/UserData.h"
#include "support/EngineFixture.h"

struct FakeInfoWindow : IInfoWindow {
  struct Shown {
    std::string header, message, button;
    std::function<void()> action;
  };
  std::vector<Shown> shown;
  void Show(const std::string& header, const std::string& message, const std::string& button,
            std::function<void()> action) override {
    shown.push_back({header, message, button, std::move(action)});
  }
  // Presses the button of the last window.
  void Press() {
    ASSERT_FALSE(shown.empty());
    auto action = shown.back().action;
    ASSERT_TRUE(action);
    action();
  }
};

struct FakeLocalization : ILocalization {
  std::string Localize(const std::string& key) override { return "L:" + key; }
};

struct FakeDevice : IDeviceServices {
  std::string id = "device-1";
  bool reachable = true;
  int quits = 0;
  std::string DeviceUniqueIdentifier() override { return id; }
  bool InternetReachable() override { return reachable; }
  void Quit() override { ++quits; }
};

struct FakeIdentity : IPlatformIdentity {
  PlatformIdentity identity;
  PlatformIdentity Identity() override { return identity; }
};

struct FakeUserDataManager : IUserDataManager {
  std::optional<UserData> profile;
  const UserData* CurrentUserData() const override { return profile ? &*profile : nullptr; }
};

struct FakeEmulator : IServerEmulator {
  std::map<std::string, std::string> answers;  // endpoint -> JSON text
  std::vector<std::pair<std::string, FormData>> calls;
  std::optional<std::string> Handle(const std::string& endpoint, const FormData& fields) override {
    calls.emplace_back(endpoint, fields);
    auto it = answers.find(endpoint);
    if (it == answers.end()) return std::nullopt;
    return it->second;
  }
};

class ServerClientTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    build.serverMode = ServerMode::Test;
    ServerServices::build = &build;
    ServerServices::infoWindow = &window;
    ServerServices::localization = &localization;
    ServerServices::device = &device;
    ServerServices::identity = &identity;
    ServerServices::userDataManager = &users;
    ServerServices::emulator = &emulator;
    net = NetworkHelper::Create();
    net->transferTimeoutSeconds = 5;
  }
  void TearDown() override {
    engine::Http::CancelAll();
    EngineTest::TearDown();
    AppContext::Reset();
    NetworkHelper::host.clear();
  }

  // Steps frames until `done` holds or `maxFrames` ran; true when it holds. While a transfer
  // is on the wire the frame waits (a little) for the sockets, so engine time does not race
  // ahead of the network.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 200000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  void Frame() {
    if (engine::Http::PendingCount() > 0) engine::Http::PumpUntilIdle(0.002);
    Step();
  }

  FixedBuildConfiguration build;
  FakeInfoWindow window;
  FakeLocalization localization;
  FakeDevice device;
  FakeIdentity identity;
  FakeUserDataManager users;
  FakeEmulator emulator;
  NetworkHelper* net = nullptr;
};
