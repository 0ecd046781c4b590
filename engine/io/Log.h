// The one log of the engine and the game: plain text lines on standard error.
//
//   engine::Log("Level file unreadable: " + path);
//
// Tests collect lines with a LogCapture while it lives:
//
//   engine::LogCapture log;
//   DoSomething();
//   EXPECT_TRUE(log.Contains("unreadable"));
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Writes one line to stderr and to every live LogCapture. Safe from any thread.
void Log(std::string_view line);

// Collects every line logged while it lives (from any thread). Captures may nest; each sees
// every line. Lines still go to stderr unless `echo` is false.
class LogCapture {
 public:
  explicit LogCapture(bool echo = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // A copy, since other threads may log meanwhile.
  std::vector<std::string> Lines() const;
  // True when some line contains `text`.
  bool Contains(std::string_view text) const;
  void Clear();

 private:
  friend void Log(std::string_view line);
  std::vector<std::string> lines_;
  bool echo_;
};

}  // namespace engine
