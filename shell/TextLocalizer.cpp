/*
 * Fills the Text component on the same object, either from a stored key or with text the caller
 * has already translated.
 */
#include "shell/TextLocalizer.h"

#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "shell/LocalizationService.h"

ENGINE_COMPONENT(TextLocalizer, "TextLocalizer");

void TextLocalizer::SetKey(std::string value) {
  key = std::move(value);
  Localize();
}

void TextLocalizer::Localize() {
  LocalizationService* l = LocalizationService::Instance();
  engine::Text* text = GetComponent<engine::Text>();
  // The key stays stored, so a later Localize can still apply it.
  if (!l || !text) return;
  l->Localize(key, text);
}

void TextLocalizer::Localize(const std::string& textValue, const std::string& language) {
  engine::Text* text = GetComponent<engine::Text>();
  if (!text) return;
  text->text = textValue;
  // The text is set even without the service; only the language's font is then left as it was.
  if (LocalizationService* l = LocalizationService::Instance()) l->SetFont(text, language);
}
