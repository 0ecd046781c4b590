/*
 * Runs the glow pulse of a cell. Highlight starts a coroutine that waits, picks the duration and
 * curve, and wakes Update, which then follows the curve until the time is up. Update sleeps while
 * no pulse runs, so code that sets the highlight flag must wake it as well.
 */
#include "match/live/CellHighlight.h"

#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "field/GameParameters.h"
#include "match/views/ItemView.h"
#include "shell/GameConfiguration.h"

ENGINE_COMPONENT(CellHighlight, "CellHighlight");

void CellHighlight::Highlight(bool help) { StartCoroutine(StartHighlight(help)); }

engine::Task CellHighlight::StartHighlight(bool help) {
  co_await engine::WaitForSeconds{GameParameters::Instance().highlightDelay};
  const GameParameters& p = GameParameters::Instance();
  auto config = GameConfiguration::Get();
  highlightTime = help ? p.highlightHelpTime : p.highlightTime;
  highlightCurve = help ? &config->CellHelpHighlightCurve : &config->CellHighlightCurve;
  highlight = true;
  // Alpha and scale are not reset, so a glow started during another blends on from the current
  // look.
  highlightTimer = 0;
  SetUpdatesAsleep(false);
}

void CellHighlight::StopHighlight() {
  alpha = 0;
  scale = 1;
  highlight = false;
  if (engine::SpriteRenderer* r = highlightSprite.Get()) {
    r->color.a = 0;
    r->transform()->localScale = {1, 1, 1};
  }
}

void CellHighlight::Update() {
  if (!highlight) {
    SetUpdatesAsleep(true);  // till the next glow starts
    return;
  }
  if (!ItemView::FieldAppearanceComplete()) {
    StopHighlight();
    return;
  }
  const GameParameters& p = GameParameters::Instance();
  float dt = engine::Time::DeltaTime();
  highlightTimer += dt;
  // With no duration the pulse counts as complete and ends in this same update.
  float t = highlightTime > 0 ? highlightTimer / highlightTime : 1;
  float v = highlightCurve ? highlightCurve->Evaluate(t) : 0;
  // The blend depends on frame time: at 60 frames a second k is 0.5, and from 1/30 s on the values
  // jump straight to the curve.
  float k = engine::Mathf::Clamp01(dt * 30);
  alpha = engine::Mathf::Lerp(alpha, v * p.highlightForce, k);
  // A curve value of 0 aims at scale 1, and a value of 1 at highlightScale.
  scale = engine::Mathf::Lerp(scale, v * (p.highlightScale - 1) + 1, k);
  engine::SpriteRenderer* r = highlightSprite.Get();
  if (r) {
    r->color = {highlightColor.r, highlightColor.g, highlightColor.b, alpha};
    r->transform()->localScale = {scale, scale, scale};
  }
  if (t >= 1) {
    highlight = false;
    // The smoothed alpha may still lag above zero here, so the sprite is hidden outright.
    if (r) r->color.a = 0;
  }
}
