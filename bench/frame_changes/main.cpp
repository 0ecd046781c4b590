// Which sprites change on screen from frame to frame in the Board scene: for each frame, the
// pixels the offscreen backend drew and the sprite renderers whose drawing changed (object
// path, sprite, what changed). Run on a settled board every line should be an idle animation
// meant to move.
//
//   frame_changes [LEVEL] [SETTLE_FRAMES] [FRAMES] [SEED] [times]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "match/live/BoardScene.h"
#include "engine/backend/OffscreenBackend.h"
#include "engine/backend/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// What a sprite renderer shows at one moment, held by value so two frames can be compared after
// the renderer itself has moved on or been destroyed.
struct Look {
  std::string sprite;
  engine::Vector3 pos, scale;
  float angle = 0;
  engine::Color color;
  int order = 0;
};

// Climbs from the object to its root, putting each parent's name in front: Chip under Row under
// Board goes "Chip", "Row/Chip", "Board/Row/Chip".
std::string PathOf(engine::GameObject* g) {
  std::string path = g->name;
  for (engine::Transform* p = g->transform()->parent(); p; p = p->parent()) path = p->gameObject()->name + "/" + path;
  return path;
}

// Keyed by renderer address, so a renderer is matched with itself across frames even when names
// repeat. An older map may hold addresses of renderers already gone; main only compares the keys
// and never dereferences them.
std::map<const engine::SpriteRenderer*, std::pair<std::string, Look>> Walk() {
  std::map<const engine::SpriteRenderer*, std::pair<std::string, Look>> out;
  engine::SceneManager::VisitComponents([&](engine::Component* c) {
    auto* r = dynamic_cast<engine::SpriteRenderer*>(c);
    // A renderer that is disabled, has no sprite or has faded to zero alpha is left out, so main
    // reports it as removed ("-") and as added ("+") once it shows again.
    if (!r || !r->enabled() || r->sprite.empty() || r->color.a <= 0) return;
    engine::Transform* t = r->transform();
    Look l{r->sprite, t->position(), t->lossyScale(), t->rotation().AngleAboutZ(), r->color, r->sortingOrder};
    out[r] = {PathOf(r->gameObject()), l};
  });
  return out;
}

// Every call a frame makes, as text, by sprite name (fills and clears under "#").
class Recorder final : public engine::IDrawSurface {
 public:
  Recorder(int w, int h) : w_(w), h_(h) {}
  int Width() const override { return w_; }
  int Height() const override { return h_; }
  void Clear(engine::Color) override { calls["#clear"]++; }
  void FillRect(engine::Vector2 a, engine::Vector2 b, engine::Color c) override {
    char buf[160];
    std::snprintf(buf, sizeof buf, "#fill %.2f,%.2f %.2f,%.2f %.3f,%.3f,%.3f,%.3f", a.x, a.y, b.x, b.y, c.r, c.g, c.b, c.a);
    // Identical calls share one key, so the count is what tells one fill from two.
    calls[buf]++;
  }
  void DrawSprite(std::string_view sprite, engine::Vector2 at, engine::Vector2 size, float deg, bool fx, bool fy,
                  engine::Color t) override {
    char buf[200];
    // Three decimals decide what counts as the same call: a shift from 1.0001 to 1.0002 gives the
    // same text.
    std::snprintf(buf, sizeof buf, " %.3f,%.3f %.3fx%.3f r%.3f %d%d %.3f,%.3f,%.3f,%.3f", at.x, at.y, size.x, size.y, deg,
                  fx, fy, t.r, t.g, t.b, t.a);
    calls[std::string(sprite) + buf]++;
  }
  void* NativeRenderer() override { return nullptr; }
  engine::FrameSignature* Signature() override { return &sig; }
  std::map<std::string, int> calls;
  engine::FrameSignature sig;

 private:
  int w_, h_;
};

// Draws into a fresh Recorder, so the counts cover exactly one frame.
std::map<std::string, int> Calls() {
  Recorder rec(1080, 1920);
  engine::Graphics::RenderFrame(rec);
  // The signature's state becomes a key of its own. If the unbounded number goes from 0 to 2, main
  // prints +1 for "#unbounded 2" and -1 for "#unbounded 0".
  rec.calls["#unbounded " + std::to_string(rec.sig.Unbounded()) + (rec.sig.Forced() ? " forced" : "")]++;
  return rec.calls;
}

