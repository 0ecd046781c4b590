/*
 * Shows and hides panels by setting the animator's "Show" bool and timing the automatic hides with
 * Invoke, which works by method name, so Awake registers those names first. While a hint panel is
 * up, its Update polls for a press and compares its corners with the screen's to decide on a flip.
 * AnimatedUI also switches its whole object off once a hide has ended. Text size fixes go through
 * RelayoutAtEndOfFrame, which needs an active host to run its coroutine on.
 */
#include "shell/AnimatedPanels.h"

#include "engine/anim/Animator.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/LocalizationService.h"
#include "shell/Screens.h"
#include "shell/UIUtils.h"

ENGINE_COMPONENT(HintPanel, "HintPanel");
ENGINE_COMPONENT(TextHintPanel, "TextHintPanel");
ENGINE_COMPONENT(AnimatedUI, "AnimatedUI");
ENGINE_COMPONENT(AnimatedUIHideOnMouseDown, "AnimatedUIHideOnMouseDown");
ENGINE_COMPONENT(DefaultScaleAnimationComponent, "DefaultScaleAnimationComponent");

void RelayoutAtEndOfFrame(engine::Component* host, engine::ContentSizeFitter* fitter) {
  if (!host || !fitter || !host->isActiveAndEnabled()) return;
  // The fitter is passed as a parameter, not captured: parameters live in the coroutine's frame,
  // while captures would die with the temporary lambda at the end of this statement. The Ref is
  // resolved again after the wait, because the fitter may be gone by then.
  host->StartCoroutine([](engine::Ref<engine::ContentSizeFitter> f) -> engine::Task {
    co_await engine::WaitForEndOfFrame{};
    if (engine::ContentSizeFitter* x = f.Get()) {
      x->SetEnabled(false);
      x->SetEnabled(true);
    }
  }(fitter));
}

namespace {
// Zero counts as positive, so the result is never 0 and cannot flatten a child's scale.
float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }
}  // namespace

// ---- hint panels ----

void HintPanel::Awake() { RegisterMethod("Hide", &HintPanel::Hide); }

void HintPanel::Start() {
  _thisRect = GetComponent<engine::RectTransform>();
  // The first child is taken as the content. Without one _contentRect stays empty, and Update
  // still hides on a press but never flips.
  if (transform()->childCount() > 0)
    _contentRect = transform()->GetChild(0)->gameObject()->GetComponent<engine::RectTransform>();
  if (Screens* s = Screens::Instance()) _screenRectTransform = s->GetComponent<engine::RectTransform>();
}

void HintPanel::Show() {
  if (engine::Animator* a = animator.Get()) a->SetBool("Show", true);
  isShow = true;
  // Each Show starts the full time anew. Shown at 0 s and again at 2 s, the panel closes at 4.5 s;
  // with the first timer left running it would close at 2.5 s.
  CancelInvoke("Hide");
  Invoke("Hide", kShowSeconds);
}

void HintPanel::Hide() {
  CancelInvoke("Hide");
  if (engine::Animator* a = animator.Get()) a->SetBool("Show", false);
  isShow = false;
}

void HintPanel::Update() {
  if (!isShow) return;
  if (UIUtils::PressedThisFrame()) Hide();
  engine::RectTransform* screen = _screenRectTransform.Get();
  engine::RectTransform* content = _contentRect.Get();
  if (!screen || !content) return;
  auto s = screen->GetWorldCorners();
  auto c = content->GetWorldCorners();
  engine::Vector3 scale = transform()->localScale;
  // Corner 0 is the content's left edge at positive scale and its right edge once mirrored, so
  // each side is tested only in the state that can cross it. With a screen from 0 to 1920 and
  // corner 0 at -30, scale x goes from 1 to -1; it flips back only when corner 0 passes 1920.
  if ((scale.x > 0 && c[0].x < s[0].x) || (scale.x < 0 && c[0].x > s[2].x)) SwitchX();
  scale = transform()->localScale;
  if ((scale.y > 0 && c[1].y > s[1].y) || (scale.y < 0 && c[1].y < s[3].y)) SwitchY();
}

