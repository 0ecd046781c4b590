// Dear ImGui for the level editor and developer tools, hosted on the game's SDL2 window or
// drawn into the offscreen renderer, with DejaVu Sans (Latin and Cyrillic) as its font.
//
// A frame opens in the Input phase and is drawn by a Graphics pass after the UI, so tools
// call ImGui from Update or LateUpdate, and only when Use() says a frame is open:
//
//   if (engine::ImGuiHost::Use()) {
//     ImGui::Begin("Редактор");
//     ...
//     ImGui::End();
//   }
//
// Nothing of ImGui exists until a tool calls Use(): the context and its font are made then
// and a frame opens at once; frames then run while some tool calls Use() each frame. When
// none has for a while the context goes again.
//
// A headless run has no ImGui frame at all (Mode::None); Mode::Null runs frames without
// drawing anything, for tests of tool code. The offscreen and null hosts read the mouse and
// keys from Input; the window host takes SDL's events itself. No ini file is written except
// in the window, where it goes to the persistent data folder.
#pragma once

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class FrameSignature;

class ImGuiHost {
 public:
  enum class Mode { None, Null, Offscreen, Window };

  // Starts (or restarts) ImGui in a mode; Window needs the SDL window and renderer, Offscreen
  // takes the renderer it draws with from the first frame drawn. False with a log line when
  // it cannot start.
  static bool Start(Mode mode, SDL_Window* window = nullptr, SDL_Renderer* renderer = nullptr);
  static void Shutdown();
  static Mode mode() { return mode_; }

  // A tool that wants to draw this frame (and the next): true when ImGui calls are allowed now.
  static bool Use();
  // Between the frame's start (Input phase) and its drawing: ImGui calls are allowed.
  static bool FrameActive() { return frameActive_; }
  // Whether the ImGui context exists now.
  static bool HasContext();
  // Idle frames after which an unused context goes.
  static constexpr int kIdleFramesBeforeRelease = 120;
  // ImGui windows want the pointer, the keyboard, or text typing.
  static bool WantCaptureMouse();
  static bool WantCaptureKeyboard();
  static bool WantTextInput();
  // Pixel size of the font ImGui draws with.
  static float FontSize() { return fontSize_; }
  // Frames started so far by this host.
  static int FrameCount() { return frames_; }

  // UI system only.
  static void BeginFrame();
  // While a frame is signed (Graphics::Signing()), ends the ImGui frame and signs what it
  // would draw; the drawing of that frame then draws it.
  static void DrawPass(void* sdlRenderer);
  static void EndFrame();

 private:
  static inline Mode mode_ = Mode::None;
  static void SignPass(FrameSignature& sig);
  static void StartFrame();
  static void CreateContext();
  static void DestroyContext();

  static inline bool frameActive_ = false;
  static inline bool rendered_ = false;  // ended by signing, not drawn yet
  static inline float fontSize_ = 16;
  static inline int frames_ = 0;
  static inline bool wanted_ = false;   // Use() was called since the last frame began
  static inline bool running_ = false;    // a frame was started since the last Input phase
  static inline bool frameDone_ = false;  // this frame's ImGui was ended
  static inline int idleFrames_ = 0;
};

}  // namespace engine
