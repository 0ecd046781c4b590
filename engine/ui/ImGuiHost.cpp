#include "engine/ui/ImGuiHost.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/backend/Input.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The SDL renderer backend's own record (imgui_impl_sdlrenderer.cpp, 1.86): we clear its font
// texture before shutting it down when the renderer that owns the texture may be gone already
// (destroying a renderer frees its textures).
struct SdlRendererBackendData {
  SDL_Renderer* SDLRenderer;
  SDL_Texture* FontTexture;
};

bool g_platformUp = false;
bool g_rendererUp = false;
SDL_Renderer* g_renderer = nullptr;
// What Start was given, for the context made later.
SDL_Window* g_window = nullptr;
SDL_Renderer* g_hostRenderer = nullptr;
std::string g_iniPath;

int EventWatch(void*, SDL_Event* e) {
  if (g_platformUp && ImGui::GetCurrentContext()) ImGui_ImplSDL2_ProcessEvent(e);
  return 1;
}

void InitRenderer(SDL_Renderer* r) {
  if (g_rendererUp || !r) return;
  ImGui_ImplSDLRenderer_Init(r);
  g_renderer = r;
  g_rendererUp = true;
}

// Our key codes index io.KeysDown; the map tells ImGui which are which.
void MapKeys(ImGuiIO& io) {
  auto k = [](KeyCode c) { return static_cast<int>(c); };
  io.KeyMap[ImGuiKey_Tab] = k(KeyCode::Tab);
  io.KeyMap[ImGuiKey_LeftArrow] = k(KeyCode::LeftArrow);
  io.KeyMap[ImGuiKey_RightArrow] = k(KeyCode::RightArrow);
  io.KeyMap[ImGuiKey_UpArrow] = k(KeyCode::UpArrow);
  io.KeyMap[ImGuiKey_DownArrow] = k(KeyCode::DownArrow);
  io.KeyMap[ImGuiKey_Delete] = k(KeyCode::Delete);
  io.KeyMap[ImGuiKey_Backspace] = k(KeyCode::Backspace);
  io.KeyMap[ImGuiKey_Space] = k(KeyCode::Space);
  io.KeyMap[ImGuiKey_Enter] = k(KeyCode::Return);
  io.KeyMap[ImGuiKey_Escape] = k(KeyCode::Escape);
  io.KeyMap[ImGuiKey_A] = k(KeyCode::A);
  io.KeyMap[ImGuiKey_C] = k(KeyCode::C);
  io.KeyMap[ImGuiKey_V] = k(KeyCode::V);
  io.KeyMap[ImGuiKey_X] = k(KeyCode::X);
  io.KeyMap[ImGuiKey_Y] = k(KeyCode::Y);
  io.KeyMap[ImGuiKey_Z] = k(KeyCode::Z);
}

void FeedInput(ImGuiIO& io) {
  float h = static_cast<float>(Screen::height());
  io.DisplaySize = ImVec2(static_cast<float>(Screen::width()), h);
  io.DeltaTime = std::max(Time::UnscaledDeltaTime(), 1e-4f);
  Vector2 m = Input::mousePosition();
  bool down[3] = {false, false, false};
  for (int b = 0; b < 3; ++b) down[b] = Input::GetMouseButton(b) || Input::GetMouseButtonDown(b);
  if (Input::touchCount() > 0) {
    Touch t = Input::GetTouch(0);
    m = t.position;
    down[0] = t.phase != TouchPhase::Ended;
  }
  io.MousePos = ImVec2(m.x, h - m.y);
  for (int b = 0; b < 3; ++b) io.MouseDown[b] = down[b];
  Vector2 wheel = Input::mouseScrollDelta();
  io.MouseWheel += wheel.y;
  io.MouseWheelH += wheel.x;
  for (int i = 1; i < static_cast<int>(KeyCode::Count) && i < 512; ++i) io.KeysDown[i] = Input::GetKey(static_cast<KeyCode>(i));
  io.KeyCtrl = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
  io.KeyShift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
  io.KeyAlt = Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt);
}

