/*
 * Keeps the UI state of the running Engine in one UiService and does the per-frame work in the
 * phases that service is stepped through. The free functions are its front: registration and
 * queued text reach it through S(), while the queries use FindService and answer with something
 * empty when there is none. Components are held as Refs, so a destroyed one reads as null and is
 * dropped when its list is next pruned. Typed text gathers in pendingText and becomes readable as
 * frameText at the next Input phase.
 */
#include "engine/ui/UiSystem.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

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

namespace engine {
namespace ui {

namespace {

constexpr int kImGuiPassOrder = 10000;

// Registering again keeps the first position: A, B, A leaves A, B. Canvases() relies on this for
// its waking order.
template <class T>
void AddUnique(std::vector<Ref<T>>& list, T* item) {
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
  for (auto& r : list)
    if (r.Get() == item) return;
  list.push_back(item);
}

// Prunes first, so the result holds no nulls. The pointers are a snapshot that owns nothing: use
// them at once, not across frames.
template <class T>
std::vector<T*> Live(std::vector<Ref<T>>& list) {
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
  std::vector<T*> out;
  out.reserve(list.size());
  for (auto& r : list) out.push_back(r.Get());
  return out;
}

// The running Engine's UI: made with the Engine, so a component made before any frame finds
// it. It routes the pointer and hot keys in the Input phase (after the backend's events), lays
// out in the Render phase and at the end of the frame, draws the canvases and ImGui as Graphics
// passes, and takes ImGui down when the Engine goes.
class UiService final : public EngineService {
 public:
  std::vector<Ref<UiBehaviour>> layout;
  std::vector<Ref<Canvas>> canvases;
  std::vector<Ref<Selectable>> selectables;
  std::vector<Ref<ButtonHotKey>> hotKeys;
  std::string pendingText, frameText;
  bool textWatch = false;

  UiService() {
    uiPass_ = Graphics::AddPass(Graphics::kUiPassOrder, [](IDrawSurface& s) { UiRenderer::Draw(s); });
    imguiPass_ = Graphics::AddPass(kImGuiPassOrder, [](IDrawSurface& s) { ImGuiHost::DrawPass(s.NativeRenderer()); });
  }
  // The event watch holds a raw `this`, so it has to be gone before the object is.
  // ImGuiHost::Shutdown also runs here when Uninstall has already called it.
  ~UiService() override {
    StopTextWatch();
    ImGuiHost::Shutdown();
    Graphics::RemovePass(uiPass_);
    Graphics::RemovePass(imguiPass_);
  }

  void Step(Phase phase) override {
    switch (phase) {
      case Phase::Input:
        InputPhase();
        break;
      case Phase::Render:
        LayoutSystem::Run();
        RefreshSelectables();
        break;
      case Phase::EndOfFrame:
        // A second layout run, for whatever changed after the Render phase. EndFrame closes the
        // ImGui frame that InputPhase began.
        LayoutSystem::Run();
        ImGuiHost::EndFrame();
        break;
      case Phase::Tweens:
        break;
    }
  }

  void StartTextWatch() {
    // SDL keeps a watch once per call, so adding it twice would deliver each typed character
    // twice.
    if (textWatch) return;
    SDL_AddEventWatch(TextWatch, this);
    textWatch = true;
  }
  void StopTextWatch() {
    if (!textWatch) return;
    SDL_DelEventWatch(TextWatch, this);
    textWatch = false;
  }

 private:
  static int TextWatch(void* self, SDL_Event* e) {
    // ImGui's own text fields take the keyboard first.
    if (e->type == SDL_TEXTINPUT && !ImGuiHost::WantTextInput())
      static_cast<UiService*>(self)->pendingText += e->text.text;
    // SDL ignores what an event watch returns, so this filters nothing.
    return 1;
  }

  void InputPhase() {
    // With "ab" pending and "x" from the last frame, the swap makes "ab" current and the clear
    // drops "x". Text that arrives later in this phase waits for the next frame.
    frameText.swap(pendingText);
    pendingText.clear();
    ImGuiHost::BeginFrame();
    EventSystem::Process();
    // Polls a copy, so a hot key registered during a Poll cannot invalidate the loop. Each Ref is
    // checked again at its turn, in case an earlier Poll destroyed it.
    auto keys = hotKeys;
    for (auto& r : keys)
      if (ButtonHotKey* h = r.Get()) h->Poll();
    std::erase_if(hotKeys, [](const Ref<ButtonHotKey>& r) { return !r; });
  }

  void RefreshSelectables() {
    // The loop below uses each Ref unchecked, which holds because the dead ones go here.
    std::erase_if(selectables, [](const Ref<Selectable>& r) { return !r; });
    for (auto& r : selectables)
      if (r->isActiveAndEnabled()) r->RefreshTint();
  }

  uint64_t uiPass_ = 0, imguiPass_ = 0;
};

UiService& S() { return Engine::GetService<UiService>(); }

void StartImGui(UiService& ui, IBackend* backend) {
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
      // Comes before the window check, so typed text is collected even when ImGui stays off.
      ui.StartTextWatch();
      auto* w = dynamic_cast<WindowBackend*>(backend);
      if (w && w->window() && w->renderer()) ImGuiHost::Start(ImGuiHost::Mode::Window, w->window(), w->renderer());
      else Log("UI: the window backend is not open; ImGui stays off");
      break;
    }
  }
}

}  // namespace

void Install(Engine& engine, IBackend* backend) {
  // S() finds the service of the running Engine, whichever one was passed, so a mismatch has to
  // stop here.
  if (Engine::Current() != &engine) throw std::logic_error("ui::Install: the engine given is not the running one");
  if (backend) StartImGui(S(), backend);
}

void Uninstall() {
  auto* ui = Engine::FindService<UiService>();
  if (ui) ui->StopTextWatch();
  ImGuiHost::Shutdown();
}

bool IsInstalled() { return Engine::FindService<UiService>() != nullptr; }

void RegisterLayoutController(UiBehaviour* c) { AddUnique(S().layout, c); }
void RegisterCanvas(Canvas* c) { AddUnique(S().canvases, c); }
void RegisterSelectable(Selectable* s) { AddUnique(S().selectables, s); }
void RegisterHotKey(ButtonHotKey* h) { AddUnique(S().hotKeys, h); }

// The reference is to a buffer that changes at the next Input phase; copy the text to keep it
// longer.
const std::string& TypedText() {
  if (auto* ui = Engine::FindService<UiService>()) return ui->frameText;
  static const std::string none;
  return none;
}
void QueueTypedText(std::string_view text) { S().pendingText += text; }

std::vector<Canvas*> Canvases() {
  auto* ui = Engine::FindService<UiService>();
  return ui ? Live(ui->canvases) : std::vector<Canvas*>{};
}

std::vector<UiBehaviour*> LayoutControllers() {
  auto* ui = Engine::FindService<UiService>();
  return ui ? Live(ui->layout) : std::vector<UiBehaviour*>{};
}

}  // namespace ui

namespace detail {
// UiService is local to this source file, so this function is how the Engine's set gets one.
// Steps::Yes matters because input, layout and tints all hang on Step.
void AddUiService(ServiceSet& set) { set.Add(std::make_unique<ui::UiService>(), ServiceSet::Steps::Yes); }
}  // namespace detail

}  // namespace engine
