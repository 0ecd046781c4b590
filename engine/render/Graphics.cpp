#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/ServiceState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlDraw.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/SceneSerial.h"

namespace engine {

namespace {
struct Pass {
  int order;
  std::function<void(IDrawSurface&)> fn;
};
struct State {
  GuardedList<Pass> passes;  // a pass may add or remove passes
  uint64_t serial = 0;
  FrameSignature* signing = nullptr;
  // While a frame is walked: the main camera the walk found (see Graphics::FrameMainCamera).
  Ref<Camera> frameMain;
  bool walking = false;
  // What a component is to the walk, by its dynamic type (see KindOf).
  std::unordered_map<const std::type_info*, uint8_t> kinds;
  // Enabled cameras and sprite renderers on active objects, in hierarchy order, as the scenes
  // stood at `serial` (detail::SceneSerial): gathered again only when it has moved.
  uint64_t listsSerial = 0;
  std::vector<Camera*> cameras;
  std::vector<SpriteRenderer*> sprites;
  // The sprites by (sorting layer, order, hierarchy), kept from frame to frame: checked in one
  // pass and sorted again only when a key changed.
  struct Sorted {
    SpriteRenderer* r;
    int layer, order;
    uint32_t rank;  // place in `sprites`
  };
  std::vector<Sorted> sorted;
  uint64_t sortedSerial = 0;
  // The last frame was signed and showed what the one before it showed.
  bool lastUnchanged = false;
  // The last frame was signed and changed only these areas (none when unchanged).
  bool lastChangesKnown = false;
  std::vector<PixelRect> lastChanges;
};

// The running Engine's passes and frame state.
State& S() { return detail::ServiceState<State>(); }
State* FindState() { return detail::FindServiceState<State>(); }

bool InMask(const GameObject* g, uint32_t mask) {
  return g->layer >= 0 && g->layer < 32 && (mask & (1u << g->layer)) != 0;
}

// The pixels a FillRect can touch (a pixel more on each side for rounding).
PixelRect FillBounds(Vector2 min, Vector2 max) {
  return {static_cast<int>(std::floor(min.x)) - 1, static_cast<int>(std::floor(min.y)) - 1,
          static_cast<int>(std::ceil(max.x)) + 1, static_cast<int>(std::ceil(max.y)) + 1};
}

// Stands in for the real surface while a frame is signed: every call adds its arguments.
class SigningSurface final : public IDrawSurface {
 public:
  explicit SigningSurface(IDrawSurface& real)
      : w_(real.Width()), h_(real.Height()), pictures_(real.PictureRenderer()) {}
  int Width() const override { return w_; }
  int Height() const override { return h_; }
  void Clear(Color c) override {
    FrameSignature call;
    call.Add('C');
    call.Add(c);
    sig.AddDrawn(call.Value(), {0, 0, w_, h_});
  }
  void FillRect(Vector2 min, Vector2 max, Color c) override {
    FrameSignature call;
    call.Add('F');
    call.Add(min), call.Add(max), call.Add(c);
    sig.AddDrawn(call.Value(), FillBounds(min, max).Intersect({0, 0, w_, h_}));
  }
  void DrawSprite(std::string_view sprite, Vector2 at, Vector2 sizePx, float degrees, bool flipX, bool flipY,
                  Color tint) override {
    FrameSignature call;
    call.Add('S');
    call.Add(sprite);
    call.Add(at), call.Add(sizePx), call.Add(degrees), call.Add(flipX), call.Add(flipY), call.Add(tint);
    const Vector2 pivot = SpriteLibrary::Get(sprite).pivot;
    sig.AddDrawn(call.Value(), SpriteBounds(at, sizePx, pivot, degrees, flipX, flipY).Intersect({0, 0, w_, h_}));
  }
  void* NativeRenderer() override { return nullptr; }
  void* PictureRenderer() override { return pictures_; }
  FrameSignature* Signature() override { return &sig; }

  FrameSignature sig;

