// Tuning values: defaults, partial files, broken files and saving.
#include <gtest/gtest.h>
#include <unistd.h>

#include "BoardFixtures.h"
#include "field/GameParameters.h"
#include "engine/io/Log.h"

using namespace boardtest;

namespace {
// Points the streaming-assets folder at a fresh temporary content folder while it lives.
class TempContent {
 public:
  // The old path is saved before the switch, and the process id in the folder name keeps test
  // processes running side by side out of each other's files.
  TempContent() : old_(engine::Paths::ContentPath()) {
    dir_ = std::string(::testing::TempDir()) + "/board_tuning_" + std::to_string(::getpid());
    engine::Paths::CreateFolders(dir_ + "/StreamingAssets");
    engine::Paths::SetContentPath(dir_);
  }
  ~TempContent() {
    // This must come before the path is restored, since afterwards ParametersPath() would name the
    // file in the old content folder.
    engine::Paths::DeleteFile(GameParameters::ParametersPath());
    engine::Paths::SetContentPath(old_);
    // Drops the cached parameters so that values from the temporary file do not reach the next
    // test.
    GameParameters::SetInstance(nullptr);
  }
  void Write(const std::string& text) { engine::Paths::WriteFileAtomic(GameParameters::ParametersPath(), text); }

 private:
  std::string old_;
  std::string dir_;
};
}  // namespace

TEST(GameParametersTest, WithoutFileTheDefaultsApply) {
  TempContent content;
  // With no cached instance, the next Instance() call has to load again, this time from the empty
  // temporary folder.
  GameParameters::SetInstance(nullptr);
  const GameParameters& p = GameParameters::Instance();
  EXPECT_EQ(p, *GameParameters::DefaultParameters());
  EXPECT_FLOAT_EQ(p.swipeTime, 0.2f);
  EXPECT_EQ(p.fallSpeed, (std::array<float, 5>{5, 8, 11, 13, 15}));
  EXPECT_FLOAT_EQ(p.bulbsDataRemoveDelay, 0.36f);
  EXPECT_FLOAT_EQ(p.airplaneComboDistanceZMult, 0.0f);
  EXPECT_TRUE(p.sheddingOnStart);
  EXPECT_FALSE(p.useStreamingAssets);
}

TEST(GameParametersTest, PartialFileKeepsOtherDefaults) {
  TempContent content;
  content.Write(R"({"swipeTime": 0.5, "someOldKey": 3})");
  auto p = GameParameters::Load();
  EXPECT_FLOAT_EQ(p->swipeTime, 0.5f);
  // Comparing whole objects shows that the unknown key was ignored and that no field but swipeTime
  // moved.
  GameParameters expected;
  expected.swipeTime = 0.5f;
  EXPECT_EQ(*p, expected);
}

TEST(GameParametersTest, BrokenFileFallsBackToDefaults) {
  // In order: text cut off in the middle, a value of the wrong type, two speeds where five are
  // needed, and a root that is not an object. Each one gives the complete defaults and a log
  // entry, not an exception.
  for (const char* text : {"{\"swipeTime\": ", "{\"swipeTime\": \"fast\"}", "{\"fallSpeed\": [1, 2]}", "[]"}) {
    SCOPED_TRACE(text);
    TempContent content;
    content.Write(text);
    engine::LogCapture log(false);
    auto p = GameParameters::Load();
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, *GameParameters::DefaultParameters());
    EXPECT_TRUE(log.Contains("Exception loading parameters file: "));
  }
}

TEST(GameParametersTest, ResetWritesTheDefaultsInDeclarationOrder) {
  TempContent content;
  content.Write(R"({"swipeTime": 0.9})");
  GameParameters::SetInstance(nullptr);
  EXPECT_FLOAT_EQ(GameParameters::Instance().swipeTime, 0.9f);
  // Reset replaces the cached instance as well as the file: the next check sees 0.2 without the
  // instance being cleared first.
  GameParameters::Reset();
  EXPECT_FLOAT_EQ(GameParameters::Instance().swipeTime, 0.2f);
  auto text = engine::Paths::ReadTextFile(GameParameters::ParametersPath());
  ASSERT_TRUE(text);
  // rfind with position 0 can match only at the start, so this is a prefix test that pins the key
  // order.
  EXPECT_EQ(text->rfind("{\"timeScale\":1.0,\"shadowAlpha\":0.2,\"fallSpeed\":[5.0,8.0,11.0,13.0,15.0]", 0), 0u) << *text;
  EXPECT_EQ(text->find('\n'), std::string::npos);
  EXPECT_EQ(*GameParameters::FromJson(*text), *GameParameters::DefaultParameters());
}

TEST(GameParametersTest, ShippedFileHoldsTheDefaults) {
  auto text = engine::Paths::ReadTextFile(ContentPath("StreamingAssets/gameParameters.json"));
  ASSERT_TRUE(text);
  EXPECT_EQ(*GameParameters::FromJson(*text), *GameParameters::DefaultParameters());
  // Every field is in it.
  auto doc = nlohmann::ordered_json::parse(*text);
  // Missing keys take their defaults, so the equality above would hold even for a file lacking
  // some. Comparing the number of keys catches that, and a new field therefore has to be added to
  // the shipped file too.
  EXPECT_EQ(doc.size(), nlohmann::ordered_json::parse(GameParameters::DefaultParameters()->ToJson()).size());
}
