/*
 * Covers the meta scene with a picture chosen by mode and keeps the cover up while a location
 * bundle loads. Show draws it with paused cleared, the caller then calls Pause, and Continue runs
 * the load, moves the slider and clears paused on success. LoadLocation gives a caller without a
 * canvas the same load and the same answer.
 */
#include "meta/VisitChangeCanvas.h"

#include "client/ServerServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/AssetBundlesLoader.h"

ENGINE_COMPONENT(VisitChangeCanvas, "VisitChangeCanvas");

void VisitChangeCanvas::Awake() { gameObject()->SetActive(false); }

void VisitChangeCanvas::Show(MetaMode mode) {
  // Every mode other than Stealing and Attack, Preview included, takes the circle picture and
  // colour.
  const std::string& sprite = mode == MetaMode::Stealing ? stealSprite
                              : mode == MetaMode::Attack ? attackSprite
                                                         : circleSprite;
  const std::string& color = mode == MetaMode::Stealing ? stealColor
                             : mode == MetaMode::Attack ? attackColor
                                                        : circleColor;
  for (engine::Image* image : {maskImage.Get(), maskedImage.Get()})
    if (image) image->sprite = sprite;
  // Only the masked picture is tinted; the mask shares its sprite but keeps its own colour.
  if (engine::Image* image = maskedImage.Get()) engine::RichText::ParseColor(color, image->color);
  if (engine::Slider* s = loadingSlider.Get()) s->gameObject()->SetActive(false);
  paused = false;
  shown = true;
  gameObject()->SetActive(true);
}

void VisitChangeCanvas::Continue(int location, std::function<void(bool loaded)> done) {
  engine::Slider* slider = loadingSlider.Get();
  if (slider) {
    slider->gameObject()->SetActive(true);
    slider->SetValue(0);
  }
  if (engine::Text* t = loadingText.Get()) t->text = ServerServices::Localize("Resources");
  // The load can outlast the canvas, so the callbacks hold a Ref. If the canvas is gone when the
  // bundle answers, they stop there and done is not called.
  engine::Ref<VisitChangeCanvas> self(this);
  AssetBundlesLoader::LoadLocation(
      location,
      [self, done](std::shared_ptr<AssetBundle> bundle) {
        VisitChangeCanvas* canvas = self.Get();
        if (!canvas) return;
        if (engine::Slider* s = canvas->loadingSlider.Get()) s->gameObject()->SetActive(false);
        // With localBundles set, a null bundle still counts as loaded. The pause is lifted before
        // done runs, so done already finds the canvas released.
        const bool loaded = bundle || AssetBundlesLoader::localBundles;
        if (loaded) canvas->paused = false;
        if (done) done(loaded);
      },
      [self](int, float progress) {
        if (VisitChangeCanvas* canvas = self.Get())
          if (engine::Slider* s = canvas->loadingSlider.Get()) s->SetValue(progress);
      });
}

void VisitChangeCanvas::LoadLocation(VisitChangeCanvas* canvas, int location, std::function<void(bool loaded)> done) {
  if (canvas) {
    canvas->Continue(location, std::move(done));
    return;
  }
  AssetBundlesLoader::LoadLocation(location, [done](std::shared_ptr<AssetBundle> bundle) {
    if (done) done(bundle || AssetBundlesLoader::localBundles);
  });
}

void VisitChangeCanvas::Hide() {
  shown = false;
  gameObject()->SetActive(false);
}
