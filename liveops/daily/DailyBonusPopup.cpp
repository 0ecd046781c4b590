/*
 * Draws the daily bonus popup and carries out the take. Show fills the day, gift and point views
 * from a DailyBonusLayout and holds input back for a second. A click on the take button climbs to
 * the popup, which closes itself and posts the request; TakeResponse then copies the answer into
 * the profile, queues the rewards and opens the chest for a monthly gift. The chest's id and start
 * position are noted while drawing, before the take changes the ready flags.
 */
#include "liveops/daily/DailyBonusPopup.h"

#include "client/DataLoaders.h"
#include "client/NetworkHelper.h"
#include "client/ServerServices.h"
#include "client/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "liveops/RewardsHint.h"
#include "liveops/chest/ChestArt.h"
#include "liveops/daily/DailyBonusLayout.h"
#include "protocol/APIMessageCodes.h"
#include "protocol/APIMessages.h"
#include "protocol/APIPaths.h"
#include "shell/AnimatedPanels.h"
#include "shell/ChestRewardItem.h"
#include "shell/LocalizationService.h"
#include "shell/RewardItemsAnimationController.h"
#include "shell/Screens.h"

ENGINE_COMPONENT(DailyBonusDay, "DailyBonusDay");
ENGINE_COMPONENT(DailyBonusGift, "DailyBonusGift");
ENGINE_COMPONENT(DailyBonusPoint, "DailyBonusPoint");
ENGINE_COMPONENT(DailyBonusPopup, "DailyBonusPopup");
ENGINE_COMPONENT(DailyBonusTakeButton, "DailyBonusTakeButton");

namespace {

void Activate(const engine::Ref<engine::GameObject>& g, bool on) {
  if (engine::GameObject* o = g.Get()) o->SetActive(on);
}

// Without a localization service the key itself is shown.
std::string Localized(const std::string& key) {
  LocalizationService* l = LocalizationService::Instance();
  return l ? l->Localize(key) : key;
}

}  // namespace

// ---- day ----

void DailyBonusDay::Init(int dayNumber, const std::vector<RewardData>& rewards, bool available, bool isTaken) {
  // Stored before Localize runs at the end, since the label is built from it.
  day = dayNumber;
  // Init can run again on the same view, so the dimming of an earlier taken state is undone first.
  if (engine::CanvasGroup* g = generalContainer.Get()) g->alpha = 1;
  // Each slot holds the reward's own icon with its amount.
  for (size_t k = 0; k < icons.size(); ++k) {
    engine::Image* slot = icons[k].Get();
    if (!slot) continue;
    engine::Transform* t = slot->transform();
    // Icons left by an earlier Init are removed, or they would pile up with each redraw. Counting
    // down keeps the remaining indexes valid while children go, and other children of the slot
    // stay.
    for (int c = t->childCount() - 1; c >= 0; --c)
      if (t->GetChild(c)->gameObject()->GetComponent<ChestRewardItem>()) engine::Destroy(t->GetChild(c)->gameObject());
    slot->SetEnabled(false);  // the slot only places the icon
    slot->gameObject()->SetActive(k < rewards.size());
    if (k >= rewards.size()) continue;
    // Raised a little so the amount below clears the taken mark.
    if (ChestRewardItem* item = ChestArt::RewardIcon(rewards[k], t, 0.75f))
      if (auto* rect = item->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 18});
  }
  // The reward icon brings its own amount, so the separate amount labels stay hidden.
  for (const engine::Ref<engine::Text>& a : amounts)
    if (engine::Text* t = a.Get()) t->gameObject()->SetActive(false);
  // Exactly one of three looks is on: to come, taken or available. Available wins if both flags
  // are set, so a day that can still be taken never shows the mark.
  Activate(active, !available && !isTaken);
  const bool showTaken = isTaken && !available;
  Activate(taken, showTaken);
  Activate(mark, showTaken);
  if (showTaken)
    if (engine::CanvasGroup* g = generalContainer.Get()) g->alpha = 0.7f;
  Activate(availableForTake, available);
  if (available)
    if (auto* layout = GetComponent<engine::LayoutElement>()) layout->minWidthValue = 20;
  Localize();
}

// Also called from OnEnable, possibly before Init, when day still has its default or loaded value;
// Init calls it again with the right number.
void DailyBonusDay::Localize() {
  engine::Text* t = dayText.Get();
  if (!t) return;
  std::string text = Localized("Day") + " " + std::to_string(day);
  t->SetText(text);
  if (LocalizationService* l = LocalizationService::Instance()) l->SetFont(t);
}

// ---- gift ----

