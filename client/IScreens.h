// The registry of screens as the profile manager uses it. Screens are named by their
// `ScreenType` number (the shell's enumeration).
#pragma once

class IScreens {
 public:
  static constexpr int MainMeta = 1;

  virtual ~IScreens() = default;
  // A screen of that type is registered.
  virtual bool HasScreen(int screenType) = 0;
  virtual void ShowScreen(int screenType) = 0;
  virtual void CloseAll() = 0;
  virtual void CloseCurrentScreen() = 0;
};
