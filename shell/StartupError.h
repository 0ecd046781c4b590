// A start-up that cannot go on: a settings file that cannot be read, a data folder that cannot
// be written or a key-value store that cannot be opened. The first report is kept and logged
// ("Start-up error: ..."); the launcher then stops before its steps. Without a window the
// engine quits at once; with one (main sets `interactive`) the info window says what is wrong
// and its button quits. Either way the game exits with a non-zero status.
#pragma once

#include <string>

class StartupError {
 public:
  // Set by the game binary for a window run: the message waits for the player.
  static inline bool interactive = false;

  static void Report(const std::string& message);
  static bool Failed() { return !message_.empty(); }
  // The first report; "" while none was made.
  static const std::string& Message() { return message_; }
  // Shows a report made before the info window existed (the launcher calls it when created).
  static void ShowPending();
  static void Reset();

  // "" when the persistent data folder can be created and written and the game's key-value
  // store in it opens; otherwise what is wrong, naming the folder or the file and the reason.
  static std::string CheckDataFolder();

 private:
  static void Present();
  static inline std::string message_;
  static inline bool shown_ = false;
};
