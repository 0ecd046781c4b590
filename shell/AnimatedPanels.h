// Small panels shown and hidden through an animator's bool "Show": tooltips that close after
// 2.5 s or at any press and flip to stay on screen (HintPanel, TextHintPanel), panels that
// restart their animator on every show (AnimatedUI) and a plain show/hide switch
// (DefaultScaleAnimationComponent).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class ContentSizeFitter;
class LayoutElement;
class RectTransform;
class Text;
}  // namespace engine

// Disables and re-enables a fitter at the end of the frame, so its layout is recomputed once the
// new text is in.
void RelayoutAtEndOfFrame(engine::Component* host, engine::ContentSizeFitter* fitter);

class HintPanel : public engine::Component {
 public:
  static constexpr float kShowSeconds = 2.5f;
  engine::Ref<engine::Animator> animator;
  template <class V>
  void Fields(V& v) {
    v("animator", animator);
  }
  void Show();
  void Hide();
  bool IsShow() const { return isShow; }
  void SwitchX();
  void SwitchY();
  // The content's children keep the sign of the panel's scale, so they never read mirrored.
  void FixChildScales();

  void Awake() override;
  void Start() override;
  void Update() override;

 protected:
  bool isShow = false;

 private:
  engine::Ref<engine::RectTransform> _thisRect, _contentRect, _screenRectTransform;
};

class TextHintPanel : public HintPanel {
 public:
  engine::Ref<engine::Text> text;
  engine::Ref<engine::ContentSizeFitter> textSizeFitter;
  engine::Ref<engine::LayoutElement> layoutElement;
  template <class V>
  void Fields(V& v) {
    HintPanel::Fields(v);
    v("text", text);
    v("textSizeFitter", textSizeFitter);
    v("layoutElement", layoutElement);
  }
  void Show(const std::string& localizationKey, float minWidth);
  void FixTextLayout();
};

class AnimatedUI : public engine::Component {
 public:
  // 0 or less: stays until hidden.
  float hideDelay = 0;
  engine::Ref<engine::ContentSizeFitter> textSizeFitter;
  template <class V>
  void Fields(V& v) {
    v("hideDelay", hideDelay);
    v("textSizeFitter", textSizeFitter);
  }
  virtual void Show();
  virtual void Hide();
  void HideAfterDelay() { Hide(); }
  // The end of the hide animation.
  void OnHide();
  void FixTextLayout();

  void Awake() override;
};

// Hides the AnimatedUI beside it at any press.
class AnimatedUIHideOnMouseDown : public engine::Component {
 public:
  void Update() override;
};

class DefaultScaleAnimationComponent : public engine::Component {
 public:
  bool showed = true;
  template <class V>
  void Fields(V& v) {
    v("showed", showed);
  }
  void Show();
  void Hide();
};
