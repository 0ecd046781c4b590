/*
 * Runs the reward screen from the chest's landing to the choice of the next screen. ShowChestFly
 * brings the chest and Show takes the reward list; the landing moves the state from None to
 * ChestOpen, then a tap or the key opens the chest, which moves it to RewardsShow and sends the
 * icons to their places. The next accepted tap closes the screen, and RewardGiveComplete hands
 * over to the meta. What a tap does depends on isShow, interactable and currentState together, so
 * a change to one must be checked against the others.
 */
#include "liveops/chest/RewardScreen.h"

#include <cstdio>

#include "client/UserDataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "field/GameParameters.h"
#include "liveops/chest/ChestArt.h"
#include "liveops/chest/ChestView.h"
#include "liveops/chest/KeyAnimation.h"
#include "meta/MetaController.h"
#include "protocol/ServerEnums.h"
#include "shell/ChestRewardItem.h"
#include "shell/GameConfiguration.h"
#include "shell/LocalizationService.h"
#include "shell/ProfileWidgets.h"
#include "shell/RewardItemsAnimationController.h"
#include "shell/Screens.h"
#include "shell/SoundSheduler.h"
#include "shell/TweenUtil.h"
#include "shell/UIUtils.h"
#include "shell/VisualEffects.h"

ENGINE_COMPONENT(RewardScreen, "RewardScreen");

namespace {

constexpr engine::Vector2 kChestPlace{0, -240};

void Sound(const std::string& name) {
  if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound(name, 1);
}

// The pattern must hold exactly one %d, and a result longer than 63 characters is cut.
std::string Variant(const char* pattern) {
  char name[64];
  std::snprintf(name, sizeof name, pattern, engine::Random::Range(1, 5));
  return name;
}

std::string Localized(const std::string& key) {
  LocalizationService* l = LocalizationService::Instance();
  return l ? l->Localize(key) : key;
}

}  // namespace

void RewardScreen::Awake() { ScreenBase::Awake(); }

void RewardScreen::Mark(const std::string& what) {
  char at[32];
  std::snprintf(at, sizeof at, "@%.2f", engine::Time::GameTime() - markFrom_);
  timeline.push_back(what + at);
}

void RewardScreen::After(float seconds, std::function<void()> fn) {
  engine::Engine::Get().Invokes().ScheduleCallback(this, seconds, std::move(fn));
}

void RewardScreen::OnDestroy() {
  // The time scale is global and would outlive the screen. The flag keeps a screen that did not
  // speed it up from touching it.
  if (spedUp_) SetTimeScale(1);
}

void RewardScreen::SetTimeScale(float scale) {
  spedUp_ = scale != 1;
  GameParameters::Instance().timeScale = scale;
  // The meta has no board to carry the value over to the clock: the screen does.
  engine::Time::SetTimeScale(scale);
}

// Gives the text's parent, so that whatever surrounds the text is switched with it, or the text's
// own object when it has no parent.
engine::GameObject* RewardScreen::TapHolder() const {
  engine::Text* t = tapToOpenText.Get();
  if (!t) return nullptr;
  engine::Transform* parent = t->transform()->parent();
  return parent ? parent->gameObject() : t->gameObject();
}

