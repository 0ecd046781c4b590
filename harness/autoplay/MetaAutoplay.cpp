/*
 * Drives the meta scene through its own buttons, advancing the engine with the caller's step
 * between presses until the expected state appears. Each pass of the loop waits for the scene to
 * settle, opens the list, presses one affordable build and reads the answer from the build
 * handlers' timelines. Screens and controllers are looked up again on each pass, because a
 * completed location replaces the scene. A wait that runs out or a refused press ends the visit
 * with an error.
 */
#include "harness/autoplay/MetaAutoplay.h"

#include "client/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "harness/autoplay/LevelAutoplay.h"
#include "meta/BuildRequestHandler.h"
#include "meta/MetaController.h"
#include "meta/MetaScreens.h"
#include "meta/MetaView.h"
#include "rules/BuildingsUtil.h"
#include "shell/Screens.h"

namespace {

// Null when there is no registry, no such screen, or a screen of another class, so one null check
// covers them all.
template <class T>
T* ScreenOf(ScreenType type) {
  Screens* screens = Screens::Instance();
  return screens ? dynamic_cast<T*>(screens->GetScreen(type)) : nullptr;
}

bool Current(ScreenType type) { return Screens::Instance() && Screens::Instance()->CurrentScreen() == type; }

// The player's own meta scene, shown and open to taps.
bool Settled() {
  MetaController* c = MetaController::Instance();
  // Each instance is tested before it is used, so this can be polled while a scene is loading and
  // simply stays false.
  return LevelAutoplay::InMeta() && c && c->MetaShown() && c->MetaInteractable() && MetaView::Instance() &&
         ScreenOf<MainMetaScreen>(ScreenType::MainMeta) && UserDataManager::Instance() &&
         UserDataManager::Instance()->HasProfile();
}

int Stars() {
  const UserData& p = UserDataManager::UserData();
  return p.Wallet ? p.Wallet->StarsAmount : 0;
}

// The first row of the shown list whose build the stars pay for.
BuildingScreenItem* AffordableRow(BuildingsScreen& list) {
  for (const auto& r : list.buildings) {
    BuildingScreenItem* item = r.Get();
    if (!item || !item->gameObject()->activeInHierarchy() || !item->row.buyButton) continue;
    engine::Button* buy = item->buyButton.Get();
    // The first match wins, not the cheapest: with 3 stars and prices 4, 3, 1 the second row is
    // returned.
    if (buy && buy->gameObject()->activeInHierarchy() && Stars() >= item->row.price) return item;
  }
  return nullptr;
}

// Looked up afresh on each call, so no handler is kept across engine steps; without a view the
// list is empty.
std::vector<BuildRequestHandler*> Handlers() {
  std::vector<BuildRequestHandler*> out;
  if (MetaView* view = MetaView::Instance())
    for (const auto& r : view->buildingSpawnPoints)
      if (BuildingSpawnPoint* s = r.Get())
        if (auto* h = s->GetComponent<BuildRequestHandler>()) out.push_back(h);
  return out;
}

}  // namespace

MetaAutoplayResult MetaAutoplay::BuildAffordable(const std::function<void()>& step,
                                                 const std::function<void(const MetaBuild&)>& onBuild,
                                                 const std::function<void(int)>& onLocation) {
  MetaAutoplayResult result;
  auto fail = [&result](std::string what) {
    result.ok = false;
    result.error = std::move(what);
    return result;
  };
  auto until = [&step](const std::function<bool()>& done) {
    return LevelAutoplay::StepUntil(step, kSettleSeconds, done);
  };
  while (result.builds < kMaxBuilds) {
    if (!until(Settled)) return fail("the meta scene did not settle");
    MainMetaScreen* main = ScreenOf<MainMetaScreen>(ScreenType::MainMeta);
    engine::Button* listButton = main->buildingsButton.Get();
    if (!listButton || !listButton->Press()) return fail("the main meta screen's buildings button did not press");
    if (!until([] { return Current(ScreenType::BuildingsScreen); })) return fail("the building list did not open");
    BuildingsScreen* list = ScreenOf<BuildingsScreen>(ScreenType::BuildingsScreen);
    BuildingScreenItem* row = list ? AffordableRow(*list) : nullptr;
    // Nothing affordable is the normal end: ok stays true, and the main screen is put back in
    // place of the list.
    if (!row) {
      if (Screens* s = Screens::Instance()) s->ShowScreen(ScreenType::MainMeta, true);
      return result;
    }
    // Read now, since the row may not outlive the steps after the press; it counts from 0, so
    // index 2 is reported as spot 3.
    const int index = row->buildingIndex;
    // An old entry would count as the answer to this press.
    for (BuildRequestHandler* h : Handlers()) h->timeline.clear();
    if (!row->buyButton.Get()->Press()) return fail("the list's build button did not press");
    const auto answered = [] {
      for (BuildRequestHandler* h : Handlers())
        if (!h->timeline.empty()) return true;
      return false;
    };
    if (!until(answered)) return fail("no answer to the build of spot " + std::to_string(index + 1));
    // The prefix test on the first entry tells a refusal apart, and returns before the build is
    // counted.
    for (BuildRequestHandler* h : Handlers())
      if (!h->timeline.empty() && h->timeline.front().rfind("failed", 0) == 0)
        return fail("the build of spot " + std::to_string(index + 1) + " was refused: " + h->timeline.front());
    const UserData& profile = UserDataManager::UserData();
    ++result.builds;
    if (onBuild) onBuild({profile.MetaLevel, index + 1, BuildingsUtil::GetBuildingLevel(profile, index), Stars()});

    MetaController* controller = MetaController::Instance();
    if (!controller || !controller->metaLevelComplete) continue;
    // The location is complete: its celebration, then the next-location button.
    if (!until([] {
          auto* screen = ScreenOf<MetaLevelCompleteScreen>(ScreenType::MetaLevelComplete);
          return Current(ScreenType::MetaLevelComplete) && screen && screen->interactable;
        }))
      return fail("the completed location's celebration did not open");
    // Both are held as references that can be tested after the press, because leaving the location
    // may destroy them.
    engine::Ref<MetaLevelCompleteScreen> celebration(ScreenOf<MetaLevelCompleteScreen>(ScreenType::MetaLevelComplete));
    engine::Ref<MetaController> former(controller);
    engine::Button* next = celebration->nextButton.Get();
    if (!next || !next->Press()) return fail("the next-location button did not press");
    // The last location stays, with its popup.
    if (!celebration.Get() || celebration->lastBranch != NextLocationBranch::NextLocation) return result;
    // The old controller must be gone first, or Settled could still be describing the scene being
    // left.
    if (!until([&former] { return !former.Get() && Settled(); }))
      return fail("the next location's meta scene did not come");
    ++result.locationsOpened;
    if (onLocation) onLocation(UserDataManager::UserData().MetaLevel);
  }
  // Reached when the build limit stops the loop; ok is still true.
  return result;
}
