// A fresh headless Engine for each test, stepped by hand at 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<engine::Engine>();
    engine::Random::Seed(12345);
    engine::SceneManager::CreateScene("Test");
  }
  void TearDown() override { engine_.reset(); }
  void Step(int frames = 1) { engine_->StepFrames(frames); }
  engine::Engine& Eng() { return *engine_; }

 private:
  std::unique_ptr<engine::Engine> engine_;
};
