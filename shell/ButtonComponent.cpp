/*
 * Connects clicks and an optional hot key to the virtual OnClick, and offers subclasses guards to
 * test inside it. A subclass that overrides Start or Update must call the base version, or it
 * loses the click binding or the hot key.
 */
#include "shell/ButtonComponent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "shell/ShellServices.h"

void ButtonComponent::Start() {
  engine::Button* b = GetComponent<engine::Button>();
  button_ = b;
  if (b) b->onClick.AddListener(this, [this] { OnClick(); });
}

void ButtonComponent::Update() {
  engine::KeyCode key = hotKey();
  if (key == engine::KeyCode::None || ShellServices::ConsoleOpen()) return;
  if (!engine::Input::GetKeyDown(key)) return;
  // Goes through the button instead of calling OnClick, so every listener on it takes part.
  if (engine::Button* b = button_.Get()) b->Press();
}

bool ButtonComponent::ContinueGuard() const {
  return !ShellServices::TutorialIsActive() || ShellServices::HasContinueMarker(*gameObject());
}

bool ButtonComponent::HighlightGuard() const {
  return !ShellServices::TutorialIsActive() || ShellServices::HasHighlightMarker(*gameObject());
}

bool ButtonComponent::HighlightInParentsGuard() const {
  if (!ShellServices::TutorialIsActive()) return true;
  for (const engine::GameObject* g = gameObject(); g; g = g->parent())
    if (ShellServices::HasHighlightMarker(*g)) return true;
  return false;
}

bool ButtonComponent::MetaGuard() {
  // The loaded check comes first because meta is dereferenced only after it passes.
  return ShellServices::MetaSceneLoaded() && ShellServices::meta->MetaInteractable();
}
