// Start-ups that cannot go on: a data folder that cannot be written, a store that cannot open,
// a settings file that cannot be read. Each stops the launcher with a message that says what
// is wrong; without a window the engine quits at once, with one the info window says it and
// its button quits.
#include <fstream>

#include "StartupFixture.h"
#include "engine/ui/Text.h"
#include "shell/InfoWindow.h"
#include "shell/ScriptableObjectsManager.h"
#include "shell/StartupError.h"

namespace {

// Keeps each message as "header: text" and the latest button action, which a test calls to press
// the button.
struct RecordingWindow : IInfoWindow {
  std::vector<std::string> messages;
  std::function<void()> action;
  void Show(const std::string& header, const std::string& message, const std::string&,
            std::function<void()> okAction) override {
    messages.push_back(header + ": " + message);
    action = std::move(okAction);
  }
};

class StartupErrorTest : public StartupTest {
 protected:
  // Some tests point the content path into their own folder. Clearing it here rather than in the
  // tests covers a test that leaves early on a failed ASSERT.
  void TearDown() override {
    engine::Paths::SetContentPath("");
    StartupTest::TearDown();
  }

  // A launcher with one step, as the launcher scene has it after its managers.
  Launcher* MakeLauncher(StepLoader** step) {
    engine::GameObject* root = engine::GameObject::Create("Launcher");
    // The root stays inactive until the launcher and its step both exist. Activating it runs the
    // start-up checks, so an error is already known when MakeLauncher returns.
    root->SetActive(false);
    auto* launcher = root->AddComponent<Launcher>();
    *step = engine::GameObject::Create("Step", root->transform())->AddComponent<StepLoader>();
    root->SetActive(true);
    return launcher;
  }

  // The game's own store in `folder` (not the fixture's).
  void UseDataFolder(const std::string& folder) {
    // Call this before MakeLauncher. With the fixture's store closed and its pointer cleared, the
    // launcher has to open a store of its own in the new folder.
    store.Close();
    ServerServices::store = nullptr;
    engine::Paths::SetPersistentDataPath(folder);
  }
};

}  // namespace

