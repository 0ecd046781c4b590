// Cost of one offscreen frame of a canvas with 500 images and 100 text labels whose strings do
// not change (so each text is drawn into its picture once and then reused): drawn every frame
// (BM_UiFrame), against the same pictures blitted with plain SDL calls into the same surface
// (BM_UiFloor; BM_UiFrame is held to at most 1.15 times it, measured in the same run), and
// kept when nothing changed (BM_UiFrameIdle).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "engine/backend/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SdlDraw.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

RectTransform* Element(Transform* parent, const std::string& name, Vector2 topLeft, Vector2 size) {
  GameObject* g = GameObject::Create(name, parent);
  auto* rt = g->AddComponent<RectTransform>();
  rt->SetAnchors({0, 1}, {0, 1});
  rt->SetPivot({0, 1});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition({topLeft.x, -topLeft.y});
  return rt;
}

const char* const kSprites[] = {"ChipRed", "ChipGreen", "ChipBlue", "ChipYellow", "ChipViolet", "ChipOrange", "", "Box_2"};
const Color kFill{0.2f, 0.4f, 0.8f, 1};

std::string LabelText(int i) { return "Label " + std::to_string(i) + " · Метка"; }

void UiFrame(benchmark::State& state, bool drawUnchanged) {
  Engine eng;
  Runner runner(eng, BackendKind::Offscreen);
  std::string error;
  if (!runner.Open(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  ui::Install(eng, &runner.backend());
  runner.backend().SetDrawUnchanged(drawUnchanged);
  SceneManager::CreateScene("Bench");
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  root->AddComponent<CanvasScaler>();
  for (int i = 0; i < 500; ++i) {
    int col = i % 20, row = i / 20;
    auto* img = Element(root->transform(), "Image", {20.0f + col * 52, 20.0f + row * 52}, {48, 48})
                    ->gameObject()
                    ->AddComponent<Image>();
    img->sprite = kSprites[i % 8];
    img->color = i % 8 == 6 ? kFill : Color::white();
  }
  for (int i = 0; i < 100; ++i) {
    int col = i % 4, row = i / 4;
    auto* t = Element(root->transform(), "Label", {20.0f + col * 265, 1340.0f + row * 22}, {260, 22})
                  ->gameObject()
                  ->AddComponent<Text>();
    t->text = LabelText(i);
    t->fontSize = 18;
    t->color = Color::white();
  }
  runner.Step();
  runner.Step();
  size_t rastersBefore = UiRenderer::TextRasterCount();
  for (auto _ : state) runner.Step();
  state.counters["textRastersPerFrame"] =
      static_cast<double>(UiRenderer::TextRasterCount() - rastersBefore) / static_cast<double>(state.iterations());
}

void BM_UiFrame(benchmark::State& state) { UiFrame(state, true); }
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMillisecond);

void BM_UiFrameIdle(benchmark::State& state) { UiFrame(state, false); }
BENCHMARK(BM_UiFrameIdle)->Unit(benchmark::kMillisecond);

// The same 500 images (sprites scaled to 48x48 once, as the UI keeps them) and 100 labels
// (each a picture made once) copied with plain SDL calls into a 1080x1920 software surface.
void BM_UiFloor(benchmark::State& state) {
  Engine eng;  // the sprite pictures and the font belong to an Engine
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  TTF_Font* font = fontcache::Get("DejaVuSans", FontStyle::Normal, 18);
  if (!r || !font) {
    state.SkipWithError("cannot make the surface, the renderer or the font");
    return;
  }
  std::vector<SDL_Texture*> sprites;
  for (const char* name : kSprites) {
    SDL_Texture* tex = nullptr;
    if (*name) {
      SDL_Surface* src = SpriteSurface(SpriteLibrary::Get(name));
      SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 48, 48, 32, src->format->format);
      SDL_SoftStretchLinear(src, nullptr, small, nullptr);
      tex = SDL_CreateTextureFromSurface(r, small);
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      SDL_FreeSurface(small);
    }
    sprites.push_back(tex);
  }
  std::vector<SDL_Texture*> labels;
  std::vector<SDL_Rect> labelRects;
  for (int i = 0; i < 100; ++i) {
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, LabelText(i).c_str(), SDL_Color{255, 255, 255, 255});
    labels.push_back(SDL_CreateTextureFromSurface(r, glyphs));
    SDL_SetTextureBlendMode(labels.back(), SDL_BLENDMODE_BLEND);
    labelRects.push_back({20 + (i % 4) * 265, 1340 + (i / 4) * 22, glyphs->w, glyphs->h});
    SDL_FreeSurface(glyphs);
  }
  for (auto _ : state) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (int i = 0; i < 500; ++i) {
      SDL_Rect dst{20 + (i % 20) * 52, 20 + (i / 20) * 52, 48, 48};
      if (SDL_Texture* tex = sprites[static_cast<size_t>(i % 8)]) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_RenderCopy(r, tex, nullptr, &dst);
      } else {
        SDL_SetRenderDrawColor(r, 51, 102, 204, 255);
        SDL_RenderFillRect(r, &dst);
      }
    }
    for (size_t i = 0; i < labels.size(); ++i) {
      SDL_SetTextureColorMod(labels[i], 255, 255, 255);
      SDL_SetTextureAlphaMod(labels[i], 255);
      SDL_RenderCopy(r, labels[i], nullptr, &labelRects[i]);
    }
    SDL_RenderPresent(r);
  }
  SDL_DestroyRenderer(r);  // and its textures
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_UiFloor)->Unit(benchmark::kMillisecond);

}  // namespace
