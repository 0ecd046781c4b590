// Vibration of the phone. Whether it may vibrate is the player's setting (the profile
// settings' VibrationEnabled, 1 = on), stored in the profile and sent to the server when
// changed. The vibration itself goes through an IVibrator: the phone's plugin, or on the
// desktop the stand-in, which records what it was asked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "shell/ButtonComponent.h"

class IVibrator {
 public:
  virtual ~IVibrator() = default;
  // Alternating wait and vibrate durations in milliseconds, starting with a wait.
  virtual void CustomVibrate(const std::vector<int64_t>& pattern) = 0;
  virtual void VibrateForGivenDuration(int milliseconds) = 0;
  virtual void StopVibrate() = 0;
};

// The desktop vibrator: logs and records each call.
class VibratorStandIn : public IVibrator {
 public:
  std::vector<std::vector<int64_t>> patterns;
  std::vector<int> durations;
  int stops = 0;
  void CustomVibrate(const std::vector<int64_t>& pattern) override;
  void VibrateForGivenDuration(int milliseconds) override;
  void StopVibrate() override { ++stops; }
};

class VibrationController {
 public:
  // The vibrator of this device; the stand-in while none is installed. Read anew on each use.
  static inline IVibrator* plugin = nullptr;
  static IVibrator& Plugin();
  static VibratorStandIn& StandIn();

  static bool VibrationEnabled();
  // Stores the setting, sends the settings to the server and, when now on, vibrates once for
  // 200 ms as a sample.
  static void SetVibrationState(bool enabled);
  // Vibrates only while the setting is on.
  static void Vibrate(const std::vector<int64_t>& pattern);
  static void PatternVibrate(const std::vector<int64_t>& pattern);
  static void VibrateForGivenDuration(int milliseconds);
  static void StopVibrate();
};

// The settings screen's toggle: the off icon shows exactly while vibration is off.
class VibrationSettingsButton : public ButtonComponent {
 public:
  engine::Ref<engine::GameObject> vibroOffIcon;
  engine::Ref<engine::GameObject> vibroOnIcon;

  template <class V>
  void Fields(V& v) {
    v("vibroOffIcon", vibroOffIcon);
    v("vibroOnIcon", vibroOnIcon);
  }

  void OnEnable() override;
  void OnClick() override;

 private:
  void ShowState(bool on);
};