 private:
  int w_, h_;
  void* pictures_;
};

// Draws a frame into a few disjoint areas of `real` in one walk: each call goes to every area
// it touches, under that area's clip, so each area gets the calls a frame drawn under its clip
// alone would get, in the same order.
class ClipListSurface final : public IDrawSurface {
 public:
  ClipListSurface(IDrawSurface& real, const std::vector<PixelRect>& clips) : real_(real), clips_(clips) {}
  int Width() const override { return real_.Width(); }
  int Height() const override { return real_.Height(); }
  void Clear(Color c) override {
    for (const PixelRect& clip : clips_) {
      Clip(clip);
      real_.Clear(c);
    }
  }
  void FillRect(Vector2 min, Vector2 max, Color c) override {
    const PixelRect box = FillBounds(min, max);
    for (const PixelRect& clip : clips_)
      if (clip.Intersects(box)) {
        Clip(clip);
        real_.FillRect(min, max, c);
      }
  }
  void DrawSprite(std::string_view sprite, Vector2 at, Vector2 sizePx, float degrees, bool flipX, bool flipY,
                  Color tint) override {
    if (tint.a <= 0) return;
    const PixelRect box = SpriteBounds(at, sizePx, SpriteLibrary::Get(sprite).pivot, degrees, flipX, flipY);
    for (const PixelRect& clip : clips_)
      if (clip.Intersects(box)) {
        Clip(clip);
        real_.DrawSprite(sprite, at, sizePx, degrees, flipX, flipY, tint);
      }
  }
  void* NativeRenderer() override { return real_.NativeRenderer(); }
  // Passes draw through the real surface, once per area (see RunPassIn).
  IDrawSurface& real() { return real_; }
  const std::vector<PixelRect>& clips() const { return clips_; }
  void Clip(const PixelRect& clip) {
    if (current_ == &clip) return;
    real_.SetClip(&clip);
    current_ = &clip;
  }