// Once the font texture is made, the atlas's pixels and the font file it was built from are
// not needed again (a restart builds a new atlas): about 2 MB.
void DropFontSources() {
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  if (atlas->Locked || !atlas->TexID || !(atlas->TexPixelsRGBA32 || atlas->TexPixelsAlpha8)) return;
  atlas->ClearTexData();
  atlas->ClearInputData();
}

}  // namespace

bool ImGuiHost::Start(Mode mode, SDL_Window* window, SDL_Renderer* renderer) {
  Shutdown();
  if (mode == Mode::None) return true;
  if (mode == Mode::Window && (!window || !renderer)) {
    Log("ImGui: a window host needs the SDL window and renderer");
    return false;
  }
  // The context is made when a tool first asks for a frame (Use).
  g_window = window;
  g_hostRenderer = renderer;
  mode_ = mode;
  frames_ = 0;
  wanted_ = running_ = frameDone_ = false;
  idleFrames_ = 0;
  return true;
}

void ImGuiHost::CreateContext() {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  if (mode_ == Mode::Window) {
    g_iniPath = Paths::PersistentDataPath() + "/imgui.ini";
    io.IniFilename = g_iniPath.c_str();
  }
  ImGui::StyleColorsDark();
  fontSize_ = std::round(std::clamp(static_cast<float>(Screen::height()) / 60.0f, 14.0f, 32.0f));
  std::error_code ec;
  if (std::filesystem::is_regular_file(kFontPath, ec)) {
    io.Fonts->AddFontFromFileTTF(kFontPath, fontSize_, nullptr, io.Fonts->GetGlyphRangesCyrillic());
  } else {
    Log(std::string("ImGui: ") + kFontPath + " is missing; Cyrillic will not show (install fonts-dejavu-core)");
    ImFontConfig cfg;
    cfg.SizePixels = fontSize_;
    io.Fonts->AddFontDefault(&cfg);
  }
  io.Fonts->Build();
  ImGui::GetStyle().ScaleAllSizes(std::max(1.0f, fontSize_ / 16.0f));
  if (mode_ == Mode::Window) {
    ImGui_ImplSDL2_InitForSDLRenderer(g_window);
    g_platformUp = true;
    SDL_AddEventWatch(EventWatch, nullptr);
    InitRenderer(g_hostRenderer);
  } else {
    MapKeys(io);
    io.BackendPlatformName = "engine_input";
  }
}

void ImGuiHost::DestroyContext() {
  if (frameActive_) {
    ImGui::EndFrame();
    frameActive_ = false;
  }
  rendered_ = false;
  running_ = false;
  if (g_rendererUp) {
    // The renderer may have been destroyed with its backend, and its textures with it.
    auto* bd = static_cast<SdlRendererBackendData*>(ImGui::GetIO().BackendRendererUserData);
    if (bd) bd->FontTexture = nullptr;
    ImGui::GetIO().Fonts->SetTexID(0);
    ImGui_ImplSDLRenderer_Shutdown();
    g_rendererUp = false;
    g_renderer = nullptr;
  }
  if (g_platformUp) {
    SDL_DelEventWatch(EventWatch, nullptr);
    ImGui_ImplSDL2_Shutdown();
    g_platformUp = false;
  }
  if (ImGui::GetCurrentContext()) {
    ImGui::GetIO().BackendPlatformName = nullptr;
    ImGui::DestroyContext();
  }
}

void ImGuiHost::Shutdown() {
  if (mode_ == Mode::None) return;
  DestroyContext();
  g_window = nullptr;
  g_hostRenderer = nullptr;
  wanted_ = false;
  mode_ = Mode::None;
}

bool ImGuiHost::HasContext() { return ImGui::GetCurrentContext() != nullptr; }

bool ImGuiHost::Use() {
  if (mode_ == Mode::None) return false;
  wanted_ = true;
  // A window opened mid-frame shows in this frame, unless this frame's ImGui is drawn already.
  if (!frameActive_ && !frameDone_) StartFrame();
  return frameActive_;
}

