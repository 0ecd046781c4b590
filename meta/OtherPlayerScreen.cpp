/*
 * Runs the screen of a visit from its opening to the reload of the meta scene. Show resets what an
 * earlier visit left, brings the buttons in by a timer and, for a steal, starts the coroutine that
 * reveals the shovels one by one. ShowResult ends the visit's controls, sends the avatar panel to
 * its result place and, after a delay, lets Update take the tap that reloads. The timers find
 * their methods by name, so the names registered in Awake must match those given to Invoke and
 * CancelInvoke.
 */
#include "meta/OtherPlayerScreen.h"

#include <algorithm>

#include "client/ServerServices.h"
#include "client/UserDataManager.h"
#include "engine/backend/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/MetaController.h"
#include "meta/VisitController.h"
#include "meta/VisitRules.h"
#include "platform/avatars/AvatarLoader.h"
#include "shell/StringExtend.h"

ENGINE_COMPONENT(OtherPlayerAvatarPanel, "OtherPlayerAvatarPanel");
ENGINE_COMPONENT(OtherPlayerScreen, "OtherPlayerScreen");

namespace {
void SetActive(const engine::Ref<engine::GameObject>& g, bool on) {
  if (engine::GameObject* o = g.Get()) o->SetActive(on);
}
// Switches the object off first so that whatever starts on enabling runs again even when the
// object was already active.
void Replay(const engine::Ref<engine::GameObject>& g) {
  SetActive(g, false);
  SetActive(g, true);
}
}  // namespace

// ---- avatar panel ----

void OtherPlayerAvatarPanel::DefaultView() {
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  animate = false;
  if (!rect) return;
  rect->SetAnchors({0, 1}, {0, 1});
  rect->SetAnchoredPosition({123, -120});
  // The world position is read before the anchors change and put back after, so the panel stays in
  // the top left while its anchored position now counts from the top centre, as targetPosition
  // does. In a parent 1600 wide, x 123 from the left becomes 123 - 800 = -677, and the result
  // slide runs from there to -446.
  engine::Vector3 world = rect->position();
  rect->SetAnchors({0.5f, 1}, {0.5f, 1});
  targetPosition = {-446, -120};
  rect->SetPosition(world);
}

void OtherPlayerAvatarPanel::LoadAvatar(const std::string& url) {
  if (AvatarLoader* loader = avatarLoader.Get()) loader->LoadAvatar(url);
}

void OtherPlayerAvatarPanel::Update() {
  if (!animate) return;
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  if (!rect) return;
  engine::Vector2 at = rect->anchoredPosition();
  engine::Vector2 d{targetPosition.x - at.x, targetPosition.y - at.y};
  if (d.x * d.x + d.y * d.y < 1e-10f) return;
  // The share of the remaining distance covered in this frame: about 0.17 at 60 frames a second.
  // The clamp makes a frame longer than 0.1 s land on the target instead of passing it.
  float k = std::clamp(engine::Time::DeltaTime() * 10, 0.0f, 1.0f);
  rect->SetAnchoredPosition({at.x + d.x * k, at.y + d.y * k});
}

// ---- screen ----

void OtherPlayerScreen::Awake() {
  ScreenBase::Awake();
  gameObject()->SetActive(false);
  RegisterMethod("ShowButtons", &OtherPlayerScreen::ShowButtons);
  RegisterMethod("EnableInteractable", &OtherPlayerScreen::EnableInteractable);
  auto listen = [this](engine::Button* b, std::function<void()> fn) {
    if (b) b->onClick.AddListener(this, std::move(fn));
  };
  listen(randomButton.Get(), [] {
    if (VisitController* v = VisitController::Instance()) v->ChangePlayer(-2);
  });
  // The list of players to pick from is not built: the friends button draws another target too.
  listen(friendsButton.Get(), [] {
    if (VisitController* v = VisitController::Instance()) v->ChangePlayer(-2);
  });
  listen(closeButton.Get(), [] {
    if (VisitController* v = VisitController::Instance()) v->ReloadMetaScreen();
  });
}