void DailyBonusGift::Init(const std::vector<RewardData>& allRewards, bool taken) {
  rewardTaken = taken;
  rewards = allRewards;
  if (engine::CanvasGroup* g = canvasGroup.Get()) g->alpha = taken ? 0.5f : 1.0f;
  // The reward panel is filled only for a gift not yet taken, because OnClick answers a taken one
  // with the text hint instead.
  if (!taken)
    if (RewardsHintPanel* p = rewardsHintPanel.Get()) p->Init(allRewards, true);
}

void DailyBonusGift::OnClick() {
  if (rewardTaken) {
    if (TextHintPanel* p = textHintPanel.Get()) p->Show("SeasonPassHint_Taken", 440);
  } else if (RewardsHintPanel* p = rewardsHintPanel.Get()) {
    p->Show();
  }
}

// ---- point ----

void DailyBonusPoint::DisableAll() {
  Activate(notAvailable, false);
  Activate(available, false);
  Activate(taken, false);
  Activate(mark, false);
  if (engine::Text* t = textField.Get()) t->gameObject()->SetActive(false);
}

void DailyBonusPoint::Init(int day, bool availableForTake, bool rewardTaken) {
  // Everything goes off first, so a point drawn again after its state changed keeps nothing of the
  // old look.
  DisableAll();
  // A taken point shows the mark in place of its day number. One that is past but still ready
  // falls through and is drawn as available, with its number.
  if (!availableForTake && rewardTaken) {
    Activate(mark, true);
    Activate(taken, true);
    return;
  }
  if (engine::Text* t = textField.Get()) {
    t->gameObject()->SetActive(true);
    t->SetText(std::to_string(day));
  }
  Activate(availableForTake ? available : notAvailable, true);
}

// ---- popup ----

void DailyBonusPopup::Awake() {
  ScreenBase::Awake();
  // Show invokes this method by its name, so the name has to be registered before the first
  // showing.
  RegisterMethod("EnableInteractable", &DailyBonusPopup::EnableInteractable);
}

void DailyBonusPopup::Show() {
  ScreenBase::Show();
  InitRewards();
  interactable = false;
  // Drops a call still pending from an earlier showing; otherwise closing and reopening within the
  // second would let input in too early.
  CancelInvoke("EnableInteractable");
  Invoke("EnableInteractable", 1.0f);
}

void DailyBonusPopup::InitRewards() {
  UserDataManager* users = UserDataManager::Instance();
  if (!users || !users->HasProfile()) return;
  const UserData& profile = UserDataManager::UserData();
  const DailyBonusData& config = DailyBonusDataLoader::DailyBonusData();
  const DailyBonusLayout layout = DailyBonusLayout::For(profile, config);
  // Bounded by both the views and the layout, so a scene with fewer day views simply draws fewer.
  // A day without a config entry gets an empty reward list.
  for (size_t i = 0; i < days.size() && i < layout.days.size(); ++i) {
    DailyBonusDay* day = days[i].Get();
    if (!day) continue;
    std::vector<RewardData> rewards;
    if (i < config.items.size())
      for (const DailyBonusItemContent& c : config.items[i].content) rewards.push_back(RewardData{c.type, c.amount});
    const DailyBonusDayState& s = layout.days[i];
    day->Init(s.day, rewards, s.availableForTake, s.taken);
  }
  for (size_t j = 0; j < layout.gifts.size(); ++j) {
    const DailyBonusGiftState& g = layout.gifts[j];
    if (j < gifts.size())
      if (DailyBonusGift* gift = gifts[j].Get()) gift->Init(g.rewards, g.taken);
    if (j < points.size())
      if (DailyBonusPoint* point = points[j].Get()) point->Init(g.rewardDay, g.pointAvailable, g.pointTaken);
  }
  // Both calls below work out the layout again from the profile, so the profile must already hold
  // the new state when InitRewards runs.
  UpdateProgressBar(layout.nextRewardIndex);
  UpdateRewardChestPosition();
}

void DailyBonusPopup::UpdateProgressBar(int nextRewardIndex) {
  UserDataManager* users = UserDataManager::Instance();
  if (!users || !users->HasProfile()) return;
  const UserData& profile = UserDataManager::UserData();
  std::vector<int> giftDays;
  for (const MonthlyBonusItem& m : DailyBonusDataLoader::DailyBonusData().monthlyItems) giftDays.push_back(m.rewardDay);
  const int c = profile.DailyBonus ? profile.DailyBonus->MonthlyBonusCurrentDay : 0;
  if (engine::Slider* s = progressBar.Get()) s->SetValue(DailyBonusLayout::ProgressBarValue(nextRewardIndex, c, giftDays));
}

