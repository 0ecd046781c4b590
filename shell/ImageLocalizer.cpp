/*
 * Copies the sprite name of the first element matching the language to the image; when no element
 * matches, the image keeps the sprite it had.
 */
#include "shell/ImageLocalizer.h"

#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "shell/LocalizationService.h"

ENGINE_COMPONENT(ImageLocalizer, "ImageLocalizer");

void ImageLocalizer::Localize() {
  LocalizationService* l = LocalizationService::Instance();
  engine::Image* target = image.Get();
  if (!l || !target) return;
  std::string lang = l->CurrentLanguage();
  if (lang != "EN" && lang != "RU") lang = "EN";
  for (const ImageLocalizerElement& e : elements)
    if (e.Language == lang) {
      target->sprite = e.Sprite;
      return;
    }
}
