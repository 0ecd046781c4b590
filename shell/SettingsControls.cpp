/*
 * Handles the settings actions: sign-in and sign-out go to the launcher platform, whose callbacks
 * lead back into the screen, and the fold-out panel keeps its open state in the active flag of
 * settingsContent alone. The language list is built once from templates; its buttons compare their
 * own code with LocalizationService to decide how they look. Platform, screens, localization and
 * display are reached through pointers checked for null, so a handler without its service does
 * less or nothing.
 */
#include "shell/SettingsControls.h"

#include "client/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/BuildConfiguration.h"
#include "shell/LocalizationService.h"
#include "shell/ScreenAnimator.h"
#include "shell/Screens.h"
#include "shell/ScrollRectEnabler.h"
#include "shell/ShellServices.h"
#include "shell/UIUtils.h"

ENGINE_COMPONENT(SettingsScreen, "SettingsScreen");
ENGINE_COMPONENT(SettingsButton, "SettingsButton");
ENGINE_COMPONENT(SettingsLanguageButton, "SettingsLanguageButton");
ENGINE_COMPONENT(SettingsLanguagesScreen, "SettingsLanguagesScreen");
ENGINE_COMPONENT(SettingsShowLanguagesButton, "SettingsShowLanguagesButton");
ENGINE_COMPONENT(SettingsSupportButton, "SettingsSupportButton");
ENGINE_COMPONENT(FullScreenSettingsButton, "FullScreenSettingsButton");

// ---- settings screen ----

void SettingsScreen::Show() {
  ScreenBase::Show();
  if (ILauncherPlatform* p = LauncherServices::platform) p->CheckLoginButtonVisibility();
}

void SettingsScreen::SignIn(UserSignInMode mode) {
  // Closing comes before the platform check, so the screens close even when the sign-in is then
  // dropped.
  if (Screens* s = Screens::Instance()) s->CloseAll();
  ILauncherPlatform* p = LauncherServices::platform;
  if (!p) {
    engine::Log("SettingsScreen: no platform services; sign-in dropped");
    return;
  }
  // The callbacks keep a Ref instead of this, because the answer may arrive after the screen is
  // destroyed; Get() then gives null and the answer is ignored.
  engine::Ref<SettingsScreen> self(this);
  p->SignIn(
      mode,
      [self] {
        if (SettingsScreen* s = self.Get()) s->SignInComplete();
      },
      [self] {
        if (SettingsScreen* s = self.Get()) s->SignInError();
      });
}

// Closes no screens, unlike SignIn, and hands over just one callback, for completion.
void SettingsScreen::SignOut(UserSignInMode mode) {
  ILauncherPlatform* p = LauncherServices::platform;
  if (!p) {
    engine::Log("SettingsScreen: no platform services; sign-out dropped");
    return;
  }
  engine::Ref<SettingsScreen> self(this);
  p->SignOut(mode, [self] {
    if (SettingsScreen* s = self.Get()) s->SignOutComplete();
  });
}

void SettingsScreen::SignInComplete() {
  if (ILauncherPlatform* p = LauncherServices::platform) p->ReloadLocation();
}

void SettingsScreen::SignOutComplete() {
  if (ILauncherPlatform* p = LauncherServices::platform) p->ReloadLocation();
}

void SettingsScreen::SignInError() {
  // SignIn has closed all screens before asking the platform, so a failure has to bring one back.
  if (Screens* s = Screens::Instance()) s->ShowScreen(ScreenType::MainMeta, true);
}

// ---- in-level fold-out ----

void SettingsButton::Awake() {
  if (engine::GameObject* c = settingsContent.Get()) c->SetActive(false);
  UserDataManager* users = UserDataManager::Instance();
  // UserData is read only once HasProfile has passed. Without a profile, or at level 1, the exit
  // button is hidden; from level 2 it shows.
  bool aboveFirst = users && users->HasProfile() && UserDataManager::UserData().GameLevel > 1;
  if (engine::GameObject* e = exitButton.Get()) e->SetActive(aboveFirst);
}

bool SettingsButton::SettingsActive() const {
  engine::GameObject* c = settingsContent.Get();
  return c && c->activeSelf();
}

void SettingsButton::SetSettingsActive(bool value) {
  if (engine::GameObject* c = settingsContent.Get()) c->SetActive(value);
  if (engine::RectTransform* r = starRect.Get()) {
    // Only x switches between the two positions; y is read back and kept.
    engine::Vector2 p = r->anchoredPosition();
    r->SetAnchoredPosition({value ? starOpenX : starDefaultX, p.y});
  }
}

void SettingsButton::OnClick() {
  if (!ContinueGuard()) return;
  // The state is read before toggling: with the goals met a closed panel stays closed, while an
  // open one goes on to close.
  bool open = SettingsActive();
  if (ShellServices::GoalsComplete() && !open) return;
  SetSettingsActive(!open);
}

void SettingsButton::Update() {
  ButtonComponent::Update();
  bool goals = ShellServices::GoalsComplete();
  if (engine::Button* b = button()) {
    // An open panel keeps the button usable, since the button can close it. While the goals are
    // unmet, an interactable flag cleared elsewhere is set again here on the next frame.
    if (b->interactable && !SettingsActive() && goals) b->interactable = false;
    else if (!b->interactable && !goals) b->interactable = true;
  }
  if (!SettingsActive() || !UIUtils::PressedThisFrame()) return;
  for (auto& checker : overCheckers)
    if (MouseOverUIChecker* c = checker.Get(); c && c->mouseOver) return;
  SetSettingsActive(false);
}

