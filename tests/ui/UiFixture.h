// A headless engine with the UI installed, a canvas at the 1080x1920 screen (scale 1), and
// helpers that build elements in code and drive the pointer through Input.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/backend/Input.h"
#include "engine/backend/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<engine::Engine>();
    runner_ = std::make_unique<engine::Runner>(*engine_, backendKind_);
    std::string error;
    ASSERT_TRUE(runner_->Open(error)) << error;
    engine::ui::Install(*engine_, &runner_->backend());
    engine::Random::Seed(12345);
    engine::SceneManager::CreateScene("Test");
  }
  void TearDown() override {
    runner_.reset();
    engine_.reset();
    engine::Screen::Reset();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runner_->Step();
  }

  // A root overlay canvas covering the screen.
  engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->AddComponent<engine::RectTransform>();
    auto* c = g->AddComponent<engine::Canvas>();
    c->sortingOrder = sortingOrder;
    c->UpdateRootRect();
    return c;
  }

  static engine::RectTransform* RT(engine::GameObject* g) {
    return dynamic_cast<engine::RectTransform*>(g->transform());
  }

  // An element under `parent`, placed with a point anchor at the parent's centre.
  engine::RectTransform* MakeRect(engine::Component* parent, const std::string& name, engine::Vector2 anchored,
                                  engine::Vector2 size) {
    engine::GameObject* g = engine::GameObject::Create(name, parent->transform());
    auto* rt = g->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(anchored);
    return rt;
  }

  engine::Image* MakeImage(engine::Component* parent, const std::string& name, engine::Vector2 anchored,
                           engine::Vector2 size) {
    return MakeRect(parent, name, anchored, size)->gameObject()->AddComponent<engine::Image>();
  }

  // Canvas units are screen pixels here: the canvas centre is (540, 960).
  static engine::Vector2 Screen(engine::Vector2 canvasPoint) { return {540 + canvasPoint.x, 960 + canvasPoint.y}; }

  void Press(engine::Vector2 screen) {
    engine::Input::SimulateMouse(screen, 0, true);
    Step();
  }
  void Release(engine::Vector2 screen) {
    engine::Input::SimulateMouse(screen, 0, false);
    Step();
  }
  void MoveTo(engine::Vector2 screen) {
    engine::Input::SimulateMouseMove(screen);
    Step();
  }
  void Click(engine::Vector2 screen) {
    Press(screen);
    Release(screen);
  }

  engine::Engine& Eng() { return *engine_; }
  // Set before SetUp: offscreen draws (and signs) every frame, as a window does.
  engine::BackendKind backendKind_ = engine::BackendKind::Headless;
  engine::Runner& Run() { return *runner_; }

 private:
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::Runner> runner_;
};

::testing::AssertionResult Near(engine::Vector2 a, engine::Vector2 b, float eps = 1e-3f);
