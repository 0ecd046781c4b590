// A fresh engine with the default screen, sorting layers and sprite folder, and helpers that
// build sprite objects in code; OffscreenRenderTest also opens an offscreen backend.
#pragma once

#include <memory>
#include <string>

#include "engine/backend/OffscreenBackend.h"
#include "engine/backend/Runner.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

class RenderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::Reset();
    engine::SortingLayers::Reset();
    engine::SpriteLibrary::SetFolder("");
  }
  // The screen size is static state, so a size set by one test is put back here after the engine
  // is down.
  void TearDown() override {
    EngineTest::TearDown();
    engine::Screen::Reset();
  }

  // The position is local: with a parent it is relative to that parent. The returned renderer
  // belongs to its game object, so callers keep the pointer but do not delete it.
  static engine::SpriteRenderer* MakeSprite(const std::string& name, const std::string& sprite,
                                            const std::string& layer = "Default", int order = 0,
                                            engine::Vector3 pos = {}, engine::Transform* parent = nullptr) {
    engine::GameObject* g = engine::GameObject::Create(name, parent);
    g->transform()->localPosition = pos;
    auto* r = g->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
  }
  // The size is half the view's height in world units. Cameras look along +z, so the default z of
  // -10 puts objects at z = 0 in front.
  static engine::Camera* MakeCamera(const std::string& name, float size, engine::Vector3 pos = {0, 0, -10},
                                    const std::string& tag = "") {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->tag = tag;
    g->transform()->localPosition = pos;
    auto* c = g->AddComponent<engine::Camera>();
    c->orthographicSize = size;
    return c;
  }
};

class OffscreenRenderTest : public RenderTest {
 protected:
  // 216 x 384 is 1080 x 1920 divided by five.
  static constexpr int kW = 216, kH = 384;  // the phone's aspect, small enough to draw fast

  void SetUp() override {
    RenderTest::SetUp();
    auto backend = std::make_unique<engine::OffscreenBackend>(kW, kH);
    // The raw pointer is taken before the move, which leaves the local empty. The runner owns the
    // backend from then on and offscreen_ only observes it.
    offscreen_ = backend.get();
    runner_ = std::make_unique<engine::Runner>(Eng(), std::move(backend));
    std::string error;
    // A failed assertion returns from this SetUp only; a derived SetUp carries on unless it checks
    // HasFatalFailure().
    ASSERT_TRUE(runner_->Open(error)) << error;
  }
  void TearDown() override {
    // The runner was built on the engine, so it goes first, taking the backend with it; offscreen_
    // is not valid past this line.
    runner_.reset();
    RenderTest::TearDown();
  }

  engine::OffscreenBackend* offscreen_ = nullptr;
  std::unique_ptr<engine::Runner> runner_;
};