 private:
  IDrawSurface& real_;
  const std::vector<PixelRect>& clips_;
  const PixelRect* current_ = nullptr;
};

// What a component is to the walk, by its dynamic type: two dynamic casts a component cost
// more than the rest of the walk, and a scene holds few types.
enum class DrawKind : uint8_t { None, Sprite, Camera };
DrawKind KindOf(std::unordered_map<const std::type_info*, uint8_t>& kinds, Component* c) {
  const std::type_info* type = &typeid(*c);
  if (auto it = kinds.find(type); it != kinds.end()) return static_cast<DrawKind>(it->second);
  DrawKind kind = dynamic_cast<SpriteRenderer*>(c) ? DrawKind::Sprite
                  : dynamic_cast<Camera*>(c)       ? DrawKind::Camera
                                                   : DrawKind::None;
  kinds.emplace(type, static_cast<uint8_t>(kind));
  return kind;
}

// The state's camera and sprite lists as the scenes stand now: a walk of the scenes only when
// something in them changed since the last (see detail::SceneSerial). The lists hold no
// destroyed component: destroying one moves the serial.
State& Lists() {
  State& s = S();
  if (s.listsSerial == detail::SceneSerial()) return s;
  s.cameras.clear();
  s.sprites.clear();
  auto& kinds = s.kinds;
  SceneManager::VisitComponents([&s, &kinds](Component* c) {
    switch (KindOf(kinds, c)) {
      case DrawKind::Sprite:
        if (c->enabled()) s.sprites.push_back(static_cast<SpriteRenderer*>(c));
        break;
      case DrawKind::Camera:
        if (c->enabled()) s.cameras.push_back(static_cast<Camera*>(c));
        break;
      case DrawKind::None:
        break;
    }
  });
  s.listsSerial = detail::SceneSerial();
  return s;
}

// Camera::main's choice among enabled cameras in hierarchy order.
Camera* MainOf(const std::vector<Camera*>& cameras) {
  for (Camera* c : cameras)
    if (c->gameObject()->tag == "MainCamera") return c;
  return cameras.empty() ? nullptr : cameras.front();
}

// Enabled cameras and sprite renderers on active objects.
struct Drawables {
  std::vector<Camera*> cameras;  // by depth (lowest first; equal depths in hierarchy order)
  Camera* main = nullptr;
};

Drawables FindDrawables() {
  State& s = Lists();
  Drawables d;
  d.cameras = s.cameras;
  d.main = MainOf(d.cameras);
  std::stable_sort(d.cameras.begin(), d.cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return d;
}

// Sorted (layer, order, hierarchy) renderers that `cullingMask` lets through.
struct Entry {
  SpriteRenderer* r;
  int layer, order;
};
std::vector<Entry> Sorted(uint32_t cullingMask) {
  State& s = Lists();
  std::vector<State::Sorted>& all = s.sorted;
  bool resort = s.sortedSerial != s.listsSerial;
  if (resort) {
    all.clear();
    all.reserve(s.sprites.size());
    for (size_t i = 0; i < s.sprites.size(); ++i) all.push_back({s.sprites[i], 0, 0, static_cast<uint32_t>(i)});
    s.sortedSerial = s.listsSerial;
  }
  auto less = [](const State::Sorted& a, const State::Sorted& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.rank < b.rank;
  };
  // Layers and orders are plain fields: read them every frame, sort only when they moved.
  const uint32_t layersVersion = SortingLayers::Version();
  for (size_t i = 0; i < all.size(); ++i) {
    State::Sorted& e = all[i];
    e.layer = e.r->sortingLayerIndex(layersVersion);
    e.order = e.r->sortingOrder;
    if (i > 0 && less(e, all[i - 1])) resort = true;
  }
  if (resort) std::sort(all.begin(), all.end(), less);
  std::vector<Entry> list;
  if (cullingMask == 0) return list;
  list.reserve(all.size());
  for (const State::Sorted& e : all)
    if (InMask(e.r->gameObject(), cullingMask)) list.push_back({e.r, e.layer, e.order});
  return list;
}

// Where the parents a stretch of sprite draws meets put a child's local point (a 3x3 map and
// an offset, made from the parent's own), and their lossy scale: WorldPose's values to within
// rounding, one step per object. Good only while nothing moves: a stretch of draws runs no
// game code.
struct ParentPoses {
  struct Frame {
    Vector3 col[3];  // images of the local axes
    Vector3 at;
    Vector3 scale;
    Vector3 Map(Vector3 v) const { return col[0] * v.x + col[1] * v.y + col[2] * v.z + at; }
  };
  std::unordered_map<const Transform*, Frame> frames;
  static Frame Step(const Frame& p, const Transform& t) {
    const Vector3 s = t.localScale;
    const Quaternion& q = t.localRotation;
    const Vector3 axes[3] = {q * Vector3{s.x, 0, 0}, q * Vector3{0, s.y, 0}, q * Vector3{0, 0, s.z}};
    Frame f;
    for (int i = 0; i < 3; ++i) f.col[i] = p.col[0] * axes[i].x + p.col[1] * axes[i].y + p.col[2] * axes[i].z;
    f.at = p.Map(t.localPosition);
    f.scale = Vector3::Scale(p.scale, s);
    return f;
  }
  const Frame& Of(const Transform* t) {
    static const Frame kWorld{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}, {1, 1, 1}};
    if (!t) return kWorld;
    auto it = frames.find(t);
    if (it == frames.end()) it = frames.emplace(t, Step(Of(t->parent()), *t)).first;
    return it->second;
  }
  // The sprite's own near position and lossy scale.
  void Near(const Transform& t, Vector3& position, Vector3& scale) {
    const Frame& p = Of(t.parent());
    position = p.Map(t.localPosition);
    scale = Vector3::Scale(p.scale, t.localScale);
  }
};

// One camera's view for a stretch of draws: what the cheap cull needs, read once.
struct CullView {
  CullView(const Camera& camera, IDrawSurface& surface, ParentPoses& parents)
      : camera(camera),
        parents(parents),
        eye(camera.transform()->position()),
        ppu(camera.PixelsPerUnit()),
        halfW(Screen::width() * 0.5f),
        halfH(Screen::height() * 0.5f),
        w(static_cast<float>(surface.Width())),
        h(static_cast<float>(surface.Height())) {}
  const Camera& camera;
  ParentPoses& parents;
  Vector3 eye;
  float ppu, halfW, halfH, w, h;
};

void DrawSprite(CullView& view, const SpriteRenderer& r, IDrawSurface& surface) {
  if (r.sprite.empty() || r.color.a <= 0) return;
  const Transform* t = r.transform();
  const Vector2 size = r.size();
  {
    // Far off screen by the near pose, with a margin for its rounding: skip before the exact
    // pose. Whatever this lets through meets the exact test below.
    Vector3 nearAt, nearScale;
    view.parents.Near(*t, nearAt, nearScale);
    const float ax = (nearAt.x - view.eye.x) * view.ppu + view.halfW;
    const float ay = (nearAt.y - view.eye.y) * view.ppu + view.halfH;
    const float reach = (std::fabs(size.x * nearScale.x) + std::fabs(size.y * nearScale.y)) * view.ppu * 1.01f +
                        4.0f + 1e-3f * (std::fabs(ax) + std::fabs(ay));
    if (ax + reach < 0 || ax - reach > view.w || ay + reach < 0 || ay - reach > view.h) return;
  }
  const Camera& camera = view.camera;
  const float ppu = camera.PixelsPerUnit();
  const float w = view.w, h = view.h;
  const Transform::Pose pose = t->WorldPose();
  const Vector3 scale = pose.scale;
  Vector2 px{std::fabs(size.x * scale.x) * ppu, std::fabs(size.y * scale.y) * ppu};
  if (px.x < 0.01f || px.y < 0.01f) return;
  Vector3 at = camera.WorldToScreenPoint(pose.position);
  // Whole sprite off screen whatever its turn and pivot: skip.
  float reach = px.x + px.y;
  if (at.x + reach < 0 || at.x - reach > w || at.y + reach < 0 || at.y - reach > h) return;
  bool fx = r.flipX != (scale.x < 0), fy = r.flipY != (scale.y < 0);
  surface.DrawSprite(r.sprite, at.xy(), px, pose.rotation.AngleAboutZ(), fx, fy, r.color);
}

// A camera's sprites on layers over the UI, drawn after the UI pass. The passes before it run
// game code (the UI's layout), which may destroy or hide any of them.
struct OverUi {
  Ref<Camera> camera;
  std::vector<Ref<SpriteRenderer>> sprites;
};

void RunPass(const Pass& p, IDrawSurface& surface) {
  // Calls drawn before and after a pass are told apart: a sprite that moves across the UI
  // changes what covers what.
  if (FrameSignature* sig = surface.Signature()) sig->Barrier();
  if (!CallHook(nullptr, "a draw pass", [&] { p.fn(surface); })) {
    // What it would have drawn is unknown: draw the frame, and the next one again.
    if (FrameSignature* sig = surface.Signature()) sig->Invalidate();
  }
}

// A pass draws through the SDL renderer itself: under a list of areas it runs once per area.
void RunPassIn(const Pass& p, IDrawSurface& surface) {
  auto* list = dynamic_cast<ClipListSurface*>(&surface);
  if (!list) {
    RunPass(p, surface);
    return;
  }
  for (const PixelRect& clip : list->clips()) {
    list->Clip(clip);
    RunPass(p, list->real());
  }
}

void DrawFrame(IDrawSurface& surface) {
  Drawables found = FindDrawables();
  State& state = S();
  struct Walk {
    Walk(State& s, Camera* main) : s(s) {
      s.frameMain = main;
      s.walking = true;
    }
    ~Walk() {
      s.frameMain = nullptr;
      s.walking = false;
    }
    State& s;
  } walk(state, found.main);
  const std::vector<Camera*>& cams = found.cameras;
  // A camera that clears covers all that was drawn under the UI before it.
  size_t lastClear = cams.size();
  for (size_t i = cams.size(); i-- > 0;)
    if (cams[i]->clearBackground) {
      lastClear = i;
      break;
    }
  if (lastClear == cams.size()) surface.Clear(Color::black());
  const int firstOverUi = SortingLayers::FirstAboveUi();
  ParentPoses parents;
  std::vector<OverUi> over;
  for (size_t i = 0; i < cams.size(); ++i) {
    Camera* c = cams[i];
    const bool covered = lastClear < cams.size() && i < lastClear;
    if (c->clearBackground && !covered) surface.Clear(c->backgroundColor);
    std::vector<Entry> list = Sorted(c->cullingMask);
    auto split = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.layer >= firstOverUi; });
    if (!covered) {
      CullView view(*c, surface, parents);
      for (auto it = list.begin(); it != split; ++it) DrawSprite(view, *it->r, surface);
    }
    if (split == list.end()) continue;
    OverUi& o = over.emplace_back();
    o.camera = c;
    for (auto it = split; it != list.end(); ++it) o.sprites.emplace_back(it->r);
  }
  bool overDrawn = false;
  auto drawOverUi = [&] {
    if (overDrawn) return;
    overDrawn = true;
    // The passes ran game code: poses gathered before them may be stale.
    ParentPoses fresh;
    for (const OverUi& o : over) {
      Camera* c = o.camera.Get();
      if (!c || !c->isActiveAndEnabled()) continue;
      CullView view(*c, surface, fresh);
      for (const Ref<SpriteRenderer>& ref : o.sprites)
        if (SpriteRenderer* r = ref.Get(); r && r->isActiveAndEnabled()) DrawSprite(view, *r, surface);
    }
  };
  state.passes.ForEachOrdered([](const Pass& a, const Pass& b) { return a.order < b.order; },
                              [&](Pass& p) {
                                if (p.order >= Graphics::kOverUiOrder) drawOverUi();
                                RunPassIn(p, surface);
                              });
  drawOverUi();
}