void RewardScreen::ShowChestFly(const std::string& id, engine::Vector3 startPosition) {
  if (ChestView* old = chestView.Get()) engine::Destroy(old->gameObject());
  // Cleared at once, so that if the new chest can't be made the later steps see no chest rather
  // than the old one.
  chestView = nullptr;
  // The chest is made beside the screen, not inside it. Clean does not remove it: it goes through
  // HideChest or the next call here.
  engine::Transform* parent = transform()->parent();
  engine::GameObject* chest = nullptr;
  try {
    chest = engine::Instantiate(ChestArt::ChestTemplate(id), parent);
  } catch (const std::exception& e) {
    engine::Log(std::string("RewardScreen: ") + e.what());
  }
  ChestView* view = chest ? chest->GetComponent<ChestView>() : nullptr;
  if (!view) {
    // Without a chest the screen still opens and gives its rewards.
    engine::Log("RewardScreen: no chest view for " + id);
    if (chest) engine::Destroy(chest);
    chestId = id;
    // The same two steps as a landing, taken at once. With no chest to start from, the icons are
    // placed at the screen's own position.
    NextState(ShowState::ChestOpen, 0);
    CreateRewards();
    return;
  }
  chestView = view;
  Sound("m3_chest_fly_snd");
  chest->transform()->SetPosition(startPosition);
  chest->transform()->localScale = {0.3f, 0.3f, 1};
  // The start was set in world units, but the chest's place is an anchored position, so the start
  // is read back in the same units for the tween to blend.
  auto* rect = dynamic_cast<engine::RectTransform*>(chest->transform());
  const engine::Vector2 from = rect ? rect->anchoredPosition() : engine::Vector2{};
  flying_ = true;
  engine::Ref<engine::Transform> ref(chest->transform());
  engine::Ref<RewardScreen> self(this);
  TweenUtil::CreateTween(
      chest, 1.0f, 0,
      [ref, from](float v) {
        engine::Transform* t = ref.Get();
        if (!t) return;
        if (auto* r = dynamic_cast<engine::RectTransform*>(t))
          r->SetAnchoredPosition({from.x + (kChestPlace.x - from.x) * v, from.y + (kChestPlace.y - from.y) * v});
        float s = 0.3f + 0.7f * v;
        t->localScale = {s, s, 1};
      },
      [self, id] {
        RewardScreen* s = self.Get();
        if (!s) return;
        s->flying_ = false;
        s->chestId = id;
        s->Mark("chest landed");
        // The landing is what makes a tap count: entering ChestOpen turns interactable on.
        s->NextState(ShowState::ChestOpen, 0);
        s->CreateRewards();
        ChestView* landed = s->chestView.Get();
        KeyAnimation* key = s->keyAnimation.Get();
        // The key flies only now because it needs the chest's final position as its target. A gift
        // gets no key, nor does a screen that is not showing.
        if (landed && !landed->isGift && key && s->isShow) key->Fly(landed->transform()->position());
      },
      nullptr, engine::Ease::OutCubic);
}

void RewardScreen::Show(const std::any& screenData) {
  ScreenBase::Show(screenData);
  markFrom_ = engine::Time::GameTime();
  timeline.clear();
  if (engine::GameObject* holder = TapHolder()) holder->SetActive(false);
  if (engine::Animator* a = screenAnimation.Get()) a->SetBool("ShowCrys", true);
  // Sets the state back to None, so Show must run before a flying chest lands. The landing then
  // finds the new rewardsData; if Show came after it, the ChestOpen state would be lost.
  Clean();
  chestId.clear();
  rewardsData.clear();
  // The setting holds for one showing: a chest shown later without it is not queued again.
  queuedThisShowing_ = addRewardsToAnimationController;
  addRewardsToAnimationController = false;
  // The pointer form of any_cast gives nullptr for another type instead of throwing. Wrong data is
  // logged and no data is not, and both go on with an empty list.
  if (const auto* list = std::any_cast<std::vector<RewardData>>(&screenData)) {
    for (const RewardData& r : *list) {
      rewardsData.push_back(r.Clone());
      if (queuedThisShowing_) RewardItemsAnimationController::AddReward(r.reward, r.rewardAmount, -1);
    }
  } else if (screenData.has_value()) {
    engine::Log("RewardScreen: shown with data that is no reward list; showing an empty chest");
  }
  After(0.5f, [this] { ShowChest(); });
}

