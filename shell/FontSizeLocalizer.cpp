/*
 * Picks the current language's size each time the object is enabled or Localize is called; without
 * a service or a Text nothing changes.
 */
#include "shell/FontSizeLocalizer.h"

#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "shell/LocalizationService.h"

ENGINE_COMPONENT(FontSizeLocalizer, "FontSizeLocalizer");

void FontSizeLocalizer::Localize() {
  LocalizationService* l = LocalizationService::Instance();
  engine::Text* text = GetComponent<engine::Text>();
  if (!l || !text) return;
  std::string lang = l->CurrentLanguage();
  float size = 0;
  for (const FontSizeLocalizaerElement& e : _elements)
    if (e.language == lang) {
      size = e.fontSize;
      // The first entry of a language wins, so a later duplicate has no effect.
      break;
    }
  if (size > 0) {
    text->enableAutoSizing = false;
    text->fontSize = size;
  } else {
    text->enableAutoSizing = true;
  }
}
