/*
 * Turns load progress into a slider value and a text line. ShowProgress counts its calls since the
 * last Hide and starts drawing at the second; ProgressText picks percent or megabytes, and
 * FormatN2 writes the numbers.
 */
#include "shell/BundlesLoadingSlider.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/LocalizationService.h"

ENGINE_COMPONENT(BundlesLoadingSlider, "BundlesLoadingSlider");

std::string BundlesLoadingSlider::FormatN2(double value) {
  bool negative = value < 0;
  // Rounds to whole hundredths before splitting, so a carry reaches the integer part: 1.999 gives
  // 200, printed as "2.00".
  long long cents = std::llround(std::fabs(value) * 100.0);
  std::string whole = std::to_string(cents / 100);
  std::string grouped;
  for (size_t i = 0; i < whole.size(); ++i) {
    // A comma goes in wherever a multiple of three digits is left: in "1234" that is before the 2.
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
    grouped += whole[i];
  }
  char frac[4];
  std::snprintf(frac, sizeof frac, "%02lld", cents % 100);
  return (negative ? "-" : "") + grouped + "." + frac;
}

std::string BundlesLoadingSlider::ProgressText(int contentLength, float progress, const std::string& textValue) {
  // The cast truncates, so 0.999 still reads 99%.
  if (contentLength <= 0) return textValue + " " + std::to_string(static_cast<int>(progress * 100.0f)) + "%";
  double total = contentLength / 1000000.0;
  return textValue + " " + FormatN2(progress * total) + "/" + FormatN2(total) + " MB";
}

void BundlesLoadingSlider::ShowProgress(int contentLength, float progress, const std::string& textValue) {
  ++showCallCounter;
  if (showCallCounter < 2) return;
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  if (engine::Slider* s = slider.Get()) s->SetValue(progress);
  engine::Text* t = text.Get();
  if (!t) return;
  std::string value = ProgressText(contentLength, progress, textValue);
  // An unchanged text skips both the text update and the font lookup.
  if (t->text == value) return;
  t->SetText(value);
  if (LocalizationService* l = LocalizationService::Instance()) l->SetFont(t);
}

void BundlesLoadingSlider::Hide() {
  showCallCounter = 0;
  gameObject()->SetActive(false);
}
