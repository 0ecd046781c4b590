// Singletons, the settings registry, the build configuration file, the mode enablers, the pool
// and the list helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "shell/BuildModeDisabler.h"
#include "shell/BuildModeEnabler.h"
#include "shell/ObjectsPoolManager.h"
#include "shell/PlatformModeEnabler.h"
#include "shell/PlatformModesEnabler.h"
#include "shell/ScriptableObjectsManager.h"
#include "shell/ShellFixture.h"
#include "shell/SoundSheduler.h"
#include "shell/TransformExtensions.h"

namespace {

// Drives the shell's shared helpers directly on small scenes built by hand, and reads the outcome
// back from object state. Most of the tests use ShellTest, which supplies the engine and clears
// the static build configuration and random source afterwards; the settings parser is tested on
// plain text without an engine. Components whose fields matter at start-up are made inactive,
// filled in and then activated, and that order has to be kept. Step runs frames where a result is
// read after the object has had time to act.
class SharedBasesTest : public ShellTest {};

TEST_F(SharedBasesTest, FirstSingletonSurvivesSceneLoadsAndLaterCopiesRemoveTheirObject) {
  engine::GameObject* first = engine::GameObject::Create("SoundsA");
  auto* a = first->AddComponent<SoundSheduler>();
  EXPECT_EQ(SoundSheduler::Instance(), a);
  EXPECT_EQ(first->scene(), engine::SceneManager::PersistentScene());

  engine::SceneManager::CreateScene("Second");
  engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName("Second"));
  engine::GameObject* holder = engine::GameObject::Create("SecondSceneRoot");
  // The copy sits below another object so that removing the root by mistake, instead of the copy's
  // own object, would show up in the checks.
  engine::GameObject* copyObject = engine::GameObject::Create("SoundsB", holder->transform());
  auto* b = copyObject->AddComponent<SoundSheduler>();
  EXPECT_TRUE(b->IsDuplicate());
  EXPECT_FALSE(copyObject->IsAlive());
  EXPECT_TRUE(holder->IsAlive());  // only the copy's own object goes
  EXPECT_EQ(SoundSheduler::Instance(), a);
  // Looked at again a frame later, because the removal of the copy must not clear the instance
  // that still belongs to the first component.
  Step();
  EXPECT_EQ(SoundSheduler::Instance(), a);

  // Removing the owner has to leave null, not a pointer to a destroyed component.
  engine::Destroy(first);
  EXPECT_EQ(SoundSheduler::Instance(), nullptr);
}

TEST_F(SharedBasesTest, RegistryGivesTheFirstAssetOfATypeAndRetriesAfterAMiss) {
  EXPECT_EQ(BuildConfiguration::Instance(), nullptr);  // no registry yet
  auto* registry = MakeInactive<ScriptableObjectsManager>("Registry");
  Activate(registry);
  // Neither miss may be remembered: the same call has to find the asset further down, once one has
  // been added.
  EXPECT_EQ(BuildConfiguration::Instance(), nullptr);  // registry without the asset
  auto first = std::make_shared<BuildConfiguration>();
  first->gameVersion = "1.0";
  auto second = std::make_shared<BuildConfiguration>();
  second->gameVersion = "2.0";
  registry->AddAsset(first);
  registry->AddAsset(second);
  // The lookup goes by type and keeps to the order of adding, so "1.0" wins over "2.0". A type
  // with no asset gives null and does not throw.
  EXPECT_EQ(registry->GetScriptableObject<BuildConfiguration>(), first);
  EXPECT_EQ(registry->GetScriptableObject<SoundsResources>(), nullptr);
  EXPECT_EQ(BuildConfiguration::Instance(), first);
  EXPECT_EQ(&ServerServices::Build(), first.get());  // the server client reads the same asset
  // ServerServices::build is a static of its own, so it has to be emptied along with the registry.
  // The test still holds the asset itself through its shared pointers.
  engine::Destroy(registry->gameObject());
  EXPECT_EQ(ServerServices::build, nullptr);
}

// Reads the real settings files by name, so a change of mode in the shipped configuration makes
// this test fail.
TEST_F(SharedBasesTest, ShippedBuildConfigurationIsAPcDeveloperBuildWithoutServer) {
  auto* registry = MakeInactive<ScriptableObjectsManager>("Registry");
  // The names go in while the registry is still inactive, and the assets can be fetched as soon as
  // it is activated.
  registry->scriptableObjects = {"BuildConfiguration", "SoundsResources"};
  Activate(registry);
  auto build = BuildConfiguration::Instance();
  ASSERT_TRUE(build);
  EXPECT_FALSE(build->gameVersion.empty());
  EXPECT_GT(build->buildNumber, 0);
  EXPECT_EQ(build->buildMode, BuildMode::DEVELOPER);
  EXPECT_EQ(build->serverMode, ServerMode::None);
  EXPECT_EQ(build->platformMode, PlatformMode::PC);
  auto sounds = SoundsResources::Instance();
  ASSERT_TRUE(sounds);
  EXPECT_TRUE(sounds->FindClip("map_open_dialogue_snd"));
  // Variant 07 is the last match sound in the shipped list, which is also where the climbing
  // counter in the sound tests stops.
  EXPECT_TRUE(sounds->FindClip("m3_element_match_07_snd"));
  EXPECT_FALSE(sounds->FindClip("m3_element_match_08_snd"));
}

