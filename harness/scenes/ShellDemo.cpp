/*
 * Sets up a demo of the shell's screens and texts when the scene starts, then counts frames to end
 * unattended runs. Start opens the screens first, because FillTexts looks its labels up by path
 * inside the main screen. A missing service, screen or label just leaves its part of the demo out.
 * A second component presses a list of buttons once.
 */
#include "harness/scenes/ShellDemo.h"

#include <any>

#include "engine/backend/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/InfoWindow.h"
#include "shell/LocalizationService.h"
#include "shell/ScreenBase.h"
#include "shell/Screens.h"
#include "shell/StringExtend.h"

ENGINE_COMPONENT(ShellDemo, "ShellDemo");

namespace {
// Replaces the first "{0}" only; "{0} left" with "5" gives "5 left", and text without the marker
// comes back unchanged.
std::string Fill(std::string text, const std::string& value) {
  if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}
}  // namespace

void ShellDemo::Start() {
  Screens* screens = Screens::Instance();
  if (!screens) return;
  screens->ShowScreen(ScreenType::MainMeta, true);
  screens->ShowPopup(ScreenType::DailyBonusPopup, std::any{}, false);
  screens->ShowPopup(ScreenType::NoAdsPopup, std::any{}, false);
  FillTexts();
  LocalizationService* l = LocalizationService::Instance();
  if (InfoWindow* info = InfoWindow::Instance(); info && l)
    info->Show(l->Localize("Error"), l->Localize("technical_work"), l->Localize("Repeat"), [] {});
}

void ShellDemo::FillTexts() {
  LocalizationService* l = LocalizationService::Instance();
  Screens* screens = Screens::Instance();
  if (!l || !screens) return;
  ScreenBase* main = screens->GetScreen(ScreenType::MainMeta);
  if (!main) return;
  if (engine::Transform* t = main->transform()->Find("Content/Lives"))
    if (auto* text = t->gameObject()->GetComponent<engine::Text>()) {
      // The number is passed twice: Pluralize picks the wording by it, and Fill puts it in.
      text->text = Fill(l->Pluralize("lives", lives), std::to_string(lives));
      l->SetFont(text);
    }
  if (engine::Transform* t = main->transform()->Find("Content/Timer"))
    if (auto* text = t->gameObject()->GetComponent<engine::Text>()) {
      text->text = Fill(l->Localize("ShellDemo_Timer"), StringExtend::GetTimerString(timerSeconds));
      l->SetFont(text);
    }
}

void ShellDemo::Update() {
  ++frames_;
  bool unattended = engine::CommandLine::Has("--offscreen") || engine::CommandLine::Has("--headless");
  // With a limit of 60 the sixtieth Update quits; zero or less turns the limit off.
  if (unattended && quitAfterFrames > 0 && frames_ >= quitAfterFrames) engine::Engine::Get().Quit();
}

ENGINE_COMPONENT(PressAtStart, "PressAtStart");

void PressAtStart::Update() {
  if (done_) return;
  // Set before the presses, so they happen in one Update only.
  done_ = true;
  for (auto& b : buttons)
    if (engine::Button* button = b.Get()) button->Press();
}