void DailyBonusPopup::UpdateRewardChestPosition() {
  UserDataManager* users = UserDataManager::Instance();
  if (!users || !users->HasProfile()) return;
  const DailyBonusLayout layout =
      DailyBonusLayout::For(UserDataManager::UserData(), DailyBonusDataLoader::DailyBonusData());
  // With no gift ready, giftID and rewardChestPosition keep their last values, so a redraw after
  // the take does not wipe what TakeResponse needs for the chest.
  if (layout.giftId < 1) return;
  giftID = layout.giftId;
  // giftId counts from 1 and the views from 0: gift 3 is gifts[2].
  const size_t i = static_cast<size_t>(layout.giftId - 1);
  if (i < gifts.size())
    if (DailyBonusGift* g = gifts[i].Get()) rewardChestPosition = g->transform()->position();
}

void DailyBonusPopup::OnTakeClicked() {
  if (!interactable) return;
  Take();
  // One click is accepted per enabling: whatever Take did, only the delayed call started by Show
  // raises the flag again.
  interactable = false;
}

void DailyBonusPopup::Take() {
  // Only one take request may be out at a time.
  if (takeInProcess) return;
  UserDataManager* users = UserDataManager::Instance();
  if (!users || !users->HasProfile() || !DailyBonusLayout::AnythingReady(UserDataManager::UserData())) return;
  NetworkHelper* net = NetworkHelper::Instance();
  if (!net) return;
  // Set only after the last early return, because nothing but TakeResponse clears it; set sooner,
  // a return without a request would block later takes.
  takeInProcess = true;
  if (Screens* s = Screens::Instance()) s->ClosePopup();
  // The popup closes before the answer comes, so the callback holds a Ref and does nothing if the
  // popup is gone by then.
  engine::Ref<DailyBonusPopup> self(this);
  net->Post<APITakeDailyBonusMessage>(std::string(APIPaths::TAKE_DAILY_BONUS), FormData{},
                                      [self](const APITakeDailyBonusMessage& answer) {
                                        if (DailyBonusPopup* p = self.Get()) p->TakeResponse(answer);
                                      });
}

void DailyBonusPopup::TakeResponse(const APITakeDailyBonusMessage& answer) {
  // Cleared before the code is checked, so a refused take can be tried again.
  takeInProcess = false;
  if (answer.Code != APIMessageCodes::OK) {
    ServerServices::InfoWindow().Show(ServerServices::Localize("Error"), APIMessageCodes::GetCodeMessage(answer.Code),
                                      "", nullptr);
    return;
  }
  UserDataManager* users = UserDataManager::Instance();
  if (!users || !users->HasProfile()) return;
  UserData& profile = UserDataManager::UserData();
  // Only the parts present in the answer replace those of the profile; an absent part leaves the
  // current value standing.
  if (answer.Boosters) profile.Boosters = answer.Boosters;
  if (answer.Live) profile.Live = answer.Live;
  if (answer.UserWallet) profile.Wallet = answer.UserWallet;
  if (answer.UserFortuneWheel) profile.FortuneWheel = answer.UserFortuneWheel;
  if (answer.DailyBonus) profile.DailyBonus = answer.DailyBonus;
  if (answer.Rewards)
    for (const RewardData& r : *answer.Rewards) RewardItemsAnimationController::AddReward(r.reward, r.rewardAmount, -1);
  // Listeners are told after every part is in place, so none of them sees a half-updated profile.
  users->SendDataUpdatedEvent();
  RewardItemsAnimationController::ShowReward(0.5f);
  // Besides the queued rewards, a monthly gift opens as a chest from the place noted by
  // UpdateRewardChestPosition. With giftID 2 the chest id is "Gift2".
  if (answer.MonthlyRewards && !answer.MonthlyRewards->empty())
    if (Screens* s = Screens::Instance())
      s->ShowChestReward(*answer.MonthlyRewards, "Gift" + std::to_string(giftID), rewardChestPosition, true);
}

void DailyBonusTakeButton::OnClick() {
  // Searches from the button itself up through its parents, so the button can sit at any depth
  // inside the popup. Without a popup above it the click does nothing.
  for (engine::Transform* t = transform(); t; t = t->parent())
    if (auto* popup = t->gameObject()->GetComponent<DailyBonusPopup>()) {
      popup->OnTakeClicked();
      return;
    }
}

ENGINE_COMPONENT(DailyBonusButton, "DailyBonusButton");

void DailyBonusButton::UserDataUpdated(const UserData& profile) {
  // Level 22 is the first to show the button, matching DailyBonusTimer, which switches itself off
  // up to level 21.
  if (engine::GameObject* g = content.Get()) g->SetActive(profile.GameLevel > 21);
}
