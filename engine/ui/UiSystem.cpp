#include "engine/ui/UiSystem.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "engine/backend/Backend.h"
#include "engine/backend/WindowBackend.h"
#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "engine/render/Graphics.h"
#include "engine/ui/ButtonHotKey.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ImGuiHost.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiTraversal.h"

namespace engine::ui {

namespace {

// Lives as long as the systems of the engine it was installed on: they hold it, so when that
// engine goes (and its systems with it) the weak handle below expires.
struct Token {};

struct Context {
  std::weak_ptr<Token> token;
  Engine* engine = nullptr;
  uint64_t systems[4] = {0, 0, 0, 0};
  uint64_t uiPass = 0, imguiPass = 0;
  std::vector<Ref<UiBehaviour>> layout;
  std::vector<Ref<Canvas>> canvases;
  std::vector<Ref<Selectable>> selectables;
  std::vector<Ref<ButtonHotKey>> hotKeys;
  std::string pendingText, frameText;
  bool textWatch = false;
};
Context& C() {
  static Context c;
  return c;
}

constexpr int kImGuiPassOrder = 10000;

bool InstalledOn(Engine& e) {
  Context& c = C();
  return !c.token.expired() && c.engine == &e;
}

template <class T>
void AddUnique(std::vector<Ref<T>>& list, T* item) {
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
  for (auto& r : list)
    if (r.Get() == item) return;
  list.push_back(item);
}

int TextWatch(void*, SDL_Event* e) {
  // ImGui's own text fields take the keyboard first.
  if (e->type == SDL_TEXTINPUT && !ImGuiHost::WantTextInput()) C().pendingText += e->text.text;
  return 1;
}

void InputPhase() {
  Context& ctx = C();
  ctx.frameText.swap(ctx.pendingText);
  ctx.pendingText.clear();
  ImGuiHost::BeginFrame();
  EventSystem::Process();
  Context& c = C();
  auto keys = c.hotKeys;
  for (auto& r : keys)
    if (ButtonHotKey* h = r.Get()) h->Poll();
  std::erase_if(c.hotKeys, [](const Ref<ButtonHotKey>& r) { return !r; });
}

void RefreshSelectables() {
  Context& c = C();
  std::erase_if(c.selectables, [](const Ref<Selectable>& r) { return !r; });
  for (auto& r : c.selectables)
    if (r->isActiveAndEnabled()) r->RefreshTint();
}

void RemovePasses() {
  Context& c = C();
  if (c.uiPass) Graphics::RemovePass(c.uiPass);
  if (c.imguiPass) Graphics::RemovePass(c.imguiPass);
  c.uiPass = c.imguiPass = 0;
}

void StartImGui(IBackend* backend) {
  if (!backend) {
    ImGuiHost::Start(ImGuiHost::Mode::None);
    return;
  }
  switch (backend->Kind()) {
    case BackendKind::Headless:
      ImGuiHost::Start(ImGuiHost::Mode::None);
      break;
    case BackendKind::Offscreen:
      ImGuiHost::Start(ImGuiHost::Mode::Offscreen);
      break;
    case BackendKind::Window: {
      if (!C().textWatch) {
        SDL_AddEventWatch(TextWatch, nullptr);
        C().textWatch = true;
      }
      auto* w = dynamic_cast<WindowBackend*>(backend);
      if (w && w->window() && w->renderer()) ImGuiHost::Start(ImGuiHost::Mode::Window, w->window(), w->renderer());
      else Log("UI: the window backend is not open; ImGui stays off");
      break;
    }
  }
}

}  // namespace

void Install(Engine& engine, IBackend* backend) {
  Context& c = C();
  if (!InstalledOn(engine)) {
    RemovePasses();
    // The old engine's systems went with it; only forget them. Registrations stay: components
    // enabled before the install are on this engine, and dead ones drop out by themselves.
    c.token.reset();
    for (uint64_t& id : c.systems) id = 0;
    auto token = std::make_shared<Token>();
    c.token = token;
    c.engine = &engine;
    EventSystem::Reset();
    UiRenderer::Reset();
    c.systems[0] = engine.AddSystem(Phase::Input, [token] { InputPhase(); });
    c.systems[1] = engine.AddSystem(Phase::Render, [token] {
      LayoutSystem::Run();
      RefreshSelectables();
    });
    c.systems[2] = engine.AddSystem(Phase::EndOfFrame, [token] {
      LayoutSystem::Run();
      ImGuiHost::EndFrame();
    });
    c.uiPass = Graphics::AddPass(Graphics::kUiPassOrder, [](IDrawSurface& s) { UiRenderer::Draw(s); });
    c.imguiPass = Graphics::AddPass(kImGuiPassOrder, [](IDrawSurface& s) { ImGuiHost::DrawPass(s.NativeRenderer()); });
    ImGuiHost::Start(ImGuiHost::Mode::None);
  }
  if (backend) StartImGui(backend);
}

void Uninstall() {
  Context& c = C();
  if (c.textWatch) {
    SDL_DelEventWatch(TextWatch, nullptr);
    c.textWatch = false;
  }
  if (!c.token.expired() && Engine::Exists() && &Engine::Get() == c.engine)
    for (uint64_t id : c.systems)
      if (id) c.engine->RemoveSystem(id);
  RemovePasses();
  ImGuiHost::Shutdown();
  c.token.reset();
  c.engine = nullptr;
  for (uint64_t& id : c.systems) id = 0;
  EventSystem::Reset();
  UiRenderer::Reset();
}

bool IsInstalled() { return Engine::Exists() && InstalledOn(Engine::Get()); }

void EnsureInstalled() {
  if (!Engine::Exists()) return;
  if (!InstalledOn(Engine::Get())) Install(Engine::Get(), nullptr);
}

void RegisterLayoutController(UiBehaviour* c) { AddUnique(C().layout, c); }
void RegisterCanvas(Canvas* c) { AddUnique(C().canvases, c); }

const std::string& TypedText() { return C().frameText; }
void QueueTypedText(std::string_view text) { C().pendingText += text; }

std::vector<Canvas*> Canvases() {
  Context& c = C();
  std::erase_if(c.canvases, [](const Ref<Canvas>& r) { return !r; });
  std::vector<Canvas*> out;
  out.reserve(c.canvases.size());
  for (auto& r : c.canvases) out.push_back(r.Get());
  return out;
}
void RegisterSelectable(Selectable* s) { AddUnique(C().selectables, s); }
void RegisterHotKey(ButtonHotKey* h) { AddUnique(C().hotKeys, h); }

std::vector<UiBehaviour*> LayoutControllers() {
  Context& c = C();
  std::erase_if(c.layout, [](const Ref<UiBehaviour>& r) { return !r; });
  std::vector<UiBehaviour*> out;
  out.reserve(c.layout.size());
  for (auto& r : c.layout) out.push_back(r.Get());
  return out;
}

}  // namespace engine::ui
