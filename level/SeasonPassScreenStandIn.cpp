/*
 * Builds the pass popup and its meta button from bare named objects. The popup gets its id, type
 * and parts while inactive, so that the hooks that run on activation find them ready. Opening and
 * closing go through the screens registry when there is one and fall back to Show and Hide
 * directly. The meta button lives under its own root, outside the popup's hierarchy, so the popup
 * holds a reference to it and destroys it along with itself.
 */
#include "level/SeasonPassScreenStandIn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level/TutorialManager.h"
#include "shell/Screens.h"

ENGINE_COMPONENT(SeasonPassScreenStandIn, "SeasonPassScreenStandIn");

namespace {
engine::GameObject* Part(const std::string& name, engine::Transform* parent, engine::Vector2 at, engine::Vector2 size) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetAnchoredPosition(at);
  rect->SetSizeDelta(size);
  // The object's name doubles as the sprite's name, so renaming a part also changes the picture it
  // asks for.
  go->AddComponent<engine::Image>()->sprite = name;
  return go;
}

engine::Button* ButtonPart(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                           engine::Vector2 size) {
  return Part(name, parent, at, size)->AddComponent<engine::Button>();
}

// Each root has its own canvas: the popup's order 10 puts it above the meta button's 5.
engine::GameObject* CanvasRoot(const std::string& name, engine::Transform* parent, int order) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->AddComponent<engine::RectTransform>();
  go->AddComponent<engine::Canvas>()->sortingOrder = order;
  return go;
}
}  // namespace

ScreenType SeasonPassScreenStandIn::PopupType(const std::string& id) {
  return NewYear(id) ? ScreenType::NewYearSeasonPassPopup : ScreenType::DefaultSeasonPassPopup;
}

SeasonPassScreenStandIn* SeasonPassScreenStandIn::Create(const std::string& id, bool watched,
                                                         engine::Transform* parent) {
  engine::GameObject* go = CanvasRoot(NewYear(id) ? "NewYearSeasonPassPopup" : "DefaultSeasonPassPopup", parent, 10);
  go->SetActive(false);  // the screen type is set before its creation hook registers it
  auto* pass = go->AddComponent<SeasonPassScreenStandIn>();
  pass->seasonPassId = id;
  pass->tutorialWatched = watched;
  pass->screenType = PopupType(id);
  pass->destroyParent = false;
  pass->Build();
  // Switching on and off again lets the creation hook run with the fields and controls in place,
  // and leaves the popup hidden for its caller.
  go->SetActive(true);
  go->SetActive(false);
  return pass;
}

void SeasonPassScreenStandIn::Build() {
  engine::Transform* root = transform();
  engine::GameObject* freeItem = Part("SeasonPassFirstFreeItem", root, {-200, 200}, {220, 220});
  ButtonPart("SeasonPassTakeFirstFreeButton", freeItem->transform(), {0, -150}, {200, 80})->onClick.AddListener([this] {
    ++freeTaken;
  });
  engine::GameObject* paidItem = Part("SeasonPassFirstPaidItem", root, {200, 200}, {220, 220});
  ButtonPart("SeasonPassTakeFirstPaidButton", paidItem->transform(), {0, -150}, {200, 80})->onClick.AddListener([this] {
    ++paidTaken;
  });
  ButtonPart("SeasonProgressBarInfoButton", root, {400, 500}, {90, 90})->onClick.AddListener([this] { ++infoShown; });
}

void SeasonPassScreenStandIn::Show() {
  // The object is switched on before the base class shows it; Hide goes in the reverse order.
  gameObject()->SetActive(true);
  ScreenBase::Show();
  ++opened;
  // The popup asks for its tutorial; one already running (12 led here) goes on.
  if (!tutorialWatched)
    if (TutorialManager* m = TutorialManager::Instance())
      m->ShowTutorial(NewYear(seasonPassId) ? TutorialManager::newYearPass2id : TutorialManager::seasonPass2id, true);
}

void SeasonPassScreenStandIn::Hide() {
  ScreenBase::Hide();
  gameObject()->SetActive(false);
}

void SeasonPassScreenStandIn::ShowPopup() {
  if (Screens* s = screens()) s->ShowScreen(screenType, true);
  else Show();
}

void SeasonPassScreenStandIn::HidePopup() {
  // The registry is asked to close its current screen only when that is this popup; otherwise
  // another screen would be closed in its place.
  if (Screens* s = screens(); s && s->CurrentScreen() == screenType) s->CloseCurrentScreen();
  else Hide();
}

void SeasonPassScreenStandIn::ShowMetaButton() {
  // A repeated call keeps the living button; once that one is destroyed the reference reads null
  // and a new one is built.
  if (metaButton_.Get()) return;
  engine::GameObject* root = CanvasRoot(
      NewYear(seasonPassId) ? "NewYearSeasonPassMetaButton(Clone)" : "DefaultSeasonPassMetaButton(Clone)", nullptr, 5);
  engine::Button* open = ButtonPart("SeasonPassUIButton", root->transform(), {-420, 300}, {150, 150});
  Part("SeasonPassUIButtonTutorialRect", open->transform(), {90, 0}, {40, 40});
  // The button is not a child of the popup, so its click holds a checked reference and does
  // nothing once the popup is gone.
  open->onClick.AddListener([ref = engine::Ref<SeasonPassScreenStandIn>(this)] {
    if (SeasonPassScreenStandIn* p = ref.Get()) p->ShowPopup();
  });
  metaButton_ = root;
}

void SeasonPassScreenStandIn::OnDestroy() {
  if (engine::GameObject* b = metaButton_.Get()) engine::Destroy(b);
}
