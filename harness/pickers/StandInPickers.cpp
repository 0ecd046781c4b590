#include "harness/pickers/StandInPickers.h"

#include <imgui.h>

#include <optional>
#include <string>

#include "client/ServerServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/ui/ImGuiHost.h"
#include "platform/ads/AdNetworkStandIn.h"
#include "platform/apple/LocalAppleSignIn.h"
#include "platform/social/LocalSocialSdk.h"
#include "platform/store/StoreStandIn.h"

ENGINE_COMPONENT(StandInPickerWindow, "StandInPickerWindow");

namespace {

// A function-local static exists from its first use, so a static initialiser in another source
// file can register before the ones here have run.
std::map<std::string, StandInPickers::Draw>& Registry() {
  static std::map<std::string, StandInPickers::Draw> pickers;
  return pickers;
}

const char* LoadName(AdLoadAnswer a) { return a == AdLoadAnswer::Fill ? "fill" : "no fill"; }
const char* ShowName(AdShowAnswer a) {
  switch (a) {
    case AdShowAnswer::Watched: return "watched";
    case AdShowAnswer::Skipped: return "closed early";
    case AdShowAnswer::Failed: return "failed";
  }
  return "?";
}
const char* OutcomeName(StorePurchaseOutcome o) {
  switch (o) {
    case StorePurchaseOutcome::Success: return "success";
    case StorePurchaseOutcome::Cancel: return "cancel";
    case StorePurchaseOutcome::Failure: return "failure";
    case StorePurchaseOutcome::Pending: return "pending";
  }
  return "?";
}

// Each press appends one answer at the back, and the same answer may be queued repeatedly.
// Pressing "fill" and then "no fill" shows "next: fill, no fill"; an empty queue shows
// "(default)".
template <class T, class NameFn>
void Queue(const char* label, std::deque<T>& queue, std::initializer_list<T> choices, NameFn name) {
  ImGui::TextUnformatted(label);
  for (T c : choices) {
    ImGui::SameLine();
    if (ImGui::SmallButton(name(c))) queue.push_back(c);
  }
  ImGui::SameLine();
  if (ImGui::SmallButton("clear")) queue.clear();
  std::string next;
  for (T c : queue) next += std::string(next.empty() ? "" : ", ") + name(c);
  ImGui::Text("  next: %s", next.empty() ? "(default)" : next.c_str());
}

void DrawAds() {
  Queue("Load:", AdNetworkStandIn::nextLoads, {AdLoadAnswer::Fill, AdLoadAnswer::NoFill}, LoadName);
  Queue("Show:", AdNetworkStandIn::nextShows, {AdShowAnswer::Watched, AdShowAnswer::Skipped, AdShowAnswer::Failed},
        ShowName);
  if (AdNetworkStandIn* n = AdNetworkStandIn::Instance(); n && n->VideoShowing() && ImGui::Button("Close the video"))
    n->CloseVideo();
}

void DrawStore() {
  Queue("Purchase:", StoreStandIn::nextOutcomes,
        {StorePurchaseOutcome::Success, StorePurchaseOutcome::Cancel, StorePurchaseOutcome::Failure,
         StorePurchaseOutcome::Pending},
        OutcomeName);
  // Static because the typed text has to survive from frame to frame; it holds 127 characters and
  // the terminator.
  static char error[128] = "";
  ImGui::InputText("Next connection error", error, sizeof error);
  // Empty text still arms a failure, with the word "unavailable" as its error.
  if (ImGui::SmallButton("Fail the next connection"))
    StoreStandIn::nextConnectionError = error[0] ? error : "unavailable";
}

// The next login's outcome: an account of the file, the player cancelling, or what the file says.
template <class Accounts, class IdOf>
void LoginPicker(std::optional<std::string>& loginAccount, const Accounts& accounts, IdOf id,
                 std::optional<std::string>* loginError) {
  // loginAccount has three states: no value leaves the choice to the file, an empty string
  // cancels, and other text is the account to use. A null loginError means there is no error to
  // set, and its button is left out.
  ImGui::TextUnformatted("Next login:");
  for (const auto& a : accounts) {
    ImGui::SameLine();
    if (ImGui::SmallButton(id(a).c_str())) {
      loginAccount = id(a);
      // A leftover error would otherwise still be shown as the next outcome.
      if (loginError) loginError->reset();
    }
  }
  ImGui::SameLine();
  if (ImGui::SmallButton("cancel")) loginAccount = "";
  if (loginError) {
    ImGui::SameLine();
    if (ImGui::SmallButton("error")) *loginError = "stand-in error";
  }
  ImGui::SameLine();
  if (ImGui::SmallButton("as the file says")) {
    loginAccount.reset();
    if (loginError) loginError->reset();
  }
  const std::string next = loginError && *loginError ? "error"
                           : !loginAccount           ? "(the file's)"
                           : loginAccount->empty()   ? "cancel"
                                                     : *loginAccount;
  ImGui::Text("  next: %s", next.c_str());
}

void DrawSocial() {
  LocalSocialSdk* sdk = LocalSocialSdk::Instance();
  if (!sdk) {
    ImGui::TextUnformatted("(not running)");
    return;
  }
  LoginPicker(
      sdk->loginAccount, sdk->Accounts(), [](const LocalSocialSdk::Account& a) { return a.id; }, &sdk->loginError);
}

void DrawApple() {
  auto* apple = engine::SceneManager::FindObjectOfType<LocalAppleSignIn>();
  if (!apple) {
    ImGui::TextUnformatted("(not running)");
    return;
  }
  LoginPicker(
      apple->loginAccount, apple->Accounts(), [](const LocalAppleSignIn::Account& a) { return a.user; }, nullptr);
}

// The stand-ins of this folder's neighbours register here; others register from their own code.
const bool kRegistered = [] {
  // Map order decides the listing, not this order: Ad network, Apple sign-in, Social sign-in,
  // Store.
  StandInPickers::Register("Ad network", DrawAds);
  StandInPickers::Register("Store", DrawStore);
  StandInPickers::Register("Social sign-in", DrawSocial);
  StandInPickers::Register("Apple sign-in", DrawApple);
  return true;
}();

}  // namespace

