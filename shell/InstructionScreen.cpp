/*
 * Shows one explanatory page, animates its items and, on a tap, hands control to whatever follows
 * that page. Show selects the page by the numeric value of its type and switches the others off,
 * ShowContent starts the item tweens, and Update waits for a press before calling Leave. A missing
 * page takes the same exit as a tap, so the flow behind the screen is not blocked.
 */
#include "shell/InstructionScreen.h"

#include <algorithm>
#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "shell/Launcher.h"
#include "shell/Screens.h"
#include "shell/ShellServices.h"
#include "shell/SoundSheduler.h"
#include "shell/TweenUtil.h"
#include "shell/UIUtils.h"

ENGINE_COMPONENT(InstructionScreen, "InstructionScreen");

InstructionScreen::InstructionScreen() {
  // Page types absent from this map open no popup through it; Leave handles the season pass and
  // crystal pages in its switch.
  instructionToScreenDictionary = {
      {InstructionScreenType::BoomTime, ScreenType::BoomTimePopup},
      {InstructionScreenType::DiscoParty, ScreenType::DiscoPartyPopup},
      {InstructionScreenType::FarmTournament, ScreenType::FarmTournamentPopup},
      {InstructionScreenType::KnightsTournament, ScreenType::KnightsTournamentPopup},
  };
}

void InstructionScreen::Awake() {
  ScreenBase::Awake();
  // Registered by name because Show schedules it with Invoke.
  RegisterMethod("EnableInteractable", &InstructionScreen::EnableInteractable);
}

std::string InstructionScreen::ItemSound(int index) {
  // Indices outside 1 to 4 use the nearest sound: the seventh item plays "m3_item_fly_out_04_snd".
  return "m3_item_fly_out_0" + std::to_string(std::clamp(index, 1, 4)) + "_snd";
}

void InstructionScreen::Show(const std::any& data) {
  ScreenBase::Show();
  // The pointer form of any_cast gives null for an empty or differently typed value instead of
  // throwing.
  if (const auto* type = std::any_cast<InstructionScreenType>(&data)) {
    _screenType = *type;
  } else {
    engine::Log("InstructionScreen: shown without a page type; showing the first page");
    _screenType = InstructionScreenType::Stars;
  }
  size_t page = static_cast<size_t>(_screenType);
  for (size_t i = 0; i < contents.size(); ++i) {
    engine::GameObject* g = contents[i].Get();
    if (!g) continue;
    if (i == page) ShowContent(g);
    else g->SetActive(false);
  }
  if (page >= contents.size() || !contents[page].Get()) {
    // Nothing to explain: the road goes on as after a tap, not to an empty screen.
    engine::Log("InstructionScreen: no page for type " + std::to_string(page) + "; going on");
    Leave();
    return;
  }
  if (_screenType == InstructionScreenType::CrysConvertation) {
    interactable = false;
    if (engine::GameObject* t = tapToContinue.Get()) t->SetActive(false);
    // Drops a timer left from an earlier showing, which would otherwise unlock this one too soon.
    CancelInvoke("EnableInteractable");
    Invoke("EnableInteractable", kLockSeconds);
  }
}

void InstructionScreen::ShowContent(engine::GameObject* content) {
  if (!content) return;
  content->SetActive(true);
  // Child 0 is left as it is and appears with the page. Child 3 starts after 3 * 0.2 = 0.6 s and
  // reaches full size 0.5 s later, with the default curve.
  for (int i = 1; i < content->transform()->childCount(); ++i) {
    engine::Transform* child = content->transform()->GetChild(i);
    child->localScale = {0, 0, 0};
    engine::Ref<engine::Transform> ref(child);
    TweenUtil::CreateTween(
        child->gameObject(), kItemSeconds, i * kItemStagger,
        [this, ref](float t) {
          if (engine::Transform* c = ref.Get()) {
            float s = itemScaleCurve.Evaluate(t);
            c->localScale = {s, s, s};
          }
        },
        nullptr,
        [i] {
          if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound(ItemSound(i), 1);
        },
        engine::Ease::InOutQuad);
  }
}

void InstructionScreen::EnableInteractable() {
  interactable = true;
  if (engine::GameObject* t = tapToContinue.Get()) t->SetActive(true);
}

void InstructionScreen::Update() {
  if (!isShow || !interactable || !UIUtils::PressedThisFrame()) return;
  Leave();
}

void InstructionScreen::Leave() {
  // Closed before the next step, so the close applies to this screen and not to a popup opened
  // below.
  if (Screens* s = Screens::Instance()) s->CloseCurrentScreen();
  switch (_screenType) {
    case InstructionScreenType::CrysConvertation:
      // The launcher paused its hand-over for this page and resumes it here.
      if (Launcher* l = Launcher::Instance()) l->CrysConvertationShowed();
      break;
    case InstructionScreenType::SeasonPass:
    case InstructionScreenType::NewYearSeasonPass: ShellServices::ShowSeasonPassPopup(); break;
    default: break;
  }
  auto it = instructionToScreenDictionary.find(_screenType);
  if (it != instructionToScreenDictionary.end())
    if (Screens* s = Screens::Instance()) s->ShowPopup(it->second, std::any{}, false);
}
