// The download bar of the launcher and of the curtain: a slider and a text "label 42%" or
// "label 1.06/2.50 MB". The first report after a Hide changes nothing, so a load that is
// answered at once never flashes the bar.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

class BundlesLoadingSlider : public engine::Component {
 public:
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> text;
  int showCallCounter = 0;

  template <class V>
  void Fields(V& v) {
    v("slider", slider);
    v("text", text);
  }

  void ShowProgress(int contentLength, float progress, const std::string& textValue);
  void Hide();

  // "label 42%" (contentLength 0 or less) or "label 1.06/2.50 MB" (1 MB = 1,000,000 bytes).
  static std::string ProgressText(int contentLength, float progress, const std::string& textValue);
  // Two decimals with digit grouping: 1234.5 -> "1,234.50".
  static std::string FormatN2(double value);
};
