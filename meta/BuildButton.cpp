/*
 * Colours the button by whether the price can be paid and turns a tap into either a build request
 * or the screen about stars. A tap passes the tutorial, the button's own lock and the map's state
 * before the profile is looked at. The request itself belongs to the BuildRequestHandler on the
 * spot's object.
 */
#include "meta/BuildButton.h"

#include "client/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/BuildRequestHandler.h"
#include "meta/BuildingSpawnPoint.h"
#include "meta/MetaController.h"
#include "meta/MetaView.h"
#include "rules/BuildingsUtil.h"
#include "shell/InstructionScreenType.h"
#include "shell/Screens.h"
#include "shell/ShellServices.h"

ENGINE_COMPONENT(BuildButton, "BuildButton");

void BuildButton::Awake() {
  if (auto* b = GetComponent<engine::Button>()) b->onClick.AddListener(this, [this] { OnClick(); });
}

// Unlocks the button after a paid tap, which locked and hid it, and reapplies the stored state.
void BuildButton::OnEnable() {
  interactable = true;
  SetState(build, isActive);
}

// `active` only changes the colour: a grey button still takes taps and leads to the stars screen.
void BuildButton::SetState(bool buildState, bool active) {
  build = buildState;
  isActive = active;
  if (engine::Image* i = image.Get())
    i->color = isActive ? engine::Color{0.25f, 0.7f, 0.3f, 1} : engine::Color{0.55f, 0.55f, 0.55f, 1};
}

void BuildButton::SetPrice(int price) {
  if (engine::Text* t = priceText.Get()) t->SetText(std::to_string(price));
}

void BuildButton::OnClick() {
  if (ShellServices::TutorialIsActive() && !ShellServices::HasContinueMarker(*gameObject())) return;
  if (!interactable) return;
  MetaController* controller = MetaController::Instance();
  if (controller && !controller->MetaInteractable()) return;
  if (controller) controller->PlayOneShot("map_button_snd", 1);
  UserDataManager* users = UserDataManager::Instance();
  BuildingSpawnPoint* spot = MetaView::Instance() ? MetaView::Instance()->GetBuilding(buildIndex) : nullptr;
  if (!users || !users->HasProfile() || !spot) return;
  if (users->BuildingLevelComplete(buildIndex)) return;
  const UserData& profile = UserDataManager::UserData();
  // A missing wallet counts as no stars. With a price of 3, 3 stars build and 2 open the screen.
  int stars = profile.Wallet ? profile.Wallet->StarsAmount : 0;
  if (stars >= users->GetBuildingPrice(buildIndex)) {
    // Locked before the request goes out, so a second tap cannot send another.
    interactable = false;
    if (auto* handler = spot->GetComponent<BuildRequestHandler>()) handler->Build(buildIndex);
    spot->DisableBuildButton();
  } else if (Screens* s = Screens::Instance()) {
    s->ShowScreen(ScreenType::InstructionScreen, std::any(InstructionScreenType::Stars), true);
  }
}