void HintPanel::SwitchX() {
  engine::Vector3 s = transform()->localScale;
  transform()->localScale = {-s.x, s.y, 1};
  FixChildScales();
}

void HintPanel::SwitchY() {
  engine::Vector3 s = transform()->localScale;
  transform()->localScale = {s.x, -s.y, 1};
  FixChildScales();
}

void HintPanel::FixChildScales() {
  engine::RectTransform* content = _contentRect.Get();
  if (!content) return;
  engine::Vector3 panel = transform()->localScale;
  for (int i = 0; i < content->childCount(); ++i) {
    engine::Transform* child = content->GetChild(i);
    engine::Vector3 s = child->localScale;
    // Taking the absolute value first makes the result independent of earlier flips. With the
    // panel at x -1, a child at 0.8 becomes -0.8, and the two signs cancel to 0.8 on screen.
    child->localScale = {std::abs(s.x) * Sign(panel.x), std::abs(s.y) * Sign(panel.y), s.z};
  }
}

// Hides HintPanel::Show() instead of overriding it, so a call through a HintPanel pointer leaves
// text and width as they were. Without a localization service the key itself is displayed.
void TextHintPanel::Show(const std::string& localizationKey, float minWidth) {
  if (engine::Text* t = text.Get()) {
    if (LocalizationService* l = LocalizationService::Instance()) l->Localize(localizationKey, t);
    else t->text = localizationKey;
  }
  if (engine::LayoutElement* e = layoutElement.Get()) e->minWidthValue = minWidth;
  FixTextLayout();
  HintPanel::Show();
}

void TextHintPanel::FixTextLayout() { RelayoutAtEndOfFrame(this, textSizeFitter.Get()); }

// ---- animated panels ----

void AnimatedUI::Awake() {
  RegisterMethod("HideAfterDelay", &AnimatedUI::HideAfterDelay);
  RegisterMethod("OnHide", &AnimatedUI::OnHide);
}

void AnimatedUI::Show() {
  CancelInvoke("HideAfterDelay");
  // Switching off and on restarts the animator even when the panel is already up. It has to come
  // before FixTextLayout, since an inactive host gets no relayout.
  gameObject()->SetActive(false);
  gameObject()->SetActive(true);
  if (auto* a = GetComponent<engine::Animator>()) a->SetBool("Show", true);
  if (hideDelay > 0) Invoke("HideAfterDelay", hideDelay);
  if (textSizeFitter.Get()) FixTextLayout();
}

void AnimatedUI::Hide() {
  if (!gameObject()->activeSelf()) return;
  // Without an animator no clip ends the hide: it ends now.
  if (auto* a = GetComponent<engine::Animator>()) a->SetBool("Show", false);
  else OnHide();
}

// With an animator the object stays active after Hide until this is called, by the name registered
// in Awake.
void AnimatedUI::OnHide() { gameObject()->SetActive(false); }

void AnimatedUI::FixTextLayout() { RelayoutAtEndOfFrame(this, textSizeFitter.Get()); }

void AnimatedUIHideOnMouseDown::Update() {
  if (!UIUtils::PressedThisFrame()) return;
  if (auto* ui = GetComponent<AnimatedUI>()) ui->Hide();
}

void DefaultScaleAnimationComponent::Show() {
  showed = true;
  gameObject()->SetActive(true);
  if (auto* a = GetComponent<engine::Animator>()) a->SetBool("Show", true);
}

// Unlike AnimatedUI, this leaves the object active; only the flag and the animator's bool change.
void DefaultScaleAnimationComponent::Hide() {
  showed = false;
  if (auto* a = GetComponent<engine::Animator>()) a->SetBool("Show", false);
}