void OtherPlayerScreen::Show(const std::any& data) {
  ScreenBase::Show(data);
  // The pointer form of any_cast gives null for data of another type, and then the preview of the
  // previous Show stays.
  if (const auto* preview = std::any_cast<UserDataPreview>(&data)) userData = *preview;
  resultShow = false;
  interactable = false;
  SetActive(tapToOpen, false);
  SetActive(shield, false);
  SetActive(coinsRewardContainer, false);
  if (engine::Text* t = resultText1.Get()) t->gameObject()->SetActive(false);
  if (OtherPlayerAvatarPanel* panel = avatarPanel.Get()) {
    panel->DefaultView();
    panel->LoadAvatar(userData.AvatarUrl.value_or(""));
  }
  SetButtonsShown(false);
  Invoke("ShowButtons", 1.0f);
  VisitController* visit = VisitController::Instance();
  const MetaMode mode = visit ? visit->Mode() : MetaMode::Default;
  int attacks = 0;
  // A missing profile or missing UserStat leaves the attack count at its default.
  if (UserDataManager* users = UserDataManager::Instance(); users && users->HasProfile())
    attacks = UserDataManager::UserData().UserStat.value_or(UserStat{}).AttackAmount;
  const OtherPlayerButtons b = GetOtherPlayerButtons(mode, attacks);
  if (engine::Button* r = randomButton.Get()) r->gameObject()->SetActive(b.random);
  if (engine::Button* f = friendsButton.Get()) f->gameObject()->SetActive(b.friends);
  if (engine::Button* c = closeButton.Get()) c->gameObject()->SetActive(b.close);
  if (engine::Text* t = usernameText.Get()) {
    t->richText = false;  // the name as written
    t->text = userData.UserName.value_or("");
  }
  const bool stealing = mode == MetaMode::Stealing;
  SetActive(shovelsContainer, stealing);
  // Sized before the coroutine starts, because ShowShovels writes shovelShown by index.
  shovelShown.assign(shovels.size(), false);
  for (const auto& s : shovels) SetActive(s, false);
  if (stealing) StartCoroutine(ShowShovels());
}

void OtherPlayerScreen::Hide() {
  SetButtonsShown(false);
  ScreenBase::Hide();
}

void OtherPlayerScreen::SetButtonsShown(bool shown) {
  buttonsHidden = !shown;
  SetActive(buttons, shown);
}

void OtherPlayerScreen::ShowButtons() { SetButtonsShown(true); }

void OtherPlayerScreen::HideButtons() {
  CancelInvoke("ShowButtons");
  SetButtonsShown(false);
}

engine::Task OtherPlayerScreen::ShowShovels() {
  // With three shovels they appear 0.5, 0.75 and 1 s after the start, and the reacting crosses
  // follow at 1.25 s.
  co_await engine::WaitForSeconds(0.5f);
  for (size_t i = 0; i < shovels.size(); ++i) {
    Replay(shovels[i]);
    shovelShown[i] = true;
    co_await engine::WaitForSeconds(0.25f);
  }
  if (VisitController* v = VisitController::Instance())
    for (const auto& c : v->crosses)
      if (StealingCross* cross = c.Get(); cross && cross->reacting) cross->Show();
}

void OtherPlayerScreen::UpdateShovelsVisibility(int availableCount) {
  shovelShown.resize(shovels.size());
  for (size_t i = 0; i < shovels.size(); ++i) {
    // With 2 available out of 3, shovels 0 and 1 show and 2 is hidden; a count of 0 hides them
    // all.
    shovelShown[i] = static_cast<int>(i) < availableCount;
    SetActive(shovels[i], shovelShown[i]);
  }
}

void OtherPlayerScreen::ShowCoinsReward(int reward) {
  if (engine::Text* t = coinsReward.Get()) {
    if (reward > 0) t->text = StringExtend::FormatThousands(reward);
    t->gameObject()->SetActive(reward > 0);
  }
  SetActive(coinsRewardHighlight, reward > 0);
  // Zero has its own mark, while a negative reward shows neither this mark nor an amount.
  SetActive(noCoinsReward, reward == 0);
  Replay(coinsRewardContainer);
}

void OtherPlayerScreen::ShowResult(const std::string& username, int rewardAmount, bool attack) {
  std::string text = attack ? AttackResultText(ServerServices::Localize("AttackedLabel"),
                                               ServerServices::Localize("AndWonLabel"), username, rewardAmount)
                            : StealResultText(ServerServices::Localize("StoleLabel"), username, rewardAmount);
  if (engine::Text* t = resultText1.Get()) {
    t->richText = true;
    t->text = text;
    t->gameObject()->SetActive(true);
  }
  interactable = false;
  // Until this delay ends Update ignores taps, so a tap still meant for the visit does not skip
  // the result.
  Invoke("EnableInteractable", 2.0f);
  if (MetaController* c = MetaController::Instance()) c->PlayOneShot("m3_end_level_snd", 1);
  SetButtonsShown(false);
  // A result within the first second after Show would otherwise have its hidden buttons switched
  // back on by the pending timer.
  CancelInvoke("ShowButtons");
  resultShow = true;
  SetActive(shovelsContainer, false);
  if (OtherPlayerAvatarPanel* panel = avatarPanel.Get()) panel->ResultView();
}

void OtherPlayerScreen::EnableInteractable() {
  SetActive(tapToOpen, true);
  interactable = true;
}

void OtherPlayerScreen::ShowShieldAnimation() { SetActive(shield, true); }

void OtherPlayerScreen::Update() {
  if (interactable && engine::Input::GetMouseButtonDown(0)) {
    // Cleared before the reload is asked for, so further taps while the screen is still up do not
    // ask again.
    interactable = false;
    ++reloads;
    if (VisitController* v = VisitController::Instance()) v->ReloadMetaScreen();
  }
}
