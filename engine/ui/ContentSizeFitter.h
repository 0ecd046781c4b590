// Sizes its own rectangle to its content: the min or preferred size its components report
// (a text's extent, a layout group's total), per axis, with the current anchors. It runs with
// the layout (end of frame), so a fitter switched off and on again, or content that changed,
// is fitted by the next layout pass.
//
//   { "type": "ContentSizeFitter", "verticalFit": "PreferredSize" }
#pragma once

#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEnums.h"

namespace engine {

class ContentSizeFitter : public UiBehaviour {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  template <class V>
  void Fields(V& v) {
    v("horizontalFit", horizontalFit);
    v("verticalFit", verticalFit);
  }

  uint32_t UiKinds() const override { return kSizeFitter; }
  void OnEnable() override;

  void SetLayoutHorizontal() { Fit(0); }
  void SetLayoutVertical() { Fit(1); }

 private:
  void Fit(int axis);
};

}  // namespace engine
