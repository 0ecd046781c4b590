#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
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
  uint64_t serial = 0;
  FrameSignature* signing = nullptr;
};
State& S() {
  static State s;
  return s;
}

bool InMask(const GameObject* g, uint32_t mask) {
  return g->layer >= 0 && g->layer < 32 && (mask & (1u << g->layer)) != 0;
}

// Stands in for the real surface while a frame is signed: every call adds its arguments.
class SigningSurface final : public IDrawSurface {
 public:
  explicit SigningSurface(IDrawSurface& real) : w_(real.Width()), h_(real.Height()) {}
  int Width() const override { return w_; }
  int Height() const override { return h_; }
  void Clear(Color c) override {
    sig.Add('C');
    sig.Add(c);
  }
  void FillRect(Vector2 min, Vector2 max, Color c) override {
    sig.Add('F');
    sig.Add(min), sig.Add(max), sig.Add(c);
  }
  void DrawSprite(std::string_view sprite, Vector2 at, Vector2 sizePx, float degrees, bool flipX, bool flipY,
                  Color tint) override {
    sig.Add('S');
    sig.Add(sprite);
    sig.Add(at), sig.Add(sizePx), sig.Add(degrees), sig.Add(flipX), sig.Add(flipY), sig.Add(tint);
  }
  void* NativeRenderer() override { return nullptr; }
  FrameSignature* Signature() override { return &sig; }

  FrameSignature sig;

 private:
  int w_, h_;
};

// Sorted (layer, order, hierarchy) renderers that `cullingMask` lets through.
struct Entry {
  SpriteRenderer* r;
  int layer, order;
};
std::vector<Entry> Sorted(uint32_t cullingMask) {
  std::vector<Entry> list;
  for (SpriteRenderer* r : SceneManager::FindObjectsOfType<SpriteRenderer>()) {
    if (!r->enabled() || !InMask(r->gameObject(), cullingMask)) continue;
    list.push_back({r, r->sortingLayerIndex(), r->sortingOrder});
  }
  // Stable: equal keys keep hierarchy order.
  std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
  });
  return list;
}

void DrawSprite(const Camera& camera, const SpriteRenderer& r, IDrawSurface& surface) {
  if (r.sprite.empty() || r.color.a <= 0) return;
  const float ppu = camera.PixelsPerUnit();
  const float w = static_cast<float>(surface.Width()), h = static_cast<float>(surface.Height());
  Transform* t = r.transform();
  Vector3 scale = t->lossyScale();
  Vector2 size = r.size();
  Vector2 px{std::fabs(size.x * scale.x) * ppu, std::fabs(size.y * scale.y) * ppu};
  if (px.x < 0.01f || px.y < 0.01f) return;
  Vector3 at = camera.WorldToScreenPoint(t->position());
  // Whole sprite off screen whatever its turn and pivot: skip.
  float reach = px.x + px.y;
  if (at.x + reach < 0 || at.x - reach > w || at.y + reach < 0 || at.y - reach > h) return;
  bool fx = r.flipX != (scale.x < 0), fy = r.flipY != (scale.y < 0);
  surface.DrawSprite(r.sprite, at.xy(), px, t->rotation().AngleAboutZ(), fx, fy, r.color);
}

// A camera's sprites on layers over the UI, drawn after the UI pass. The passes before it run
// game code (the UI's layout), which may destroy or hide any of them.
struct OverUi {
  Ref<Camera> camera;
  std::vector<Ref<SpriteRenderer>> sprites;
};

void RunPass(const Pass& p, IDrawSurface& surface) {
  try {
    p.fn(surface);
  } catch (const std::exception& e) {
    Log(std::string("Exception in a draw pass: ") + e.what());
    // What it would have drawn is unknown: draw the frame, and the next one again.
    if (FrameSignature* sig = surface.Signature()) sig->Invalidate();
  }
}

