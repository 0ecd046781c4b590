// The UI of an Engine: a service the Engine makes at its start (see engine/core/Service.h),
// so a canvas or button made before any frame works. It routes the pointer and hot keys in the
// Input phase (after the backend's events), lays out after the late updates (Render phase) and
// at the end of the frame, draws as a Graphics pass over the cameras, and hosts ImGui.
//
// The game calls Install once the backend is open, to host ImGui on it:
//
//   engine::Runner runner(engine, opts.backend);
//   if (!runner.Open(error)) ...;
//   engine::ui::Install(engine, &runner.backend());
//
// Without that call the UI works without ImGui. Everything registered here belongs to the
// running Engine and goes with it, ImGui included.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class IBackend;
class UiBehaviour;
class Canvas;
class Selectable;
class ButtonHotKey;

namespace ui {

// ImGui follows the backend: hosted on the window of a window backend, drawn into the
// offscreen renderer of an offscreen one, and absent for a headless run or no backend.
// `engine` must be the running Engine.
void Install(Engine& engine, IBackend* backend = nullptr);
// Takes ImGui (and the window's text input) off the backend; the UI itself stays with the Engine.
void Uninstall();
// Whether an Engine runs, and with it the UI.
bool IsInstalled();

// Component registration (the components call these when they wake or are enabled).
void RegisterCanvas(Canvas* c);
void RegisterLayoutController(UiBehaviour* c);
void RegisterSelectable(Selectable* s);
void RegisterHotKey(ButtonHotKey* h);
// Live, registered layout groups and size fitters.
std::vector<UiBehaviour*> LayoutControllers();
// Live canvases in the order they first woke (hierarchy order within a scene load).
std::vector<Canvas*> Canvases();

// Text the player typed this frame (SDL text input in a window), for input fields.
const std::string& TypedText();
// Adds text as if typed; it arrives with the next frame's input.
void QueueTypedText(std::string_view text);

}  // namespace ui
}  // namespace engine