bool ImGuiHost::WantCaptureMouse() { return running_ && ImGui::GetCurrentContext() && ImGui::GetIO().WantCaptureMouse; }
bool ImGuiHost::WantCaptureKeyboard() { return running_ && ImGui::GetCurrentContext() && ImGui::GetIO().WantCaptureKeyboard; }
bool ImGuiHost::WantTextInput() { return running_ && ImGui::GetCurrentContext() && ImGui::GetIO().WantTextInput; }

void ImGuiHost::BeginFrame() {
  if (mode_ == Mode::None) return;
  if (frameActive_) {
    // Last frame was never drawn or closed.
    ImGui::EndFrame();
    frameActive_ = false;
  }
  frameDone_ = false;
  // Frames run only while some tool used the last one; the context goes after a while idle.
  bool wanted = wanted_;
  wanted_ = false;
  if (!wanted) {
    running_ = false;
    if (ImGui::GetCurrentContext() && ++idleFrames_ >= kIdleFramesBeforeRelease) DestroyContext();
    return;
  }
  StartFrame();
}

void ImGuiHost::StartFrame() {
  idleFrames_ = 0;
  if (!ImGui::GetCurrentContext()) CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  if (mode_ == Mode::Window) {
    if (g_rendererUp) {
      ImGui_ImplSDLRenderer_NewFrame();
      DropFontSources();
    }
    ImGui_ImplSDL2_NewFrame();
  } else {
    FeedInput(io);
  }
  ImGui::NewFrame();
  frameActive_ = true;
  running_ = true;
  rendered_ = false;
  ++frames_;
}

void ImGuiHost::DrawPass(void* sdlRenderer) {
  if (FrameSignature* sig = Graphics::Signing()) {
    SignPass(*sig);
    return;
  }
  if (!ImGui::GetCurrentContext()) return;
  if (frameActive_) {
    ImGui::Render();
    frameActive_ = false;
    frameDone_ = true;
  } else if (!rendered_) {
    return;
  }
  rendered_ = false;
  if (mode_ == Mode::Null) return;
  auto* r = static_cast<SDL_Renderer*>(sdlRenderer);
  if (!g_rendererUp) InitRenderer(r);
  if (!g_rendererUp || r != g_renderer) return;
  ImGui_ImplSDLRenderer_NewFrame();
  DropFontSources();
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

void ImGuiHost::SignPass(FrameSignature& sig) {
  // Ends the frame here, as drawing would; the drawing that may follow uses its draw data.
  if (!frameActive_ || !ImGui::GetCurrentContext()) return;
  ImGui::Render();
  frameActive_ = false;
  frameDone_ = true;
  rendered_ = true;
  if (mode_ == Mode::Null) return;
  const ImDrawData* data = ImGui::GetDrawData();
  if (!data) return;
  // ImGui sets its own clips, so it cannot draw into part of a frame.
  if (data->CmdListsCount > 0) sig.NeedWholeFrame();
  sig.Add(data->CmdListsCount);
  for (int i = 0; i < data->CmdListsCount; ++i) {
    const ImDrawList* list = data->CmdLists[i];
    sig.Add(list->VtxBuffer.Data, static_cast<size_t>(list->VtxBuffer.Size) * sizeof(ImDrawVert));
    sig.Add(list->IdxBuffer.Data, static_cast<size_t>(list->IdxBuffer.Size) * sizeof(ImDrawIdx));
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      sig.Add(cmd.ClipRect.x), sig.Add(cmd.ClipRect.y), sig.Add(cmd.ClipRect.z), sig.Add(cmd.ClipRect.w);
      sig.Add(reinterpret_cast<uintptr_t>(cmd.TextureId));
      sig.Add(cmd.VtxOffset), sig.Add(cmd.IdxOffset), sig.Add(cmd.ElemCount);
      if (cmd.UserCallback) sig.Invalidate();
    }
  }
}

void ImGuiHost::EndFrame() {
  frameDone_ = true;
  if (!frameActive_ || !ImGui::GetCurrentContext()) return;
  ImGui::Render();
  frameActive_ = false;
}

}  // namespace engine
