#include "shell/ShellServices.h"

#include <SDL.h>

#include "engine/io/Log.h"

bool ShellServices::CanOpenUrl(const std::string& url) {
  return (url.rfind("https://", 0) == 0 && url.size() > 8) || (url.rfind("http://", 0) == 0 && url.size() > 7);
}

void ShellServices::OpenUrl(const std::string& url) {
  if (!CanOpenUrl(url)) {
    engine::Log("Not opening '" + url + "': only http and https addresses are opened");
    return;
  }
  if (browser) {
    browser->OpenUrl(url);
    return;
  }
  // SDL hands the address to the desktop's opener directly, never through a shell.
  if (SDL_OpenURL(url.c_str()) != 0) engine::Log("Cannot open '" + url + "': " + SDL_GetError());
}
