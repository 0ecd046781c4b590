// The hand-over from the launcher to the meta scene as drawn: while the curtain opens and until
// the launcher scene is gone, the screen shows the meta scene under the fading cover, never the
// launcher screen. Frames of the hand-over are written to the temp folder for a look.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "engine/backend/OffscreenBackend.h"
#include "engine/backend/Runner.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "shell/StartupState.h"

namespace {

float Diff(engine::Color a, engine::Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }
engine::Color Hex(uint32_t rgb) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1};
}
engine::Color Mix(engine::Color under, engine::Color over, float a) {
  return {under.r + (over.r - under.r) * a, under.g + (over.g - under.g) * a, under.b + (over.b - under.b) * a, 1};
}

}  // namespace

TEST(HandOverScreenshot, TheCurtainOpensOntoTheMetaSceneNeverOntoTheLauncher) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("hand_over_" + std::to_string(::getpid()));
  fs::create_directories(dir / "data");
  engine::Paths::SetPersistentDataPath((dir / "data").string());
  engine::CommandLine::Set({"--accept-terms"});
  {
    engine::Engine engine;
    engine::Runner runner(engine, engine::BackendKind::Offscreen);
    std::string error;
    ASSERT_TRUE(runner.Open(error)) << error;
    engine::ui::Install(engine, &runner.backend());
    auto& off = dynamic_cast<engine::OffscreenBackend&>(runner.backend());
    ASSERT_TRUE(engine::SceneManager::LoadScene("Launcher"));

    // The drawn curtain's colour at the spot, read when it is closed.
    engine::Color coverColour{};
    // A spot of plain background in all three (no text, button or chip there; the launcher's and
    // the meta's grounds there are still, their colours read from the screen).
    const int x = 80, y = 960;
    engine::Ref<SceneLoaderCanvas> curtain;
    bool handedOver = false, reopened = false;
    int checked = 0, frames = 0;
    engine::Color launcherGround{};
    std::vector<std::pair<engine::Color, float>> opening;  // the spot's colour and the cover's alpha
    auto save = [&](const char* name) {
      runner.SaveScreenshot((dir / name).string(), error);
      std::error_code ec;
      fs::copy_file(dir / name, fs::temp_directory_path() / name, fs::copy_options::overwrite_existing, ec);
    };
    for (; frames < 600 && engine::SceneManager::IsLoaded("Launcher"); ++frames) {
      runner.Step();
      if (!curtain) curtain = SceneLoaderCanvas::Instance();
      Launcher* launcher = Launcher::Instance();
      if (frames == 10) {
        launcherGround = off.PixelAt(x, y);  // the launcher screen while it loads
        save("hand_over_0_launcher.png");
      }
      if (launcher && launcher->HandedOver() && !handedOver) {
        handedOver = true;
        coverColour = off.PixelAt(x, y);
        EXPECT_GT(Diff(coverColour, launcherGround), 0.1f) << "the curtain is closed at the hand-over";
        EXPECT_LT(Diff(coverColour, Hex(0x2A4670)), 0.35f) << "the curtain's night-blue drape";
        save("hand_over_1_closed.png");
      }
      if (!handedOver || !curtain || curtain->CurrentState() != SceneLoaderCanvas::State::Open) continue;
      // Opening: the meta scene under what is left of the cover.
      reopened = true;
      float a = curtain->cover ? curtain->cover->color.a : 0;
      if (curtain->canvasGroup) a *= curtain->canvasGroup->alpha;
      opening.emplace_back(off.PixelAt(x, y), a);
      if (a < 0.5f && a > 0.2f && checked < 100) save("hand_over_2_opening.png");
      ++checked;
    }
    EXPECT_TRUE(reopened);
    EXPECT_FALSE(engine::SceneManager::IsLoaded("Launcher"));
    EXPECT_GT(checked, 20) << "the curtain opens about half a second before the launcher scene goes";
    runner.Step();
    const engine::Color meta = off.PixelAt(x, y);
    EXPECT_GT(Diff(meta, coverColour), 0.2f) << "the meta's ground, not the curtain";
    EXPECT_GT(Diff(meta, launcherGround), 0.2f) << "the meta's ground, not the launcher";
    for (size_t i = 0; i < opening.size(); ++i)
      EXPECT_LT(Diff(opening[i].first, Mix(meta, coverColour, opening[i].second)), 0.06f)
          << "opening frame " << i << ", cover alpha " << opening[i].second;
    save("hand_over_3_meta.png");
  }
  StartupState::Reset();
  engine::Paths::SetPersistentDataPath("");
  std::error_code ec;
  fs::remove_all(dir, ec);
}
