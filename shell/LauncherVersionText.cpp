/*
 * Builds the version line from the localized "Version" text and the current build configuration,
 * then sets the language's font. Without a localization service or a sibling Text it leaves
 * everything as it is.
 */
#include "shell/LauncherVersionText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "shell/BuildConfiguration.h"
#include "shell/LocalizationService.h"

ENGINE_COMPONENT(VersionText, "VersionText");

void VersionText::Localize() {
  LocalizationService* l = LocalizationService::Instance();
  engine::Text* text = GetComponent<engine::Text>();
  if (!l || !text) return;
  const BuildConfiguration& build = BuildConfiguration::Current();
  std::string value = l->Localize("Version");
  if (size_t at = value.find("{0}"); at != std::string::npos) value.replace(at, 3, build.gameVersion);
  // No blank is added: "Version 1.4.0" with build number 27 becomes "Version 1.4.0(27)".
  if (build.buildNumber > 0) value += "(" + std::to_string(build.buildNumber) + ")";
  text->SetText(value);
  l->SetFont(text);
}