void DrawFrame(IDrawSurface& surface) {
  auto cams = Graphics::CamerasInDrawOrder();
  if (cams.empty() || !cams.front()->clearBackground) surface.Clear(Color::black());
  const int firstOverUi = SortingLayers::FirstAboveUi();
  std::vector<OverUi> over;
  for (Camera* c : cams) {
    if (c->clearBackground) surface.Clear(c->backgroundColor);
    std::vector<Entry> list = Sorted(c->cullingMask);
    auto split = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.layer >= firstOverUi; });
    for (auto it = list.begin(); it != split; ++it) DrawSprite(*c, *it->r, surface);
    if (split == list.end()) continue;
    OverUi& o = over.emplace_back();
    o.camera = c;
    for (auto it = split; it != list.end(); ++it) o.sprites.emplace_back(it->r);
  }
  std::vector<Pass> passes = S().passes;  // a pass may add or remove passes
  std::stable_sort(passes.begin(), passes.end(), [](const Pass& a, const Pass& b) { return a.order < b.order; });
  size_t next = 0;
  for (; next < passes.size() && passes[next].order < Graphics::kOverUiOrder; ++next) RunPass(passes[next], surface);
  for (const OverUi& o : over) {
    Camera* c = o.camera.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    for (const Ref<SpriteRenderer>& ref : o.sprites)
      if (SpriteRenderer* r = ref.Get(); r && r->isActiveAndEnabled()) DrawSprite(*c, *r, surface);
  }
  for (; next < passes.size(); ++next) RunPass(passes[next], surface);
}

FrameSignature SignFrame(IDrawSurface& surface) {
  SigningSurface signing(surface);
  signing.sig.Add(signing.Width());
  signing.sig.Add(signing.Height());
  signing.sig.Add(SpriteLibrary::Version());
  struct Scope {
    explicit Scope(FrameSignature* sig) { S().signing = sig; }
    ~Scope() { S().signing = nullptr; }
  } scope(&signing.sig);
  DrawFrame(signing);
  return signing.sig;
}
}  // namespace

void FrameSignature::Add(const void* data, size_t size) {
  // 64-bit FNV-1a, eight bytes a step.
  constexpr uint64_t kPrime = 0x100000001b3ull;
  const auto* p = static_cast<const unsigned char*>(data);
  uint64_t h = hash_;
  for (; size >= 8; size -= 8, p += 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    h = (h ^ word) * kPrime;
    h ^= h >> 29;
  }
  for (; size > 0; --size, ++p) h = (h ^ *p) * kPrime;
  hash_ = h;
}

std::vector<SpriteRenderer*> Graphics::DrawOrder(uint32_t cullingMask) {
  std::vector<Entry> list = Sorted(cullingMask);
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
  for (const Entry& e : Sorted(camera.cullingMask)) DrawSprite(camera, *e.r, surface);
}

void Graphics::RenderFrame(IDrawSurface& surface) {
  ++S().serial;
  DrawFrame(surface);
}

FrameSignature Graphics::Sign(IDrawSurface& surface) {
  ++S().serial;
  return SignFrame(surface);
}

bool Graphics::RenderFrameIfChanged(IDrawSurface& surface, ShownFrame& shown) {
  FrameSignature sig = Sign(surface);
  if (shown.valid && !sig.Forced() && sig.Value() == shown.signature) return false;
  DrawFrame(surface);  // same serial: passes may draw what they gathered to sign
  shown.signature = sig.Value();
  shown.valid = !sig.Forced();
  return true;
}

uint64_t Graphics::FrameSerial() { return S().serial; }

FrameSignature* Graphics::Signing() { return S().signing; }

uint64_t Graphics::AddPass(int order, std::function<void(IDrawSurface&)> pass) {
  S().passes.push_back({++S().nextId, order, std::move(pass)});
  return S().nextId;
}

void Graphics::RemovePass(uint64_t id) {
  std::erase_if(S().passes, [id](const Pass& p) { return p.id == id; });
}

}  // namespace engine