// ---- language list ----

void SettingsLanguageButton::Init(const std::string& code) {
  language = code;
  if (engine::Text* t = languageText.Get()) {
    if (LocalizationService* l = LocalizationService::Instance()) {
      // The font is chosen by this button's own code, not the current language, so each name is
      // drawn with a font meant for it.
      t->text = l->GetLanguageName(code);
      l->SetFont(t, code);
    } else {
      t->text = code;
    }
  }
  // Needs language to be set already, as the selection is decided by comparing it with the current
  // language.
  CheckSelection();
}

void SettingsLanguageButton::CheckSelection() {
  LocalizationService* l = LocalizationService::Instance();
  SetSelected(l && l->CurrentLanguage() == language);
}

void SettingsLanguageButton::SetSelected(bool value) {
  selected = value;
  if (auto* image = GetComponent<engine::Image>()) image->sprite = value ? selectedSprite : defaultSprite;
  if (engine::Text* t = languageText.Get()) {
    t->color = value ? selectedColor : defaultColor;
    if (auto* r = t->GetComponent<engine::RectTransform>()) {
      // The left edge of the text moves between 20 and 60 units; the bottom offset is kept.
      engine::Vector2 m = r->offsetMin();
      r->SetOffsetMin({value ? kSelectedTextLeft : kDefaultTextLeft, m.y});
    }
  }
  if (engine::GameObject* c = checkmark.Get()) c->SetActive(value);
}

void SettingsLanguageButton::OnClick() {
  // The language changes first, because CheckSelection below compares each button with the current
  // one.
  if (LocalizationService* l = LocalizationService::Instance()) l->SetCurrentLanguage(language);
  // Two levels up, from button to row to content, so the buttons of all rows are refreshed and the
  // former choice loses its checkmark.
  engine::Transform* list = transform()->parent() ? transform()->parent()->parent() : nullptr;
  if (list)
    for (SettingsLanguageButton* b : list->gameObject()->GetComponentsInChildren<SettingsLanguageButton>(true))
      b->CheckSelection();
  if (ScreenAnimator* a = GetComponentInParent<ScreenAnimator>()) a->Hide();
}

void SettingsLanguagesScreen::Start() {
  engine::RectTransform* parent = content.Get();
  engine::GameObject* lineTemplate = line.Get();
  SettingsLanguageButton* buttonTemplate = button.Get();
  if (!parent || !lineTemplate || !buttonTemplate) {
    engine::Log("SettingsLanguagesScreen: content, line or button template missing");
    return;
  }
  // Starting from null makes the first language open a row, and an empty list creates none. Nine
  // languages give rows of 4, 4 and 1.
  engine::GameObject* row = nullptr;
  int inRow = 0;
  for (const std::string& code : LocalizationService::availableLanguages()) {
    if (!row || inRow == kButtonsPerRow) {
      row = engine::Instantiate(lineTemplate, parent);
      // Copies are switched on explicitly, so the templates themselves can stay inactive.
      row->SetActive(true);
      inRow = 0;
    }
    SettingsLanguageButton* b = engine::Instantiate(buttonTemplate, row->transform());
    b->gameObject()->SetActive(true);
    b->Init(code);
    ++inRow;
  }
}

// Runs on every enable too, so a language changed while the button was inactive is picked up.
void SettingsShowLanguagesButton::Localize() {
  LocalizationService* l = LocalizationService::Instance();
  if (!l) return;
  engine::Text* t = GetComponentInChildren<engine::Text>(true);
  if (!t) return;
  std::string code = l->CurrentLanguage();
  t->text = l->GetLanguageName(code);
  l->SetFont(t, code);
}

void SettingsShowLanguagesButton::OnClick() {
  if (ScreenAnimator* a = screenAnimator.Get()) a->Show();
}

// ---- full screen ----

void FullScreenSettingsButton::ShowIcons() {
  if (engine::GameObject* g = fullScreenOffIcon.Get()) g->SetActive(!fullScreenEnabled);
  if (engine::GameObject* g = fullScreenOnIcon.Get()) g->SetActive(fullScreenEnabled);
}

void FullScreenSettingsButton::Awake() {
  // The display is asked once here; afterwards the flag is the switch's own state, which
  // SetFullScreen passes on.
  fullScreenEnabled = ShellServices::display && ShellServices::display->FullScreen();
  ShowIcons();
}

void FullScreenSettingsButton::OnPointerDown(engine::PointerEventData&) {
  // The flag flips first, because both calls below read it.
  fullScreenEnabled = !fullScreenEnabled;
  ShowIcons();
  SetFullScreen();
}

void FullScreenSettingsButton::SetFullScreen() {
  if (ShellServices::display) ShellServices::display->SetFullScreen(fullScreenEnabled);
}

// ---- support link ----

void SettingsSupportButton::OpenUrlLink() {
  const BuildConfiguration& build = BuildConfiguration::Current();
  // Chosen anew on each call, just before the base method runs, so an earlier url is overwritten.
  url = build.platformMode == PlatformMode::OK ? build.supportUrlOk : build.supportUrlOther;
  OpenUrlButton::OpenUrlLink();
}