void RewardScreen::ShowChest() {
  // A showing that no chest flew to (or whose chest is gone) gets its chest at its place.
  if (currentState == ShowState::None && !flying_ && !chestView.Get()) {
    ShowChestFly(chestId, transform()->position());
    if (ChestView* v = chestView.Get()) {
      if (auto* r = dynamic_cast<engine::RectTransform*>(v->transform())) r->SetAnchoredPosition(kChestPlace);
    }
  }
  SetTapToOpenVisibility(true);
  // Must follow the call above, which writes the "TapToContinue" text into the same label.
  if (engine::Text* t = tapToOpenText.Get()) t->SetText(Localized("TapToOpen"));
  Mark("tap to open");
}

void RewardScreen::SetTapToOpenVisibility(bool visible) {
  engine::GameObject* holder = TapHolder();
  if (visible) {
    tapTextIsOpen = true;
    if (engine::Text* t = tapToOpenText.Get()) t->SetText(Localized("TapToContinue"));
    if (holder) {
      // Off and on again, so that a holder already showing is enabled afresh and its animator
      // starts over.
      holder->SetActive(false);
      holder->SetActive(true);
    }
    // The prompt means the wait is over, so a speed-up asked for by a tap ends here.
    SetTimeScale(1);
  } else {
    tapTextIsOpen = false;
    if (holder && holder->activeInHierarchy())
      if (auto* a = holder->GetComponent<engine::Animator>()) a->SetTrigger("Hide");
    if (holder) holder->SetActive(false);
  }
}

void RewardScreen::Update() {
  if (!isShow || ShellServices::TutorialIsActive() || !UIUtils::PressedThisFrame()) return;
  // Comes before the interactable check on purpose: a tap while the icons are still flying can't
  // open or close anything, but it doubles the speed until the prompt returns or the screen
  // closes.
  if (!tapTextIsOpen) SetTimeScale(2);
  if (!interactable) return;
  // One tap takes one step. The tap that opens the chest also moves the state to RewardsShow, but
  // the else keeps it from closing the screen as well.
  if (currentState == ShowState::RewardsShow) {
    CloseScreen();
    SetTapToOpenVisibility(false);
  } else if (currentState == ShowState::ChestOpen) {
    SetTapToOpenVisibility(false);
    OpenChest();
    interactable = false;
  }
}

void RewardScreen::StartOpenChest() {
  OpenChest();
  interactable = false;
}

void RewardScreen::OpenChest() {
  ChestView* view = chestView.Get();
  Sound(view ? "m3_chest_open_snd" : "map_reward_box_snd");
  // With no chest there is another sound and no opening clip, but the rewards still come out.
  if (view) view->Open();
  // Opened before the key got there: it does not fly into an open chest.
  if (KeyAnimation* key = keyAnimation.Get(); key && key->Flying()) key->Disable();
  markFrom_ = engine::Time::GameTime();
  Mark("open");
  // An empty chest goes on as a full one does, to a row of nothing and a tap that closes.
  NextState(ShowState::RewardsShow, 0);
  After(0.2f, [this] { ShowConfetti(); });
}

void RewardScreen::NextState(ShowState state, float delay) {
  // Asking for the current state again does nothing, so the icons fly once per showing. Clean
  // resets the state directly to allow the next one.
  if (state == currentState) return;
  currentState = state;
  if (state == ShowState::RewardsShow) {
    if (delay <= 0) ShowRewards();
    else After(delay, [this] { ShowRewards(); });
  } else if (state == ShowState::ChestOpen) {
    interactable = true;
  }
}

