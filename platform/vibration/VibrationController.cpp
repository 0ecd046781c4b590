#include "platform/vibration/VibrationController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "client/UserDataManager.h"

ENGINE_COMPONENT(VibrationSettingsButton, "VibrationSettingsButton");

void VibratorStandIn::CustomVibrate(const std::vector<int64_t>& pattern) {
  patterns.push_back(pattern);
  std::string text;
  // The separator goes before every value but the first: {0, 200} is logged as "Vibrate [0, 200]".
  for (int64_t v : pattern) text += (text.empty() ? "" : ", ") + std::to_string(v);
  engine::Log("Vibrate [" + text + "]");
}

void VibratorStandIn::VibrateForGivenDuration(int milliseconds) { durations.push_back(milliseconds); }

VibratorStandIn& VibrationController::StandIn() {
  // Created on first use and then shared, so its records add up over the whole run.
  static VibratorStandIn standIn;
  return standIn;
}

IVibrator& VibrationController::Plugin() { return plugin ? *plugin : StandIn(); }

bool VibrationController::VibrationEnabled() { return UserDataManager::Settings().VibrationEnabled == 1; }

void VibrationController::SetVibrationState(bool enabled) {
  UserDataManager* users = UserDataManager::Instance();
  if (!users || !users->HasProfile()) {
    engine::Log("Vibration setting not changed: no player is logged in");
    return;
  }
  // Changes one field of a copy, so the other settings keep their values when it is stored.
  // Storing comes before SendUserSettings.
  UserSettings settings = UserDataManager::Settings();
  settings.VibrationEnabled = enabled ? 1 : 0;
  UserDataManager::SetSettings(settings);
  users->SendUserSettings();
  if (enabled) PatternVibrate({0, 200});
}

void VibrationController::Vibrate(const std::vector<int64_t>& pattern) {
  if (VibrationEnabled()) PatternVibrate(pattern);
}

void VibrationController::PatternVibrate(const std::vector<int64_t>& pattern) { Plugin().CustomVibrate(pattern); }

void VibrationController::VibrateForGivenDuration(int milliseconds) { Plugin().VibrateForGivenDuration(milliseconds); }

void VibrationController::StopVibrate() { Plugin().StopVibrate(); }

// Reads the setting each time the button is enabled, so a change made while it was hidden shows.
void VibrationSettingsButton::OnEnable() { ShowState(VibrationController::VibrationEnabled()); }

void VibrationSettingsButton::OnClick() {
  const bool on = !VibrationController::VibrationEnabled();
  VibrationController::SetVibrationState(on);
  ShowState(on);
}

void VibrationSettingsButton::ShowState(bool on) {
  // Either icon may be unassigned; the other is still switched.
  if (engine::GameObject* off = vibroOffIcon.Get()) off->SetActive(!on);
  if (engine::GameObject* onIcon = vibroOnIcon.Get()) onIcon->SetActive(on);
}
