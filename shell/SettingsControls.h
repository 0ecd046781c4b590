// The settings screen of the meta scene, the fold-out settings panel of a level, the language
// list and the support link.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"
#include "shell/ButtonComponent.h"
#include "shell/ILocalizer.h"
#include "shell/LauncherServices.h"
#include "shell/OpenUrlButton.h"
#include "shell/ScreenBase.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine
class MouseOverUIChecker;
class ScreenAnimator;

// The sign-in buttons' visibility follows the platform on every show. A finished sign-in or
// sign-out reloads the location for the new account; a failed sign-in returns to the main meta
// screen.
class SettingsScreen : public ScreenBase {
 public:
  using ScreenBase::Show;
  void Show() override;
  void FacebookSignIn() { SignIn(UserSignInMode::Facebook); }
  void AppleSignIn() { SignIn(UserSignInMode::Apple); }
  void YandexSignIn() { SignIn(UserSignInMode::Yandex); }
  void FacebookSignOut() { SignOut(UserSignInMode::Facebook); }
  void AppleSignOut() { SignOut(UserSignInMode::Apple); }
  void SignIn(UserSignInMode mode);
  void SignOut(UserSignInMode mode);
  void SignInComplete();
  void SignInError();
  void SignOutComplete();
};

// The in-level settings button and its fold-out panel. The exit button shows above game level
// 1; once the level's goals are met the panel cannot be opened (an open one still closes) and
// the button turns non-interactable. A press outside every `overCheckers` closes the panel.
class SettingsButton : public ButtonComponent {
 public:
  engine::Ref<engine::GameObject> settingsContent;
  engine::Ref<engine::RectTransform> starRect;
  float starDefaultX = 0, starOpenX = 0;
  std::vector<engine::Ref<MouseOverUIChecker>> overCheckers;
  engine::Ref<engine::GameObject> exitButton;
  template <class V>
  void Fields(V& v) {
    v("settingsContent", settingsContent);
    v("starRect", starRect);
    v("starDefaultX", starDefaultX);
    v("starOpenX", starOpenX);
    v("overCheckers", overCheckers);
    v("exitButton", exitButton);
  }
  void SetSettingsActive(bool value);
  bool SettingsActive() const;

  void Awake() override;
  void OnClick() override;
  void Update() override;
};

// One language of the list: its own name in its own font, the selection look and a checkmark.
class SettingsLanguageButton : public ButtonComponent {
 public:
  static constexpr float kSelectedTextLeft = 60;
  static constexpr float kDefaultTextLeft = 20;
  engine::Ref<engine::Text> languageText;
  engine::Ref<engine::GameObject> checkmark;
  std::string defaultSprite, selectedSprite;
  engine::Color defaultColor = engine::Color::white(), selectedColor = engine::Color::white();
  std::string language;
  template <class V>
  void Fields(V& v) {
    v("languageText", languageText);
    v("checkmark", checkmark);
    v("defaultSprite", defaultSprite);
    v("selectedSprite", selectedSprite);
    v("defaultColor", defaultColor);
    v("selectedColor", selectedColor);
    v("language", language);
  }
  void Init(const std::string& code);
  void CheckSelection();
  void SetSelected(bool value);
  bool Selected() const { return selected; }

  void OnClick() override;

 private:
  bool selected = false;
};

// Fills `content` with rows made from `line`, four buttons made from `button` to a row, one
// per available language in their order.
class SettingsLanguagesScreen : public engine::Component {
 public:
  static constexpr int kButtonsPerRow = 4;
  engine::Ref<engine::RectTransform> content;
  engine::Ref<engine::GameObject> line;
  engine::Ref<SettingsLanguageButton> button;
  template <class V>
  void Fields(V& v) {
    v("content", content);
    v("line", line);
    v("button", button);
  }
  void Start() override;
};

// Opens the language panel; its text shows the current language's name.
class SettingsShowLanguagesButton : public ButtonComponent, public ILocalizer {
 public:
  engine::Ref<ScreenAnimator> screenAnimator;
  template <class V>
  void Fields(V& v) {
    v("screenAnimator", screenAnimator);
  }
  void Localize() override;
  void OnEnable() override { Localize(); }
  void OnClick() override;
};

// The full-screen switch of the desktop and web builds; acts on the press, not the release.
// Without a display service the game counts as windowed and the switch changes nothing but
// its icons.
class FullScreenSettingsButton : public engine::Component, public engine::IPointerDownHandler {
 public:
  engine::Ref<engine::GameObject> fullScreenOffIcon, fullScreenOnIcon;
  bool fullScreenEnabled = false;
  template <class V>
  void Fields(V& v) {
    v("fullScreenOffIcon", fullScreenOffIcon);
    v("fullScreenOnIcon", fullScreenOnIcon);
  }
  void SetFullScreen();
  void Awake() override;
  void OnPointerDown(engine::PointerEventData& e) override;

 private:
  void ShowIcons();
};

// The support link by platform mode (BuildConfiguration's supportUrlOk or supportUrlOther).
class SettingsSupportButton : public OpenUrlButton {
 public:
  void OpenUrlLink() override;
};