void RewardScreen::ShowRewards() {
  auto config = GameConfiguration::Get();
  const float flight = config ? config->chestRewardAnimationTime : 0.5f;
  const int n = static_cast<int>(rewards.size());
  for (int i = 0; i < n; ++i) {
    ChestRewardItem* item = rewards[static_cast<size_t>(i)].Get();
    // A lost icon is passed over but still counted in n, so the others keep their places in the
    // row.
    if (!item) continue;
    engine::RectTransform* place = GetRewardPlaceholder(i, n);
    const engine::Vector3 to = place ? place->position() : item->transform()->position();
    // The first icon waits 1 s while the chest opens, and the rest follow 0.15 s apart.
    const float delay = 1.0f + 0.15f * static_cast<float>(i);
    engine::Ref<engine::Transform> ref(item->transform());
    engine::Ref<RewardScreen> self(this);
    // CreateRewards left the icon at scale 0, so the size to grow to can't be read from its
    // transform.
    const float scale = item->forceScaleX;
    const engine::Vector3 from = item->transform()->position();
    TweenUtil::CreateTween(
        item->gameObject(), flight, delay,
        [ref, from, to, scale](float v) {
          engine::Transform* t = ref.Get();
          if (!t) return;
          t->SetPosition(from + (to - from) * v);
          float s = scale * v;
          t->localScale = {s, s, 1};
        },
        nullptr,
        [self, i] {
          Sound(Variant("m3_item_fly_in_0%d_snd"));
          if (RewardScreen* s = self.Get()) s->Mark("icon " + std::to_string(i));
        },
        engine::Ease::OutCubic);
  }
  interactable = false;
  // The wait is fixed and does not read the flight time. With three icons the last leaves at 1.3 s
  // and, at the default 0.5 s, lands at 1.8 s, before taps count at 1.95 s. A configured flight
  // longer than 0.65 s would still be running by then.
  After(1.5f + 0.15f * static_cast<float>(n), [this] { EnableInteractable(); });
}

void RewardScreen::EnableInteractable() {
  interactable = true;
  SetTapToOpenVisibility(true);
  Mark("interactable");
}

// The layout holds one group per row size, and the group whose child count equals the number of
// icons is used: icon 1 of 3 takes the second child of the group of three. When no group fits,
// every icon gets the first group itself as its place, so they land on one spot. With no layout
// the result is nullptr and the icon grows where it is.
engine::RectTransform* RewardScreen::GetRewardPlaceholder(int index, int rewardsAmount) {
  engine::RectTransform* layout = itemsLayout.Get();
  if (!layout) return nullptr;
  for (int g = 0; g < layout->childCount(); ++g) {
    engine::Transform* group = layout->GetChild(g);
    if (group->childCount() == rewardsAmount && index >= 0 && index < rewardsAmount)
      return dynamic_cast<engine::RectTransform*>(group->GetChild(index));
  }
  engine::Log("Can't find placeholder for index " + std::to_string(index));
  return layout->childCount() > 0 ? dynamic_cast<engine::RectTransform*>(layout->GetChild(0)) : nullptr;
}

// Icons are appended to rewards, which Clean must have emptied. They wait unseen at the chest
// until ShowRewards. A reward without an icon takes no place: five rewards with one such make a
// row of four.
void RewardScreen::CreateRewards() {
  ChestView* view = chestView.Get();
  const engine::Vector3 at = view ? view->transform()->position() : transform()->position();
  for (const RewardData& reward : rewardsData) {
    // A reward with no icon is shown without it and given all the same.
    ChestRewardItem* item = ChestArt::RewardIcon(reward, transform(), 1.4f);
    if (!item) {
      engine::Log("Wrong chest reward type: " + std::string(EnumName(reward.reward)));
      continue;
    }
    item->transform()->SetPosition(at);
    item->transform()->localScale = {0, 0, 1};
    rewards.emplace_back(item);
  }
}

void RewardScreen::KeyOpensChest() {
  // The key may arrive after a tap has already opened the chest, or when no chest has landed, and
  // then it must do nothing.
  if (currentState != ShowState::ChestOpen) return;
  SetTapToOpenVisibility(false);
  StartOpenChest();
}

void RewardScreen::HideStars() {
  if (engine::Animator* a = screenAnimation.Get()) a->SetBool("ShowCrys", false);
}