TEST_F(StartupErrorTest, DataFolderThatCannotBeWrittenStopsTheStartUpAndSaysWhy) {
  // Root may write anywhere, so the folders are made unwritable by what stands in their way.
  std::ofstream(Dir() + "/a-file") << "x";
  // A folder takes the name of the store file, so the data folder itself is fine but the database
  // cannot be opened. In the other case a plain file stands where a parent folder is needed.
  engine::Paths::CreateFolders(Dir() + "/store-is-a-folder/prefs.sqlite");
  struct Case {
    std::string folder;
    std::vector<std::string> mentions;
  };
  const Case cases[] = {
      {Dir() + "/a-file/data", {"data folder '" + Dir() + "/a-file/data'", "Not a directory"}},
      {Dir() + "/store-is-a-folder",
       {"key-value store '" + Dir() + "/store-is-a-folder/prefs.sqlite'", "cannot be opened"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    UseDataFolder(c.folder);
    engine::LogCapture log(false);
    StepLoader* step = nullptr;
    Launcher* launcher = MakeLauncher(&step);
    ASSERT_TRUE(StartupError::Failed());
    for (const std::string& m : c.mentions) EXPECT_NE(StartupError::Message().find(m), std::string::npos) << StartupError::Message();
    EXPECT_TRUE(log.Contains("Start-up error: "));
    EXPECT_TRUE(Eng().QuitRequested());  // no window: the run ends at once
    // Frames run on after the quit request, and even then the step must not be loaded.
    Step(3);
    EXPECT_EQ(step->loads, 0);
    EXPECT_FALSE(launcher->configurationLoaded);
    EXPECT_FALSE(UserDataManager::Instance() && UserDataManager::Instance()->HasProfile());
    engine::Destroy(launcher->gameObject());
    Step();
    // The error is static state that outlives the launcher, so without the reset the next case
    // would start out already failed.
    StartupError::Reset();
  }
}

TEST_F(StartupErrorTest, WithAWindowTheInfoWindowSaysItAndItsButtonQuits) {
  RecordingWindow window;
  ServerServices::infoWindow = &window;
  // This flag chooses the other way to stop: the message goes to the info window, and quitting
  // waits for its button.
  StartupError::interactive = true;
  // The data folder and the obstacle in it may be set up in either order, as long as both come
  // before MakeLauncher, which opens the store.
  UseDataFolder(Dir() + "/store-is-a-folder");
  engine::Paths::CreateFolders(Dir() + "/store-is-a-folder/prefs.sqlite");
  engine::LogCapture log(false);
  StepLoader* step = nullptr;
  MakeLauncher(&step);
  ASSERT_TRUE(StartupError::Failed());
  EXPECT_FALSE(Eng().QuitRequested());  // the player reads it first
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_NE(window.messages[0].find("prefs.sqlite"), std::string::npos) << window.messages[0];
  ASSERT_TRUE(window.action);
  // The press must request the quit within the call; no frame is stepped before the check.
  window.action();
  EXPECT_TRUE(Eng().QuitRequested());
  Step(2);
  EXPECT_EQ(step->loads, 0);
}

TEST_F(StartupErrorTest, UnreadableBuildConfigurationIsAStartUpErrorAndNeverADeveloperBuild) {
  // Both references to the fixture's configuration are dropped, so the settings have to come from
  // the file under test.
  BuildConfiguration::SetInstance(nullptr);
  ServerServices::build = nullptr;
  const std::string content = Dir() + "/content";
  engine::Paths::SetContentPath(content);
  const std::string file = content + "/settings/BuildConfiguration.json";
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
    const char* mentions;
  };
  // Each case fails at a different point: no file, JSON cut off, a number given as the string "7",
  // a mode name that is not known, and a valid file of another type. The last column is the part
  // of the message that tells them apart.
  const Case cases[] = {
      {"missing", nullptr, "not found"},
      {"corrupt", "{\"type\": \"BuildConfiguration\", \"buildMode\": ", "not valid JSON"},
      {"mistyped number", R"({"type": "BuildConfiguration", "buildNumber": "7"})", "buildNumber"},
      {"mistyped mode", R"({"type": "BuildConfiguration", "buildMode": "Developer"})", "unknown name 'Developer'"},
      {"another type", R"({"type": "SoundsResources"})", "not a BuildConfiguration"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the previous case's file, so a case with no text really finds none.
    engine::Paths::DeleteFile(file);
    if (c.text) {
      ASSERT_TRUE(engine::Paths::WriteFileAtomic(file, c.text));
    }
    engine::LogCapture log(false);
    auto* registry = MakeInactive<ScriptableObjectsManager>("Registry");
    registry->scriptableObjects = {"BuildConfiguration"};
    registry->gameObject()->SetActive(true);
    ASSERT_TRUE(StartupError::Failed());
    // The message must give the full path as well as the reason, so the reader knows which file to
    // mend.
    EXPECT_NE(StartupError::Message().find(file), std::string::npos) << StartupError::Message();
    EXPECT_NE(StartupError::Message().find(c.mentions), std::string::npos) << StartupError::Message();
    EXPECT_TRUE(Eng().QuitRequested());
    // Nothing falls back to a developer build.
    EXPECT_EQ(BuildConfiguration::Current().buildMode, BuildMode::RELEASE);
    StepLoader* step = nullptr;
    // The registry recorded this error before the launcher existed, so the launcher must notice a
    // failure that is not its own and hold back its step.
    Launcher* launcher = MakeLauncher(&step);
    Step(2);
    EXPECT_EQ(step->loads, 0);
    engine::Destroy(launcher->gameObject());
    engine::Destroy(registry->gameObject());
    Step();
    StartupError::Reset();
  }
}

TEST_F(StartupErrorTest, AnUnknownSettingsFieldIsLoggedAndIgnored) {
  BuildConfiguration::SetInstance(nullptr);
  const std::string content = Dir() + "/content";
  engine::Paths::SetContentPath(content);
  ASSERT_TRUE(engine::Paths::WriteFileAtomic(
      content + "/settings/BuildConfiguration.json",
      R"({"type": "BuildConfiguration", "buildMode": "RELEASE", "buildNumber": 12, "colour": "blue"})"));
  engine::LogCapture log(false);
  auto* registry = MakeInactive<ScriptableObjectsManager>("Registry");
  registry->scriptableObjects = {"BuildConfiguration"};
  registry->gameObject()->SetActive(true);
  EXPECT_FALSE(StartupError::Failed()) << StartupError::Message();
  EXPECT_TRUE(log.Contains("unknown field 'colour' is ignored"));
  auto asset = BuildConfiguration::Instance();
  ASSERT_TRUE(asset);
  // The number 12 shows that the file's known fields were really read. The mode alone would not,
  // as RELEASE is also what Current() gives when loading fails.
  EXPECT_EQ(asset->buildNumber, 12);
  EXPECT_EQ(asset->buildMode, BuildMode::RELEASE);
}

TEST_F(StartupErrorTest, InAWindowTheLauncherSceneShowsTheMessageAloneAndItsButtonQuits) {
  BuildConfiguration::SetInstance(nullptr);
  ServerServices::build = nullptr;
  engine::Paths::CreateFolders(Dir() + "/store-is-a-folder/prefs.sqlite");
  UseDataFolder(Dir() + "/store-is-a-folder");
  StartupError::interactive = true;
  engine::LogCapture log(false);
  // Loads the real launcher scene instead of hand-built objects, so the message has to reach the
  // scene's own InfoWindow.
  ASSERT_TRUE(engine::SceneManager::LoadScene("Launcher"));
  Step(5);
  InfoWindow* window = InfoWindow::Instance();
  ASSERT_TRUE(window);
  ASSERT_TRUE(window->IsShown());
  ASSERT_TRUE(window->messageText);
  EXPECT_NE(window->messageText->GetText().find(Dir() + "/store-is-a-folder/prefs.sqlite"), std::string::npos)
      << window->messageText->GetText();
  // The button must have something to run, yet the quit waits until it is pressed.
  EXPECT_TRUE(window->HasAction());
  EXPECT_FALSE(Eng().QuitRequested());
  ASSERT_TRUE(Launcher::Instance());
  EXPECT_FALSE(Launcher::Instance()->configurationLoaded);
  // Neither the first step of the chain nor the terms dialog may start behind or over the message.
  EXPECT_FALSE(log.Contains("Launcher: step 1/"));
  EXPECT_FALSE(log.Contains("Terms dialog shown")) << "the message stays alone on the screen";
  window->OkClick();
  EXPECT_TRUE(Eng().QuitRequested());
}
