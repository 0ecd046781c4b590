// A system browser that keeps the addresses it is asked to open, installed while it lives.
#pragma once

#include <string>
#include <vector>

#include "shell/ShellServices.h"

namespace test_support {

struct RecordingBrowser : ISystemBrowser {
  std::vector<std::string> opened;
  RecordingBrowser() { ShellServices::browser = this; }
  ~RecordingBrowser() override {
    if (ShellServices::browser == this) ShellServices::browser = nullptr;
  }
  bool OpenUrl(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
};

}  // namespace test_support
