// A headless engine with the shell's neighbours made safe for tests: a key-value store in a
// fresh folder, an in-process server that records every request, a device language chosen by
// the test, keyboard input read each frame, and every seam reset afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/backend/CommandLine.h"
#include "engine/backend/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "engine/io/KeyValueStore.h"
#include "client/GameFlowServices.h"
#include "protocol/IServerEmulator.h"
#include "client/ServerServices.h"
#include "client/UserDataManager.h"
#include "shell/BuildConfiguration.h"
#include "shell/ExtentionMethods.h"
#include "shell/Localization.h"
#include "shell/LocalizationService.h"
#include "shell/ShellServices.h"
#include "shell/AppContext.h"
#include "shell/SoundsResources.h"
#include "shell/SoundsUtils.h"
#include "support/EngineFixture.h"

// Answers every request with code 200 and keeps what was asked.
struct RecordingServer : IServerEmulator {
  std::vector<std::pair<std::string, FormData>> calls;
  std::optional<std::string> Handle(const std::string& endpoint, const FormData& fields) override {
    calls.emplace_back(endpoint, fields);
    return std::string(R"({"Code":200})");
  }
  size_t Count(const std::string& endpoint) const {
    size_t n = 0;
    for (auto& c : calls) n += c.first == endpoint;
    return n;
  }
};

struct FakeTutorial : ITutorialState {
  bool active = false;
  std::set<const engine::GameObject*> highlighted, continued;
  bool TutorialIsActive() override { return active; }
  bool HasHighlightMarker(const engine::GameObject& g) override { return highlighted.count(&g) || continued.count(&g); }
  bool HasContinueMarker(const engine::GameObject& g) override { return continued.count(&g) > 0; }
};

struct FakeMeta : IMetaController {
  bool interactable = true;
  std::vector<bool> modeChanges;
  bool MetaInteractable() override { return interactable; }
  void SetModeChangeInProcess(bool v) override { modeChanges.push_back(v); }
  void MetaIsReady(bool) override {}
  void ShowEventsPopup() override {}
  void SetAnimatedBuild(bool) override {}
};

struct FakeConsole : IDeveloperConsole {
  bool open = false;
  bool ConsoleOpen() override { return open; }
};

class ShellTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::string tmpl = (std::filesystem::temp_directory_path() / "shell_tests_XXXXXX").string();
    dir_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
    store.Open(dir_ + "/prefs.sqlite");
    ServerServices::store = &store;
    ServerServices::emulator = &server;
    Localization::SetDeviceLanguage([this] { return deviceLanguage; });
    engine::Input::Reset();
    Eng().AddSystem(engine::Phase::Input, [] { engine::Input::Update(); });
  }
  void TearDown() override {
    EngineTest::TearDown();
    AppContext::Reset();
    BuildConfiguration::SetInstance(nullptr);
    SoundsResources::SetInstance(nullptr);
    Localization::SetDeviceLanguage(nullptr);
    ExtentionMethods::SetRandomSource(nullptr);
    SoundsUtils::Reset();
    engine::CommandLine::Set({});
    engine::Input::Reset();
    store.Close();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

  // A game object with one component added while it is inactive, so its fields can be set
  // before it wakes; Activate() then runs its creation step.
  template <class T>
  T* MakeInactive(const std::string& name, engine::Transform* parent = nullptr) {
    engine::GameObject* g = engine::GameObject::Create(name, parent);
    g->SetActive(false);
    return g->AddComponent<T>();
  }
  static void Activate(engine::Component* c) { c->gameObject()->SetActive(true); }

  // The localization service with a table given as CSV text.
  LocalizationService* MakeLocalization(const std::string& csv) {
    auto* l = MakeInactive<LocalizationService>("Localization");
    l->localizationFile = "localization/none.csv";
    Activate(l);
    l->tableData = LocalizationService::ReadCSVText(csv);
    l->UpdateStrings();
    return l;
  }
  // The shipped table.
  LocalizationService* MakeShippedLocalization() {
    auto* l = MakeInactive<LocalizationService>("Localization");
    Activate(l);
    return l;
  }

  // A logged-in player with default settings.
  UserDataManager* MakeProfile() {
    UserDataManager* users = UserDataManager::Create();
    users->SetUserData(UserData{});
    return users;
  }

  // Sounds the game knows, for the sound tests.
  void ListSounds(std::vector<std::string> names) {
    auto sounds = std::make_shared<SoundsResources>();
    sounds->audioSource = std::move(names);
    SoundsResources::SetInstance(sounds);
  }

  engine::GameObject* Build(const std::string& json, engine::Transform* parent = nullptr) {
    return engine::Instantiate(*engine::Template::FromText(json, "test"), parent);
  }

  engine::KeyValueStore store;
  RecordingServer server;
  SystemLanguage deviceLanguage = SystemLanguage::English;

 private:
  std::string dir_;
};
