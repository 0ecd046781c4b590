// What the launcher checks before its steps: the content the game cannot run without. The
// scenes it goes on to (the meta and the game scene), every location bundle the build ships
// with its templates, and the localization file. A check that fails names the file and what
// is wrong with it; the launcher reports it as a start-up error.
#pragma once

#include <string>
#include <vector>

namespace LauncherContentCheck {

inline const std::vector<std::string> kRequiredScenes = {"MetaScene", "GameScene"};

// "" when everything reads; else the first problem, naming its file.
std::string Problem();

}  // namespace LauncherContentCheck
