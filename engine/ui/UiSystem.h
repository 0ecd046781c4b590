// Hooks the UI into an Engine: pointer routing and hot keys in the Input phase, the layout
// pass after the late updates (Render phase) and at the end of the frame, drawing as a
// Graphics pass over the cameras, and the ImGui host.
//
// The game calls Install once the backend is open, so the UI reads the input of the same frame:
//
//   engine::Runner runner(engine, opts.backend);
//   if (!runner.Open(error)) ...;
//   engine::ui::Install(engine, &runner.backend());
//
// Without that call, the first enabled Canvas installs the UI on the running engine by itself
// (no ImGui then). Installing again on the same engine only sets up the ImGui host for the
// backend given; a new Engine needs a new Install (the old one's systems went with it).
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
void Install(Engine& engine, IBackend* backend = nullptr);
// Takes the UI off the running engine and shuts ImGui down.
void Uninstall();
// Whether the UI is installed on the running engine.
bool IsInstalled();
// Installs on the running engine when it is not yet (no ImGui).
void EnsureInstalled();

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
