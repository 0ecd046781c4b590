/*
 * Lifts interface objects over the tutorial overlay for one step and puts their sorting back when
 * the component goes. SetUp runs from Awake and CleanUp from OnDestroy, so a plain highlight needs
 * no call beyond adding and destroying the component. The continue variant must also be armed; the
 * first press it then receives removes its listener and moves the manager to the next step.
 */
#include "level/TutorialHighlightedUI.h"

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "level/TutorialManager.h"
#include "shell/MouseDownHandler.h"

bool TutorialHighlightedUI::OnBoosterButton() const {
  for (const auto& c : gameObject()->components())
    if (c && c->TypeName() == "GameBoosterActivationButton") return true;
  return false;
}

void TutorialHighlightedUI::SetUp() {
  if (setUp_) return;
  setUp_ = true;
  if (OnBoosterButton()) return;
  // A canvas the object already has is borrowed: its two sorting values are saved here because
  // CleanUp writes them back instead of destroying it.
  if (auto* canvas = gameObject()->GetComponent<engine::Canvas>()) {
    lastOverrideSorting = canvas->overrideSorting;
    lastCanvasOrder = canvas->sortingOrder;
    canvas->overrideSorting = true;
    canvas->sortingOrder = kHighlightOrder;
    return;
  }
  auto* canvas = gameObject()->AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = kHighlightOrder;
  canvasCreated = true;
  // Texts redraw in the new canvas.
  for (engine::Text* t : gameObject()->GetComponentsInChildren<engine::Text>()) {
    t->SetEnabled(false);
    t->SetEnabled(true);
  }
}

void TutorialHighlightedUI::CleanUp() {
  if (!setUp_) return;
  setUp_ = false;
  if (OnBoosterButton()) return;
  auto* canvas = gameObject()->GetComponent<engine::Canvas>();
  if (!canvas) return;
  if (canvasCreated) {
    engine::Destroy(canvas);
    canvasCreated = false;
  } else {
    canvas->overrideSorting = lastOverrideSorting;
    canvas->sortingOrder = lastCanvasOrder;
  }
}

void TutorialContinueUI::Arm(float delay) {
  interactionDelay = delay;
  // SetUp has already saved the old order, so going from 21 to 22 here does not disturb what
  // CleanUp restores: a borrowed canvas that was at 5 returns to 5.
  if (auto* canvas = gameObject()->GetComponent<engine::Canvas>(); canvas && !OnBoosterButton())
    canvas->sortingOrder = kContinueOrder;
  button = gameObject()->GetComponentInChildren<engine::Button>(true);
  mouseDownHandler = gameObject()->GetComponentInChildren<MouseDownHandler>(true);
  // The listeners go through this reference at each press instead of keeping a raw pointer to the
  // component.
  engine::Ref<TutorialContinueUI> self(this);
  if (engine::Button* b = button.Get()) {
    buttonListener_ = b->onClick.AddListener(this, [self] {
      if (TutorialContinueUI* c = self.Get()) c->Continue();
    });
    listening_ = true;
    b->interactable = false;
    RegisterMethod("EnableButtonInteractable", &TutorialContinueUI::EnableButtonInteractable);
    Invoke("EnableButtonInteractable", interactionDelay);
  } else if (MouseDownHandler* h = mouseDownHandler.Get()) {
    handlerListener_ = h->OnMouseDown().AddListener(this, [self] {
      if (TutorialContinueUI* c = self.Get()) c->Continue();
    });
    listening_ = true;
    h->interactable = false;
    RegisterMethod("EnableMouseDownInteractable", &TutorialContinueUI::EnableMouseDownInteractable);
    Invoke("EnableMouseDownInteractable", interactionDelay);
  } else {
    engine::Log("TutorialContinueUI button is NULL");
  }
}

void TutorialContinueUI::EnableButtonInteractable() {
  if (engine::Button* b = button.Get()) b->interactable = true;
}

void TutorialContinueUI::EnableMouseDownInteractable() {
  if (MouseDownHandler* h = mouseDownHandler.Get()) h->interactable = true;
}

void TutorialContinueUI::Continue() {
  if (!listening_) return;
  // Cleared before the manager is told, so a second press cannot skip a step, and CleanUp then
  // leaves listeners and interactable alone.
  listening_ = false;
  if (engine::Button* b = button.Get()) b->onClick.RemoveListener(buttonListener_);
  if (MouseDownHandler* h = mouseDownHandler.Get()) h->OnMouseDown().RemoveListener(handlerListener_);
  if (TutorialManager* m = TutorialManager::Instance()) m->NextTutorialStep();
}

void TutorialContinueUI::CleanUp() {
  // Still listening means the step ended without a press here, for example through CancelTutorial.
  if (listening_) {
    listening_ = false;
    if (engine::Button* b = button.Get()) {
      b->onClick.RemoveListener(buttonListener_);
      // A step that ends before the delay leaves the button usable.
      b->interactable = true;
    }
    if (MouseDownHandler* h = mouseDownHandler.Get()) {
      h->OnMouseDown().RemoveListener(handlerListener_);
      h->interactable = true;
    }
  }
  TutorialHighlightedUI::CleanUp();
}
