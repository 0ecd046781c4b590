// The engine's services belong to one Engine: what one Engine leaves behind (registered UI,
// sprites, sorting layers, input, pointer settings, fonts, clips) is gone for the next, a UI
// component works from its first frame with nothing installed, and the Engine frees what its
// services hold when it goes.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/Input.h"
#include "engine/backend/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonHotKey.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

Canvas* MakeCanvas() {
  GameObject* g = GameObject::Create("Canvas");
  g->AddComponent<RectTransform>();
  auto* c = g->AddComponent<Canvas>();
  c->UpdateRootRect();
  return c;
}

// A 200 x 200 button in the middle of the screen.
Button* MakeButton(Canvas* canvas, int* clicks) {
  GameObject* g = GameObject::Create("Button", canvas->transform());
  auto* rt = g->AddComponent<RectTransform>();
  rt->SetSizeDelta({200, 200});
  g->AddComponent<Image>();
  auto* b = g->AddComponent<Button>();
  b->onClick.AddListener([clicks] { ++*clicks; });
  return b;
}

struct Leftover {
  const char* what;
  std::function<void()> leave;       // in the first Engine
  std::function<bool()> seenAgain;   // in the second: true when the first one's state shows
};

TEST(EngineServices, ASecondEngineSeesNothingTheFirstLeft) {
  const std::vector<Leftover> cases = {
      {"canvases and selectables",
       [] {
         int clicks = 0;
         MakeButton(MakeCanvas(), &clicks);
       },
       [] { return !ui::Canvases().empty() || !ui::LayoutControllers().empty(); }},
      {"a sprite of run-time pixels",
       [] { ASSERT_TRUE(SpriteLibrary::SetPixels("Downloaded", 1, 1, {1, 2, 3, 255})); },
       [] { return SpriteLibrary::Get("Downloaded").pixels != nullptr; }},
      {"a sprite folder",
       [] { SpriteLibrary::SetFolder("/nowhere/sprites"); },
       [] { return SpriteLibrary::Folder() == "/nowhere/sprites"; }},
      {"a sorting layer", [] { SortingLayers::Add("Extra"); }, [] { return SortingLayers::IndexOf("Extra") >= 0; }},
      {"a held key and a queued click",
       [] {
         Input::SimulateKey(KeyCode::A, true);
         Input::Update();  // as the backend does each frame
         ASSERT_TRUE(Input::GetKey(KeyCode::A));
         Input::SimulateMouse({5, 5}, 0, true);
       },
       [] { return Input::GetKey(KeyCode::A) || Input::PendingEvents() > 0; }},
      {"pointer settings",
       [] {
         EventSystem::SetEnabled(false);
         EventSystem::SetPixelDragThreshold(3);
       },
       [] { return !EventSystem::enabled() || EventSystem::pixelDragThreshold() != 10; }},
      {"a language font", [] { FontLibrary::SetLanguageFont("XX", "NotoSansThaiUI"); },
       [] { return FontLibrary::LanguageFont("XX") != FontLibrary::kDefaultFont; }},
      {"a sound folder", [] { AudioClip::SetFolder("/nowhere/sounds"); },
       [] { return AudioClip::Folder() == "/nowhere/sounds"; }},
      {"typed text", [] { ui::QueueTypedText("abc"); }, [] {
         Engine::Get().Step();
         return !ui::TypedText().empty();
       }},
  };
  for (const Leftover& c : cases) {
    SCOPED_TRACE(c.what);
    {
      Engine first;
      SceneManager::CreateScene("First");
      c.leave();
      first.Step();
    }
    Engine second;
    SceneManager::CreateScene("Second");
    EXPECT_FALSE(c.seenAgain());
    EXPECT_EQ(Graphics::FrameSerial(), 0u);
    EXPECT_EQ(UiRenderer::CachedTexts(), 0u);
  }
}

// Tools and content checks look sprites up with no Engine; none of it reaches the next Engine.
TEST(EngineServices, SpritesLookedUpWithNoEngineStayOutOfTheNextOne) {
  ASSERT_FALSE(Engine::Exists());
  SpriteLibrary::SetFolder("/nowhere/sprites");
  ASSERT_TRUE(SpriteLibrary::SetPixels("Loose", 1, 1, {1, 2, 3, 255}));
  EXPECT_NE(SpriteLibrary::Get("Loose").pixels, nullptr);
  Engine e;
  EXPECT_EQ(SpriteLibrary::Get("Loose").pixels, nullptr);
  EXPECT_NE(SpriteLibrary::Folder(), "/nowhere/sprites");
}

// Made before the first frame, with no ui::Install and no canvas: the Engine's UI polls the hot
// key in its first frame, and a button clicked on a canvas made before any frame clicks.
TEST(EngineServices, UiComponentsMadeBeforeAnyFrameWork) {
  Engine e;
  Runner runner(e, BackendKind::Headless);  // applies the input each frame; no ui::Install
  std::string error;
  ASSERT_TRUE(runner.Open(error)) << error;
  SceneManager::CreateScene("Ui");
  ASSERT_TRUE(ui::IsInstalled());

  GameObject* holder = GameObject::Create("Hot");
  int hotClicks = 0;
  auto* hotButton = holder->AddComponent<Button>();
  hotButton->onClick.AddListener([&hotClicks] { ++hotClicks; });
  holder->AddComponent<ButtonHotKey>()->key = "S";
  Input::SimulateKey(KeyCode::S, true);
  runner.Step();
  EXPECT_EQ(hotClicks, 1);

  int clicks = 0;
  MakeButton(MakeCanvas(), &clicks);
  const Vector2 middle{Screen::width() / 2.0f, Screen::height() / 2.0f};
  Input::SimulateMouse(middle, 0, true);
  Input::SimulateMouse(middle, 0, false);
  for (int i = 0; i < 3; ++i) runner.Step();
  EXPECT_EQ(clicks, 1);
}

// Under the address sanitizer this also shows that nothing the services held is touched after
// they go.
TEST(EngineServices, DestroyingTheEngineFreesItsCanvasesFontsAndClips) {
  const int ttfBefore = TTF_WasInit();
  std::weak_ptr<const AudioClip> clip;
  {
    Engine e;
    SceneManager::CreateScene("Live");
    Canvas* canvas = MakeCanvas();
    auto* label = GameObject::Create("Label", canvas->transform())->AddComponent<Text>();
    label->GetComponent<RectTransform>()->SetSizeDelta({400, 80});
    label->text = "Score 10";
    EXPECT_GT(label->preferredWidth(), 0.0f);  // measured with an open font
    EXPECT_GT(fontcache::OpenFonts(), 0u);
    EXPECT_GT(TTF_WasInit(), ttfBefore);

    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip("a_snd");
    source->loop = true;
    source->Play();
    clip = source->clip;
    e.StepFrames(2);
    EXPECT_FALSE(clip.expired());
  }
  EXPECT_TRUE(clip.expired()) << "the record or the cache kept the clip alive";
  EXPECT_EQ(TTF_WasInit(), ttfBefore) << "the fonts' start of SDL_ttf outlived the Engine";
  EXPECT_EQ(fontcache::OpenFonts(), 0u);
  EXPECT_FALSE(ui::IsInstalled());
  // The last Engine's record stays readable, without its clips.
  ASSERT_NE(Audio::Recording(), nullptr);
  EXPECT_EQ(Audio::Recording()->PlayCount("a_snd"), 1u);
}

}  // namespace