FrameSignature SignFrame(IDrawSurface& surface) {
  SigningSurface signing(surface);
  signing.sig.Add(signing.Width());
  signing.sig.Add(signing.Height());
  signing.sig.Add(SpriteLibrary::Version());
  struct Scope {
    Scope(State& s, FrameSignature* sig) : s(s) { s.signing = sig; }
    ~Scope() { s.signing = nullptr; }
    State& s;
  } scope(S(), &signing.sig);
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

void FrameSignature::AddDrawn(uint64_t call, PixelRect box) {
  if (segment_) call = (call ^ segment_) * 0x100000001b3ull;
  drawn_.push_back({call, box});
  const uint64_t words[5] = {call, static_cast<uint64_t>(box.x0), static_cast<uint64_t>(box.y0),
                             static_cast<uint64_t>(box.x1), static_cast<uint64_t>(box.y1)};
  std::swap(hash_, calls_);
  Add(words, sizeof words);
  std::swap(hash_, calls_);
}

uint64_t FrameSignature::Value() const {
  FrameSignature both;
  both.Add(hash_);
  both.Add(calls_);
  return both.hash_;
}

PixelRect PixelRect::Union(const PixelRect& o) const {
  if (Empty()) return o;
  if (o.Empty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelRect PixelRect::Intersect(const PixelRect& o) const {
  PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  return r.Empty() ? PixelRect{} : r;
}

PixelRect SpriteBounds(Vector2 at, Vector2 sizePx, Vector2 pivot, float degrees, bool flipX, bool flipY) {
  // The rectangle around the pivot, y up, before the turn.
  float left = -(flipX ? 1 - pivot.x : pivot.x) * sizePx.x;
  float bottom = -(flipY ? 1 - pivot.y : pivot.y) * sizePx.y;
  float right = left + sizePx.x, top = bottom + sizePx.y;
  float minX = left, maxX = right, minY = bottom, maxY = top;
  if (degrees != 0) {
    const float rad = degrees * Mathf::Deg2Rad, c = std::cos(rad), s = std::sin(rad);
    const float xs[2] = {left, right}, ys[2] = {bottom, top};
    minX = minY = std::numeric_limits<float>::max();
    maxX = maxY = std::numeric_limits<float>::lowest();
    for (float x : xs)
      for (float y : ys) {
        float rx = x * c - y * s, ry = x * s + y * c;
        minX = std::min(minX, rx), maxX = std::max(maxX, rx);
        minY = std::min(minY, ry), maxY = std::max(maxY, ry);
      }
  }
  // Far off screen (or not a number): clamp, so the ints below stay defined.
  auto px = [](float v) { return std::isfinite(v) ? std::clamp(v, -1e8f, 1e8f) : 0.0f; };
  return {static_cast<int>(std::floor(px(at.x + minX))) - 2, static_cast<int>(std::floor(px(at.y + minY))) - 2,
          static_cast<int>(std::ceil(px(at.x + maxX))) + 2, static_cast<int>(std::ceil(px(at.y + maxY))) + 2};
}

namespace {
bool Contains(const PixelRect& outer, const PixelRect& inner) {
  return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}
// `box` less `cut`: up to four boxes (the rows above and below, then the sides).
std::vector<PixelRect> Outside(const PixelRect& box, const PixelRect& cut) {
  const PixelRect in = box.Intersect(cut);
  std::vector<PixelRect> out;
  if (box.y0 < in.y0) out.push_back({box.x0, box.y0, box.x1, in.y0});
  if (in.y1 < box.y1) out.push_back({box.x0, in.y1, box.x1, box.y1});
  if (box.x0 < in.x0) out.push_back({box.x0, in.y0, in.x0, in.y1});
  if (in.x1 < box.x1) out.push_back({in.x1, in.y0, box.x1, in.y1});
  return out;
}
}  // namespace

void ChangedAreas::Add(PixelRect box, int depth) {
  if (box.Empty()) return;
  // Deep in cutting and joining: join whatever overlaps, which always ends.
  const bool plain = depth > 64;
  for (size_t i = 0; i < rects.size(); ++i) {
    if (!rects[i].Intersects(box)) continue;
    if (Contains(rects[i], box)) return;
    const std::vector<PixelRect> pieces = Outside(box, rects[i]);
    if (!plain && rects.size() + pieces.size() <= kMaxRects) {
      for (const PixelRect& piece : pieces) Add(piece, depth + 1);
      return;
    }
    PixelRect joined = rects[i].Union(box);
    rects.erase(rects.begin() + static_cast<long>(i));
    Add(joined, depth + 1);
    return;
  }
  // Joined with an area when that costs little more drawing than both apart (a quarter more at
  // most, and never more than 64 x 64 pixels: a spark beside a large area stays apart), and the
  // two together overlap no other area.
  auto overlapsOther = [this](const PixelRect& r, size_t except) {
    for (size_t k = 0; k < rects.size(); ++k)
      if (k != except && rects[k].Intersects(r)) return true;
    return false;
  };
  for (size_t i = 0; i < rects.size(); ++i) {
    PixelRect joined = rects[i].Union(box);
    const long long apart = rects[i].Area() + box.Area();
    if (joined.Area() * 4 <= apart * 5 && joined.Area() - apart <= 64 * 64 && !overlapsOther(joined, i)) {
      rects.erase(rects.begin() + static_cast<long>(i));
      Add(joined, depth + 1);  // the larger area may now reach another
      return;
    }
  }
  if (rects.size() < kMaxRects) {
    rects.push_back(box);
    return;
  }
  // Too many apart: join the box with the area it grows least.
  size_t best = 0;
  long long growth = std::numeric_limits<long long>::max();
  for (size_t i = 0; i < rects.size(); ++i) {
    long long g = rects[i].Union(box).Area() - rects[i].Area();
    if (g < growth) growth = g, best = i;
  }
  PixelRect joined = rects[best].Union(box);
  rects.erase(rects.begin() + static_cast<long>(best));
  Add(joined, depth + 1);
}

long long ChangedAreas::Area() const {
  long long a = 0;
  for (const PixelRect& r : rects) a += r.Area();
  return a;
}

ChangedAreas Graphics::ChangedBounds(const std::vector<FrameSignature::Drawn>& before,
                                     const std::vector<FrameSignature::Drawn>& now, PixelRect screen) {
  // Calls of the last frame by what they draw, in order; a call drawn again takes the first.
  struct Key {
    uint64_t call;
    PixelRect box;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return static_cast<size_t>(k.call ^ (static_cast<uint64_t>(k.box.x0) * 0x9E3779B97F4A7C15ull) ^
                                 (static_cast<uint64_t>(k.box.y1) << 32));
    }
  };
  std::unordered_map<Key, std::vector<size_t>, KeyHash> left;
  left.reserve(before.size());
  for (size_t i = before.size(); i-- > 0;) left[{before[i].call, before[i].box}].push_back(i);
  ChangedAreas changed;
  size_t latest = 0;
  bool any = false;
  for (const FrameSignature::Drawn& d : now) {
    auto it = left.find({d.call, d.box});
    if (it == left.end() || it->second.empty()) {
      changed.Add(d.box.Intersect(screen));  // new
      continue;
    }
    size_t was = it->second.back();
    it->second.pop_back();
    // Drawn before something it used to be drawn after: where they overlap, the order changed.
    if (any && was < latest) changed.Add(d.box.Intersect(screen));
    latest = any ? std::max(latest, was) : was;
    any = true;
  }
  for (const auto& [key, rest] : left)
    if (!rest.empty()) changed.Add(key.box.Intersect(screen));  // gone
  return changed;
}

std::vector<SpriteRenderer*> Graphics::DrawOrder(uint32_t cullingMask) {
  std::vector<Entry> list = Sorted(cullingMask);
  std::vector<SpriteRenderer*> out;
  out.reserve(list.size());
  for (auto& e : list) out.push_back(e.r);
  return out;
}

std::vector<Camera*> Graphics::CamerasInDrawOrder() { return FindDrawables().cameras; }

Camera* Graphics::MainCamera() {
  if (FindState()) return MainOf(Lists().cameras);
  // No running Engine's lists to ask: walk the scenes.
  std::vector<Camera*> cams;
  for (Camera* c : SceneManager::FindObjectsOfType<Camera>())
    if (c->enabled()) cams.push_back(c);
  return MainOf(cams);
}

void Graphics::RenderCamera(Camera& camera, IDrawSurface& surface) {
  if (camera.clearBackground) surface.Clear(camera.backgroundColor);
  ParentPoses parents;
  CullView view(camera, surface, parents);
  for (const Entry& e : Sorted(camera.cullingMask)) DrawSprite(view, *e.r, surface);
}

void Graphics::RenderFrame(IDrawSurface& surface) {
  DropUndrawnSpriteSurfaces();
  ++S().serial;
  S().lastUnchanged = false;
  S().lastChangesKnown = false;
  DrawFrame(surface);
}

FrameSignature Graphics::Sign(IDrawSurface& surface) {
  ++S().serial;
  return SignFrame(surface);
}

bool Graphics::RenderFrameIfChanged(IDrawSurface& surface, ShownFrame& shown, bool partial) {
  DropUndrawnSpriteSurfaces();
  FrameSignature sig = Sign(surface);
  const bool same = shown.valid && !sig.Forced() && sig.Value() == shown.signature;
  State& st = S();
  st.lastUnchanged = same;
  st.lastChangesKnown = same;
  st.lastChanges.clear();
  if (same) return false;
  const PixelRect whole{0, 0, surface.Width(), surface.Height()};
  ChangedAreas areas;
  areas.rects.push_back(whole);
  if (partial && shown.valid && !sig.Forced() && !sig.WholeFrame() && sig.Unbounded() == shown.unbounded) {
    ChangedAreas changed = ChangedBounds(shown.drawn, sig.drawn(), whole);
    st.lastChangesKnown = true;
    st.lastChanges = changed.rects;
    // A change over most of the screen costs no less drawn whole.
    if (changed.Area() * 2 < whole.Area()) areas = std::move(changed);
  }
  // Same serial: passes may draw what they gathered to sign. An empty list: the same calls in
  // an order that changes no overlap, nothing to draw.
  long long drew = 0;
  shown.lastDrawnAreas.clear();
  if (areas.rects.size() == 1 && areas.rects[0] == whole) {
    DrawFrame(surface);
    drew = whole.Area();
    shown.lastDrawnAreas.push_back(whole);
  } else if (!areas.rects.empty()) {
    if (surface.SetClip(&areas.rects.front())) {
      // One walk draws every area.
      ClipListSurface clipped(surface, areas.rects);
      DrawFrame(clipped);
      drew = areas.Area();
      shown.lastDrawnAreas = areas.rects;
    } else {
      DrawFrame(surface);
      drew = whole.Area();
      shown.lastDrawnAreas.push_back(whole);
    }
    surface.SetClip(nullptr);
  }
  shown.signature = sig.Value();
  shown.valid = !sig.Forced();
  shown.unbounded = sig.Unbounded();
  shown.drawn = sig.TakeDrawn();
  shown.lastDrawnPixels = drew;
  return true;
}

bool Graphics::LastFrameUnchanged() {
  State* s = FindState();
  return s && s->lastUnchanged;
}

bool Graphics::LastFrameUnchangedAt(Vector2 screen) {
  State* s = FindState();
  if (!s || !s->lastChangesKnown) return false;
  // A pixel's margin about the point, for rounding on either side.
  const int x = static_cast<int>(std::floor(screen.x)), y = static_cast<int>(std::floor(screen.y));
  const PixelRect around{x - 1, y - 1, x + 2, y + 2};
  for (const PixelRect& r : s->lastChanges)
    if (r.Intersects(around)) return false;
  return true;
}

uint64_t Graphics::FrameSerial() {
  State* s = FindState();
  return s ? s->serial : 0;
}

FrameSignature* Graphics::Signing() {
  State* s = FindState();
  return s ? s->signing : nullptr;
}

Camera* Graphics::FrameMainCamera() {
  if (State* s = FindState(); s && s->walking)
    if (Camera* c = s->frameMain.Get(); c && c->isActiveAndEnabled()) return c;
  return Camera::main();
}

uint64_t Graphics::AddPass(int order, std::function<void(IDrawSurface&)> pass) {
  return S().passes.Add({order, std::move(pass)});
}

// A pass removed while the passes run is not called again.
void Graphics::RemovePass(uint64_t id) {
  if (State* s = FindState()) s->passes.Remove(id);
}

namespace detail {
void AddGraphicsService(ServiceSet& set) { AddStateService<State>(set); }
}  // namespace detail

}  // namespace engine
