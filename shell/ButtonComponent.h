// Base of every button of the game: binds the engine Button on its object to OnClick when it
// first runs, and presses the button when its hot key goes down (not while the developer
// console is open, and, like a tap, only while the button is interactable).
//
// The guards: during a tutorial some buttons react only with a tutorial marker on their object
// (or a parent), and meta buttons not while the meta scene is busy.
#pragma once

#include "engine/backend/Input.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

class ButtonComponent : public engine::Component {
 public:
  // None: no hot key.
  virtual engine::KeyCode hotKey() const { return engine::KeyCode::None; }
  // Called once per click.
  virtual void OnClick() {}

  engine::Button* button() const { return button_.Get(); }

  void Start() override;
  void Update() override;

 protected:
  // No tutorial runs, or this object carries the continue marker.
  bool ContinueGuard() const;
  // No tutorial runs, or this object carries the highlight marker.
  bool HighlightGuard() const;
  // No tutorial runs, or this object or a parent carries the highlight marker.
  bool HighlightInParentsGuard() const;
  // The meta scene is loaded and not busy.
  static bool MetaGuard();

 private:
  engine::Ref<engine::Button> button_;
};
