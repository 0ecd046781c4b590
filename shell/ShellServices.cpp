#include "shell/ShellServices.h"

#include <SDL.h>

#include "client/ServerServices.h"
#include "engine/io/Log.h"

bool ShellServices::CanOpenUrl(const std::string& url) {
  return (url.rfind("https://", 0) == 0 && url.size() > 8) || (url.rfind("http://", 0) == 0 && url.size() > 7);
}

namespace {

void TellNotOpened(const std::string& url) {
  std::string text = ServerServices::Localize("Settings_OpenUrlFailed");
  // The address is always in the message, even when the table lacks the text.
  if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, url);
  else text += "\n" + url;
  ServerServices::InfoWindow().Show(ServerServices::Localize("Error"), text, "", {});
}

}  // namespace

bool ShellServices::OpenUrl(const std::string& url) {
  if (!CanOpenUrl(url)) {
    engine::Log("Not opening '" + url + "': only http and https addresses are opened");
    return false;
  }
  bool opened = false;
  if (browser) {
    opened = browser->OpenUrl(url);
    if (!opened) engine::Log("Cannot open '" + url + "': the browser refused it");
  } else if (SDL_OpenURL(url.c_str()) == 0) {
    // SDL hands the address to the desktop's opener directly, never through a shell.
    opened = true;
  } else {
    engine::Log("Cannot open '" + url + "': " + SDL_GetError());
  }
  if (!opened) TellNotOpened(url);
  return opened;
}
