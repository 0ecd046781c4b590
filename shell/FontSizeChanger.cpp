/*
 * Compares the text's length with its size on each update, so the size follows a changing text and
 * is written only when out of bounds.
 */
#include "shell/FontSizeChanger.h"

#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "shell/StringExtend.h"

ENGINE_COMPONENT(FontSizeChanger, "FontSizeChanger");

void FontSizeChanger::Update() {
  engine::Text* t = text.Get();
  if (!t) return;
  size_t length = StringExtend::CharacterCount(t->text);
  if (length <= 7 && t->fontSize < 60) t->fontSize = 60;
  else if (length >= 8 && t->fontSize > 50) t->fontSize = 50;
}
