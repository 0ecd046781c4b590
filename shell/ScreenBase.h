// Base of every screen and popup. When created it registers with the screens registry of the
// loaded scenes (which moves it under itself); it is shown and hidden only through the
// registry, by its `screenType`. Subclasses override Show and Hide and call the base; one that
// overrides only one of the two Show operations brings the other in with `using ScreenBase::Show;`.
//
//   { "type": "ScreenBase", "screenType": "Settings", "soundOnOpen": true, "soundOnClose": true }
#pragma once

#include <any>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "shell/ScreenType.h"

class Screens;
class ScreenAnimator;

class ScreenBase : public engine::Component {
 public:
  ScreenType screenType = ScreenType::None;
  bool soundOnOpen = false;
  bool soundOnClose = false;
  // Moved to the registry's first child position when registered (drawn below the others).
  bool overlayScreen = false;
  // The root the screen came in (its UI scene's root) is destroyed once the screen has moved.
  bool destroyParent = true;

  template <class V>
  void Fields(V& v) {
    v("screenType", screenType);
    v("soundOnOpen", soundOnOpen);
    v("soundOnClose", soundOnClose);
    v("overlayScreen", overlayScreen);
    v("destroyParent", destroyParent);
  }

  // The base ignores the data.
  virtual void Show(const std::any& data);
  virtual void Show();
  virtual void Hide();
  bool IsShow() const { return isShow; }

  ScreenAnimator* animator() const { return animator_.Get(); }
  Screens* screens() const { return screens_.Get(); }

  void Awake() override;

 protected:
  bool isShow = false;

 private:
  engine::Ref<Screens> screens_;
  engine::Ref<ScreenAnimator> animator_;
};