void StandInPickers::Register(const std::string& name, Draw draw) { Registry()[name] = std::move(draw); }

// Must not be called from inside a picker's own draw function, since DrawAll is still iterating
// over that entry.
void StandInPickers::Unregister(const std::string& name) { Registry().erase(name); }

const std::map<std::string, StandInPickers::Draw>& StandInPickers::All() { return Registry(); }

void StandInPickers::DrawAll() {
  for (const auto& [name, draw] : Registry()) {
    if (!draw || !ImGui::CollapsingHeader(name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
    // Keeps equal labels in different pickers apart, such as the "cancel" buttons of the store and
    // the sign-ins.
    ImGui::PushID(name.c_str());
    draw();
    ImGui::PopID();
  }
}

StandInPickerWindow* StandInPickerWindow::Install() {
  if (ServerServices::Build().GetBuildMode() != BuildMode::DEVELOPER) return nullptr;
  engine::GameObject* go = engine::GameObject::Create("StandInPickerWindow");
  engine::SceneManager::DontDestroyOnLoad(go);
  return go->AddComponent<StandInPickerWindow>();
}

void StandInPickerWindow::Update() {
  if (!open || !engine::ImGuiHost::Use()) return;
  ImGui::SetNextWindowPos(ImVec2(20, 320), ImGuiCond_FirstUseEver);
  // The window's close box sets open to false, which stops the drawing until other code sets it
  // again. End is needed even when Begin returns false for a collapsed window.
  if (ImGui::Begin("Stand-ins", &open)) StandInPickers::DrawAll();
  ImGui::End();
}