bool Near(float a, float b) { return std::fabs(a - b) < 1e-5f; }
// Returns an empty string when nothing differs, which main takes as no line to print. Each part
// starts with a space so it can follow the "]" directly. The z of position and scale is not
// compared.
std::string Diff(const Look& a, const Look& b) {
  std::string d;
  if (a.sprite != b.sprite) d += " sprite " + a.sprite + "->" + b.sprite;
  if (!Near(a.pos.x, b.pos.x) || !Near(a.pos.y, b.pos.y)) d += " pos";
  if (!Near(a.scale.x, b.scale.x) || !Near(a.scale.y, b.scale.y)) d += " scale";
  if (!Near(a.angle, b.angle)) d += " angle";
  if (!Near(a.color.r, b.color.r) || !Near(a.color.g, b.color.g) || !Near(a.color.b, b.color.b) ||
      !Near(a.color.a, b.color.a))
    d += " color";
  if (a.order != b.order) d += " order";
  return d;
}
}  // namespace

int main(int argc, char** argv) {
  const int level = argc > 1 ? std::atoi(argv[1]) : 35;
  const int settle = argc > 2 ? std::atoi(argv[2]) : 30;
  const int frames = argc > 3 ? std::atoi(argv[3]) : 60;
  const int seed = argc > 4 ? std::atoi(argv[4]) : 7;
  // "times": only the pixels and the time of each frame.
  const bool timesOnly = argc > 5 && std::string(argv[5]) == "times";
  engine::LogCapture quiet(false);
  engine::Engine engine;
  engine::Runner runner(engine, engine::BackendKind::Offscreen);
  std::string error;
  if (!BoardScene::Load(engine, runner, level, static_cast<uint64_t>(seed), error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  // Lets the board settle before the baselines below are taken, so changes from these frames are
  // not reported.
  runner.Run(settle);
  auto* off = dynamic_cast<engine::OffscreenBackend*>(&runner.backend());
  auto before = Walk();
  auto callsBefore = Calls();
  Recorder screen(1080, 1920);
  std::vector<engine::FrameSignature::Drawn> drawnBefore = engine::Graphics::Sign(screen).TakeDrawn();
  long long total = 0;
  int drawn = 0;
  for (int f = 0; f < frames; ++f) {
    const auto start = std::chrono::steady_clock::now();
    runner.Step();
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    // Counts zero when the last step drew no frame, so an earlier frame's pixel count is not added
    // again.
    const long long px = off && off->LastFrameDrawn() ? off->LastDrawnPixels() : 0;
    total += px;
    drawn += px > 0;
    std::printf("frame %d: drew %lld px in %.0f us\n", settle + f + 1, px, us);
    // The clock was read before this point, so the walks and recordings below never count towards
    // the printed time.
    if (timesOnly) continue;
    auto now = Walk();
    for (const auto& [r, entry] : now) {
      auto it = before.find(r);
      if (it == before.end()) {
        std::printf("  + %s [%s]\n", entry.first.c_str(), entry.second.sprite.c_str());
        continue;
      }
      std::string d = Diff(it->second.second, entry.second);
      if (!d.empty()) std::printf("  ~ %s [%s]%s\n", entry.first.c_str(), entry.second.sprite.c_str(), d.c_str());
    }
    for (const auto& [r, entry] : before)
      if (!now.count(r)) std::printf("  - %s [%s]\n", entry.first.c_str(), entry.second.sprite.c_str());
    before = std::move(now);
    auto calls = Calls();
    // Indexing callsBefore inserts a zero for a call that is new this frame.
    for (const auto& [c, n] : calls)
      if (callsBefore[c] != n) std::printf("  call %+d %s\n", n - callsBefore[c], c.c_str());
    // Skips the zeros inserted by the loop above; what remains are calls made last frame and not
    // at all in this one.
    for (const auto& [c, n] : callsBefore)
      if (n && !calls.count(c)) std::printf("  call %+d %s\n", -n, c.c_str());
    callsBefore = std::move(calls);
    std::vector<engine::FrameSignature::Drawn> drawn = engine::Graphics::Sign(screen).TakeDrawn();
    for (const engine::PixelRect& r : engine::Graphics::ChangedBounds(drawnBefore, drawn, {0, 0, 1080, 1920}).rects)
      std::printf("  area %d,%d %dx%d\n", r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
    drawnBefore = std::move(drawn);
  }
  // The average is over all frames, undrawn ones included: 3000 pixels in 60 frames give 50. Zero
  // frames would otherwise divide by zero.
  std::printf("frames %d drawn %d pixels/frame %lld\n", frames, drawn, frames ? total / frames : 0);
  BoardScene::ForgetPreparedLevel();
  return 0;
}