TEST(SettingsAssetsTest, BadFilesNameTheFileAndTheField) {
  // The message is only a fragment searched for in the error text, so "buildNumber:" fixes the
  // field name and leaves the rest of the wording free.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"[1]", "a settings asset is a JSON object"},
      {"{\"buildMode\": 1}", "\"type\" names the asset type"},
      {"{\"type\": \"Nope\"}", "unknown asset type 'Nope'"},
      {"{\"type\": \"BuildConfiguration\", \"buildMode\": \"FAST\"}", "buildMode: unknown name 'FAST'"},
      {"{\"type\": \"BuildConfiguration\", \"buildNumber\": \"7\"}", "buildNumber:"},
      {"{\"type\": ", "not valid JSON"},
  };
  for (const Case& c : cases) {
    try {
      SettingsAssets::FromText(c.text, "settings/Test.json");
      // Reached only if no error was thrown. An exception of another type is not caught here and
      // fails the test through gtest.
      ADD_FAILURE() << c.text;
    } catch (const SettingsError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("settings/Test.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
  // An enum field may be given as a number or as a name: buildMode 1 is read as RELEASE and "VK"
  // as PlatformMode::VK. FromText returns a more general pointer, hence the cast.
  auto ok = std::dynamic_pointer_cast<BuildConfiguration>(
      SettingsAssets::FromText(R"({"type": "BuildConfiguration", "buildMode": 1, "platformMode": "VK"})", "t"));
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->buildMode, BuildMode::RELEASE);
  EXPECT_EQ(ok->platformMode, PlatformMode::VK);
  // A name that climbs out of its folder ends in the same error type as a name without a file.
  EXPECT_THROW(SettingsAssets::Load("../BuildConfiguration"), SettingsError);
  EXPECT_THROW(SettingsAssets::Load("Missing"), SettingsError);
}

TEST_F(SharedBasesTest, EnablersKeepOnlyWhatBelongsToTheBuild) {
  auto build = std::make_shared<BuildConfiguration>();
  build->platformMode = PlatformMode::VK;
  build->buildMode = BuildMode::DEVELOPER;
  // Set directly, without a registry, and before any enabler wakes, since they compare themselves
  // with this instance.
  BuildConfiguration::SetInstance(build);

  auto* vkOnly = MakeInactive<PlatformModeEnabler>("VkOnly");
  vkOnly->targetMode = PlatformMode::VK;
  auto* mobileOnly = MakeInactive<PlatformModeEnabler>("MobileOnly");
  auto* webModes = MakeInactive<PlatformModesEnabler>("WebModes");
  webModes->targetModes = {PlatformMode::OK, PlatformMode::VK};
  // An empty list matches no platform, so this object ends up switched off.
  auto* noModes = MakeInactive<PlatformModesEnabler>("NoModes");
  auto* devOnly = MakeInactive<BuildModeEnabler>("DevOnly");
  auto* releaseOnly = MakeInactive<BuildModeEnabler>("ReleaseOnly");
  releaseOnly->targetMode = BuildMode::RELEASE;
  auto* hiddenInDev = MakeInactive<BuildModeDisabler>("HiddenInDev");
  auto* hiddenInRelease = MakeInactive<BuildModeDisabler>("HiddenInRelease");
  hiddenInRelease->disableMode = BuildMode::RELEASE;
  std::vector<engine::Component*> all = {vkOnly, mobileOnly, webModes, noModes, devOnly, releaseOnly, hiddenInDev, hiddenInRelease};
  for (auto* c : all) Activate(c);
  Step();
  std::vector<bool> active;
  for (auto* c : all) active.push_back(c->gameObject()->activeSelf());
  // With a VK developer build, vkOnly, webModes (OK or VK) and devOnly match and stay on. The
  // disablers work the other way round: hiddenInDev, left at its default mode, goes off, while
  // hiddenInRelease stays on.
  EXPECT_EQ(active, (std::vector<bool>{true, false, true, false, true, false, false, true}));

  // They act once: a later change of the build does not switch them back.
  build->platformMode = PlatformMode::MOBILE;
  Activate(mobileOnly);
  Step();
  EXPECT_TRUE(mobileOnly->gameObject()->activeSelf());
  // The build is MOBILE by now, so vkOnly would be off here if it compared again.
  EXPECT_TRUE(vkOnly->gameObject()->activeSelf());
}

// An empty component is enough, because the test follows only the identity of the instances and
// their active state.
struct Token : engine::Component {};
ENGINE_COMPONENT(Token, "TestPoolToken");

TEST_F(SharedBasesTest, PoolReusesFreedInstancesOldestFirstAndGrows) {
  engine::GameObject* container = engine::GameObject::Create("Container");
  auto* prototype = engine::GameObject::Create("Coin")->AddComponent<Token>();
  ObjectsPoolManager<Token> pool;
  pool.InitPool(3, prototype, container->transform());
  ASSERT_EQ(pool.CurrentLength(), 3);
  for (auto& r : pool.pool) EXPECT_FALSE(r->gameObject()->activeSelf());
  std::vector<Token*> got;
  // Being active is what marks an instance as taken. Three requests use up the prepared ones, and
  // the fourth finds none free, so the pool adds a new one under the same container.
  for (int i = 0; i < 4; ++i) got.push_back(pool.GetObjectInstance());
  EXPECT_EQ(pool.CurrentLength(), 4);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(got[static_cast<size_t>(i)], pool.pool[static_cast<size_t>(i)].Get());
  EXPECT_TRUE(got[3]->gameObject()->activeSelf());
  EXPECT_EQ(got[3]->transform()->parent(), container->transform());
  // Freed in the order 2, 0 but handed out as 0, 2: the pool goes by position in its list, not by
  // the time of release. Switching the object off is all it takes to give it back.
  got[2]->gameObject()->SetActive(false);
  got[0]->gameObject()->SetActive(false);
  EXPECT_EQ(pool.GetObjectInstance(), got[0]);
  EXPECT_EQ(pool.GetObjectInstance(), got[2]);
  EXPECT_EQ(pool.CurrentLength(), 4);
}

// Gives the same sequence on each run and counts the draws. The product may wrap around, which is
// well defined for unsigned numbers.
struct CountingSource : engine::IRandomSource {
  int draws = 0;
  uint64_t Next() override { return static_cast<uint64_t>(++draws) * 0x9E3779B97F4A7C15ull; }
};

TEST_F(SharedBasesTest, ShuffleDrawsOncePerPositionAboveTheFirst) {
  CountingSource source;
  ExtentionMethods::SetRandomSource(&source);
  std::vector<int> none, one{7}, two{1, 2}, many{1, 2, 3, 4, 5, 6};
  ExtentionMethods::Shuffle(none);
  ExtentionMethods::Shuffle(one);
  EXPECT_EQ(source.draws, 0);
  EXPECT_EQ(one, std::vector<int>{7});
  ExtentionMethods::Shuffle(two);
  // A list of n elements takes n - 1 draws: none for zero or one element, one for two, and five
  // for six, which brings the total to 6 below.
  EXPECT_EQ(source.draws, 1);
  ExtentionMethods::Shuffle(many);
  EXPECT_EQ(source.draws, 6);
  // Sorting the result shows that the shuffle only moves elements and neither loses nor doubles
  // one, whatever order came out.
  std::vector<int> sorted = many;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));

  EXPECT_EQ(ExtentionMethods::Random(one), 7);
  // An empty list has no element to return, so the call throws.
  EXPECT_THROW(ExtentionMethods::Random(none), std::out_of_range);
}

TEST_F(SharedBasesTest, ClearDestroysActiveDescendantsAndKeepsInactiveOnes) {
  engine::GameObject* list = engine::GameObject::Create("List");
  engine::GameObject* a = engine::GameObject::Create("A", list->transform());
  engine::GameObject* aChild = engine::GameObject::Create("AChild", a->transform());
  engine::GameObject* hidden = engine::GameObject::Create("Hidden", list->transform());
  // Its own flag stays on, but its parent is switched off, so it counts as inactive and must be
  // kept with the parent.
  engine::GameObject* underHidden = engine::GameObject::Create("UnderHidden", hidden->transform());
  hidden->SetActive(false);
  // Returns the transform it was given, and the destroyed objects already count as dead when the
  // call comes back.
  EXPECT_EQ(TransformExtensions::Clear(list->transform()), list->transform());
  EXPECT_TRUE(list->IsAlive());
  EXPECT_FALSE(a->IsAlive());
  EXPECT_FALSE(aChild->IsAlive());
  EXPECT_TRUE(hidden->IsAlive());
  EXPECT_TRUE(underHidden->IsAlive());
}

}  // namespace
