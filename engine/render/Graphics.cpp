#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
struct Pass {
  uint64_t id;
  int order;
  std::function<void(IDrawSurface&)> fn;
};
struct State {
  std::vector<Pass> passes;
  uint64_t nextId = 0;
};
State& S() {
  static State s;
  return s;
}

bool InMask(const GameObject* g, uint32_t mask) {
  return g->layer >= 0 && g->layer < 32 && (mask & (1u << g->layer)) != 0;
}
}  // namespace

std::vector<SpriteRenderer*> Graphics::DrawOrder(uint32_t cullingMask) {
  struct Entry {
    SpriteRenderer* r;
    int layer, order;
  };
  std::vector<Entry> list;
  for (SpriteRenderer* r : SceneManager::FindObjectsOfType<SpriteRenderer>()) {
    if (!r->enabled() || !InMask(r->gameObject(), cullingMask)) continue;
    list.push_back({r, r->sortingLayerIndex(), r->sortingOrder});
  }
  // Stable: equal keys keep hierarchy order.
  std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
  });
  std::vector<SpriteRenderer*> out;
  out.reserve(list.size());
  for (auto& e : list) out.push_back(e.r);
  return out;
}

std::vector<Camera*> Graphics::CamerasInDrawOrder() {
  std::vector<Camera*> cams;
  for (Camera* c : SceneManager::FindObjectsOfType<Camera>())
    if (c->enabled()) cams.push_back(c);
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return cams;
}

void Graphics::RenderCamera(Camera& camera, IDrawSurface& surface) {
  if (camera.clearBackground) surface.Clear(camera.backgroundColor);
  const float ppu = camera.PixelsPerUnit();
  const float w = static_cast<float>(surface.Width()), h = static_cast<float>(surface.Height());
  for (SpriteRenderer* r : DrawOrder(camera.cullingMask)) {
    if (r->sprite.empty() || r->color.a <= 0) continue;
    Transform* t = r->transform();
    Vector3 scale = t->lossyScale();
    Vector2 size = r->size();
    Vector2 px{std::fabs(size.x * scale.x) * ppu, std::fabs(size.y * scale.y) * ppu};
    if (px.x < 0.01f || px.y < 0.01f) continue;
    Vector3 at = camera.WorldToScreenPoint(t->position());
    // Whole sprite off screen whatever its turn and pivot: skip.
    float reach = px.x + px.y;
    if (at.x + reach < 0 || at.x - reach > w || at.y + reach < 0 || at.y - reach > h) continue;
    bool fx = r->flipX != (scale.x < 0), fy = r->flipY != (scale.y < 0);
    surface.DrawSprite(r->sprite, at.xy(), px, t->rotation().AngleAboutZ(), fx, fy, r->color);
  }
}

void Graphics::RenderFrame(IDrawSurface& surface) {
  auto cams = CamerasInDrawOrder();
  if (cams.empty() || !cams.front()->clearBackground) surface.Clear(Color::black());
  for (Camera* c : cams) RenderCamera(*c, surface);
  std::vector<Pass> passes = S().passes;  // a pass may add or remove passes
  std::stable_sort(passes.begin(), passes.end(), [](const Pass& a, const Pass& b) { return a.order < b.order; });
  for (auto& p : passes) p.fn(surface);
}

uint64_t Graphics::AddPass(int order, std::function<void(IDrawSurface&)> pass) {
  S().passes.push_back({++S().nextId, order, std::move(pass)});
  return S().nextId;
}

void Graphics::RemovePass(uint64_t id) {
  std::erase_if(S().passes, [id](const Pass& p) { return p.id == id; });
}

}  // namespace engine
