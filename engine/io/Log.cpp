/*
 * Sends each log line to stderr and copies it into the captures alive at that moment. Captures
 * register themselves on construction and unregister on destruction; one mutex guards both the
 * registry and the lines that the captures hold.
 */
#include "engine/io/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex& LogMutex() {
  static std::mutex m;
  return m;
}
std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> c;
  return c;
}
}  // namespace

void Log(std::string_view line) {
  std::lock_guard lock(LogMutex());
  bool echo = true;
  // Every live capture gets the line, but a single one with echo off silences stderr for all.
  for (LogCapture* c : Captures()) {
    c->lines_.emplace_back(line);
    echo = echo && c->echo_;
  }
  if (echo) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
}

LogCapture::LogCapture(bool echo) : echo_(echo) {
  std::lock_guard lock(LogMutex());
  Captures().push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(LogMutex());
  auto& c = Captures();
  // Done under the mutex, so a Log call on another thread cannot reach a capture being destroyed.
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

std::vector<std::string> LogCapture::Lines() const {
  std::lock_guard lock(LogMutex());
  return lines_;
}

bool LogCapture::Contains(std::string_view text) const {
  std::lock_guard lock(LogMutex());
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

void LogCapture::Clear() {
  std::lock_guard lock(LogMutex());
  lines_.clear();
}

}  // namespace engine
