// Cost of one offscreen frame of a canvas with 500 images and 100 text labels whose strings do
// not change (so each text is drawn into its picture once and then reused).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/backend/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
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

void BM_UiFrame(benchmark::State& state) {
  Engine eng;
  Runner runner(eng, BackendKind::Offscreen);
  std::string error;
  if (!runner.Open(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  ui::Install(eng, &runner.backend());
  SceneManager::CreateScene("Bench");
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  root->AddComponent<CanvasScaler>();
  static const char* kSprites[] = {"ChipRed", "ChipGreen", "ChipBlue", "ChipYellow", "ChipViolet", "ChipOrange", "", "Box_2"};
  for (int i = 0; i < 500; ++i) {
    int col = i % 20, row = i / 20;
    auto* img = Element(root->transform(), "Image", {20.0f + col * 52, 20.0f + row * 52}, {48, 48})
                    ->gameObject()
                    ->AddComponent<Image>();
    img->sprite = kSprites[i % 8];
    img->color = i % 8 == 6 ? Color{0.2f, 0.4f, 0.8f, 1} : Color::white();
  }
  for (int i = 0; i < 100; ++i) {
    int col = i % 4, row = i / 4;
    auto* t = Element(root->transform(), "Label", {20.0f + col * 265, 1340.0f + row * 22}, {260, 22})
                  ->gameObject()
                  ->AddComponent<Text>();
    t->text = "Label " + std::to_string(i) + " · Метка";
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
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMillisecond);

}  // namespace