void RewardScreen::CloseScreen() {
  // Stops Update from taking more taps while the closing steps play out.
  isShow = false;
  HideStars();
  SetTimeScale(1);
  interactable = false;
  const int n = static_cast<int>(rewards.size());
  for (int i = 0; i < n; ++i) {
    ChestRewardItem* item = rewards[static_cast<size_t>(i)].Get();
    if (!item) continue;
    engine::Ref<engine::Transform> ref(item->transform());
    const float from = item->transform()->localScale.x;
    TweenUtil::CreateTween(
        item->gameObject(), 0.3f, 0.1f * static_cast<float>(i),
        [ref, from](float v) {
          if (engine::Transform* t = ref.Get()) t->localScale = {from * (1 - v), from * (1 - v), 1};
        },
        nullptr, [] { Sound(Variant("m3_item_fly_out_0%d_snd")); });
  }
  // The chest hides as the icons are going: with three icons they start at 0, 0.1 and 0.2 s, the
  // chest hides at 0.3 s, the last icon is gone at 0.5 s and the handover comes at 0.8 s.
  const float t = currentState == ShowState::RewardsShow ? 0.1f * static_cast<float>(n) : 0.5f;
  Mark("close");
  After(t, [this] { HideChest(); });
  After(t + 0.5f, [this] { RewardGiveComplete(); });
}

void RewardScreen::HideChest() {
  if (ChestView* v = chestView.Get()) v->Hide();
  Mark("chest hides");
}

void RewardScreen::RewardGiveComplete(bool openFortuneWheel) {
  // CloseScreen turned this off, but Hide hands out the queued rewards only if it is on.
  isShow = true;
  Mark("given");
  UserDataManager* users = UserDataManager::Instance();
  if (users && users->HasProfile()) users->SendDataUpdatedEvent();
  Screens* screens = Screens::Instance();
  const bool complete = users && users->HasProfile() && users->LevelComplete();
  // Only the chest of a finished location takes this way. It returns early, so neither the main
  // meta screen nor MetaIsReady follows; the meta's LevelComplete takes over.
  if (complete && !openFortuneWheel && chestId == "LocationComplete") {
    if (screens) screens->ShowScreen(ScreenType::None, true);
    // What the chest gave lands before the celebration instead of waiting in the queue.
    RewardItemsAnimationController::ShowReward(0.5f);
    if (MetaController* meta = MetaController::Instance()) meta->LevelComplete(0);
    return;
  }
  const UserData* profile = users && users->HasProfile() ? &UserDataManager::UserData() : nullptr;
  // The wheel may be absent from a profile, hence the check before its spins are read. Without
  // spins the wheel is not opened even when asked for, and the main meta is shown.
  const bool spins = profile && profile->FortuneWheel && profile->FortuneWheel->SpinsAmount > 0;
  if (screens) {
    if (openFortuneWheel && spins) screens->ShowPopup(ScreenType::FortuneWheelPopup, std::any{}, false);
    else screens->ShowScreen(ScreenType::MainMeta, true);
  }
  RewardItemsAnimationController::ShowReward(1);
  if (ShellServices::meta) ShellServices::meta->MetaIsReady(false);
}

void RewardScreen::Hide() {
  SetTimeScale(1);
  // Taken before the base class hides the screen, since the test below is about the state it was
  // in until now.
  const bool wasShown = isShow;
  ScreenBase::Hide();
  if (wasShown && queuedThisShowing_) {
    // Cleared first, so that a second Hide does not send the event and show the queue again.
    queuedThisShowing_ = false;
    if (UserDataManager* users = UserDataManager::Instance(); users && users->HasProfile())
      users->SendDataUpdatedEvent();
    RewardItemsAnimationController::ShowReward(0.5f);
  }
}

void RewardScreen::ShowConfetti() {
  if (auto* confetti = engine::SceneManager::FindObjectOfType<RandomConfetti>()) confetti->Show();
}

void RewardScreen::Clean() {
  for (auto& r : rewards)
    if (ChestRewardItem* item = r.Get()) engine::Destroy(item->gameObject());
  rewards.clear();
  // Disable also puts back the picture and scale that a flight may have changed, so the next
  // flight starts from a whole key.
  if (KeyAnimation* key = keyAnimation.Get(); key && key->gameObject()->activeSelf()) key->Disable();
  interactable = false;
  currentState = ShowState::None;
}
