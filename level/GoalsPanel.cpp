/*
 * Draws a GoalsList on screen and gives flying items their targets. Bind ties the panel to a list
 * and builds one entry per goal. After that, Update compares the entries with the list each frame,
 * rebuilds them when kinds or colours differ, advances the pulse and coin timers, and writes the
 * texts, pictures and scales. Entry i here stands for item i of the list, and the list's onPick
 * callback relies on that when it starts a pulse. Flights ask for board positions, and a landed
 * coin is reported back to the list, whose changed count shows on the next refresh.
 */
#include "level/GoalsPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "level/FinalBlast.h"
#include "level/GoalsList.h"
#include "level/MoveToGoalEffect.h"
#include "shell/GameConfiguration.h"
#include "shell/Utils.h"

ENGINE_COMPONENT(GoalsPanel, "GoalsPanel");

namespace {
constexpr int kFewMovesShown = 5;  // the few-moves background at 5 moves and fewer

// Slow at both ends: 0.25 gives 0.125, 0.5 gives 0.5 and 0.75 gives 0.875.
float QuadInOut(float t) { return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2; }

// Kinds whose landing on their entry shows the reward-landing effect.
bool LandingShows(GameItem kind) {
  switch (kind) {
    case GameItem::ColorChip:
    case GameItem::Artefact:
    case GameItem::Stone:
    case GameItem::Prill:
    case GameItem::IdolHorizontal:
    case GameItem::IdolVertical:
    case GameItem::IdolBig:
    case GameItem::Flask:
    case GameItem::Polaroid:
    case GameItem::Coin:
    case GameItem::Snail:
    case GameItem::Compass: return true;
    default: return false;
  }
}

std::string IconOf(GameItem kind, ItemColor color) {
  auto config = GameConfiguration::Get();
  if (!config) return "";
  return kind == GameItem::Coin ? config->rewardCoin : config->GetSprite(kind, color);
}
}  // namespace

void GoalsPanel::Bind(GoalsList& goals, FinalBlast* blast) {
  goals_ = &goals;
  blast_ = blast;
  // The list keeps this callback and may outlive the panel, so the panel is looked up again on
  // each call. The range check covers a list that was replaced before the entries were rebuilt.
  goals.onPick = [self = engine::Ref<GoalsPanel>(this)](int entry) {
    GoalsPanel* p = self.Get();
    if (!p || entry < 0 || static_cast<size_t>(entry) >= p->entries_.size()) return;
    Entry& e = p->entries_[entry];
    e.pulse = 0;
    if (LandingShows(e.kind))
      if (engine::GameObject* root = e.root.Get()) Utils::CreateRewardFlyDoneEffect(root->transform(), 100, 100);
  };
  Rebuild();
  Refresh();
}

std::string GoalsPanel::LevelLabel(const std::string& levelId) {
  // Ids without "Chest" are shown as they are. "Chest_2_7" becomes "7/15", and with no underscore
  // there is no number to read, which gives "0/15".
  if (levelId.find("Chest") == std::string::npos) return levelId;
  size_t last = levelId.find_last_of('_');
  std::string number = last == std::string::npos ? "" : levelId.substr(last + 1);
  long n = std::strtol(number.c_str(), nullptr, 10);
  return std::to_string(n) + "/15";
}

void GoalsPanel::SetLevel(const std::string& levelId) {
  if (engine::Text* t = levelText.Get()) t->SetText(LevelLabel(levelId));
}

// Counts are not compared, so a new set with the same kinds and colours in the same order keeps
// its entry objects. Without a list, only an empty panel matches.
bool GoalsPanel::EntriesMatch() const {
  GoalsList* goals = goals_.Get();
  if (!goals) return entries_.empty();
  const auto& items = goals->items();
  if (items.size() != entries_.size()) return false;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].gameItem != entries_[i].kind || items[i].itemColor != entries_[i].color) return false;
  return true;
}

void GoalsPanel::Rebuild() {
  for (Entry& e : entries_)
    if (engine::GameObject* go = e.root.Get()) engine::Destroy(go);
  entries_.clear();
  // A coin count in progress belongs to the old entries and ends with them.
  coinsTimer_ = -1;
  GoalsList* goals = goals_.Get();
  engine::RectTransform* content = goalsContent.Get();
  if (!goals || !content) return;
  for (const GoalsListItem& item : goals->items()) {
    Entry e;
    e.kind = item.gameItem;
    e.color = item.itemColor;
    engine::GameObject* go = engine::Instantiate(entryTemplate, content);
    // When the template gives no object, a bare one keeps the entry's place, so the indexes still
    // agree with the list. It has no icon, count or check, and the code that uses those skips what
    // is empty.
    if (!go) go = engine::GameObject::Create("GoalEntry", content);
    e.root = go;
    if (engine::Transform* t = go->transform()->Find("Icon")) e.icon = t->gameObject()->GetComponent<engine::Image>();
    if (engine::Transform* t = go->transform()->Find("Count")) e.count = t->gameObject()->GetComponent<engine::Text>();
    if (engine::Transform* t = go->transform()->Find("Check")) e.check = t->gameObject();
    if (engine::Image* icon = e.icon.Get()) icon->sprite = IconOf(item.gameItem, item.itemColor);
    e.hidden = hiddenOnStart;
    if (engine::Image* icon = e.icon.Get()) icon->gameObject()->SetActive(!e.hidden);
    entries_.push_back(e);
  }
  if (!goals->items().empty() && goals->items().front().bonusLevel)
    coinsFrom_ = coinsTo_ = goals->items().front().animatedCountLeft;
}

void GoalsPanel::ShowEntry(size_t entry) {
  if (entry >= entries_.size()) return;
  entries_[entry].hidden = false;
  if (engine::Image* icon = entries_[entry].icon.Get()) icon->gameObject()->SetActive(true);
  // The refresh brings back the count or the checkmark, which follow the hidden flag.
  Refresh();
}

int GoalsPanel::FindEntry(GameItem kind, ItemColor color) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].kind == kind && entries_[i].color == color) return static_cast<int>(i);
  return -1;
}

std::string GoalsPanel::CountTextOf(size_t entry) const {
  GoalsList* goals = goals_.Get();
  if (!goals || entry >= goals->items().size()) return "";
  const GoalsListItem& item = goals->items()[entry];
  // While the timer runs, the text lies between the two ends and is cut to a whole number: from 0
  // to 50, a quarter of a second in, it reads 6, and at half a second 25.
  if (item.bonusLevel && entry == 0 && coinsTimer_ >= 0) {
    float t = QuadInOut(std::min(coinsTimer_ / kCoinsCountTime, 1.0f));
    return std::to_string(static_cast<int>(coinsFrom_ + (coinsTo_ - coinsFrom_) * t));
  }
  return std::to_string(item.animatedCountLeft);
}

bool GoalsPanel::FewMovesLook() const {
  GoalsList* goals = goals_.Get();
  // Worked out from the moves left on each call, so 5 has the look and 6 does not.
  return goals && !goals->finalBlastRunning && goals->MovesLeft() <= kFewMovesShown;
}

void GoalsPanel::Refresh() {
  GoalsList* goals = goals_.Get();
  if (!goals) return;
  const auto& items = goals->items();
  // Both sizes bound the loop, because ShowEntry can refresh before Update has matched the entries
  // to a changed list.
  for (size_t i = 0; i < entries_.size() && i < items.size(); ++i) {
    Entry& e = entries_[i];
    const GoalsListItem& item = items[i];
    // A coin entry is never done, so at 0 it shows its count and not a checkmark.
    bool done = !item.bonusLevel && item.animatedCountLeft == 0;
    bool countShown = !done && !e.hidden, checkShown = done && !e.hidden;
    if (engine::Text* t = e.count.Get()) {
      t->SetText(CountTextOf(i));
      if (t->gameObject()->activeSelf() != countShown) t->gameObject()->SetActive(countShown);
    }
    if (engine::GameObject* check = e.check.Get(); check && check->activeSelf() != checkShown)
      check->SetActive(checkShown);
    if (engine::GameObject* root = e.root.Get()) {
      float s = 1;
      // Half a sine wave: the scale is 1 at the start, 1.25 after 0.15 s and 1 again at 0.3 s.
      if (e.pulse >= 0) s = 1 + (kPulseScale - 1) * std::sin(std::min(e.pulse / kPulseTime, 1.0f) * 3.14159265f);
      root->transform()->localScale = {s, s, 1};
    }
  }
  if (engine::Text* t = movesText.Get()) t->SetText(std::to_string(std::max(goals->MovesLeft(), 0)));
  if (engine::Image* bg = movesBg.Get()) {
    const std::string& sprite = FewMovesLook() ? movesFewSprite : movesNormalSprite;
    // An empty sprite name leaves the background as it was set up.
    if (!sprite.empty() && bg->sprite != sprite) bg->sprite = sprite;
    // The warning: the display breathes while few moves are left.
    float s = goals->lowAmount ? 1 + 0.06f * std::sin(static_cast<float>(engine::Time::GameTime()) * 6.0f) : 1;
    // Written on every refresh, so the display returns to scale 1 once the warning ends. While it
    // lasts, the scale moves between 0.94 and 1.06.
    bg->transform()->localScale = {s, s, 1};
  }
  if (engine::Text* t = movesDoneText.Get()) t->SetText(std::to_string(goals->MovesDone()));
}

void GoalsPanel::Update() {
  GoalsList* goals = goals_.Get();
  if (!goals) return;
  // Rebuilding comes first, so the pulses and texts below work on entries that match the list.
  if (!EntriesMatch()) Rebuild();
  float dt = engine::Time::DeltaTime();
  for (Entry& e : entries_)
    if (e.pulse >= 0 && (e.pulse += dt) >= kPulseTime) e.pulse = -1;
  // A jump of the coin counter (the level's reward) counts up over a second; single coins
  // show at once.
  if (!goals->items().empty() && goals->items().front().bonusLevel) {
    int now = goals->items().front().animatedCountLeft;
    if (now != coinsTo_) {
      if (std::abs(now - coinsTo_) > 1) {
        // A jump during a running count goes on from the number now on screen, so the text doesn't
        // leap. It has to be read before the timer and the target change, since CountTextOf uses
        // both. With no count running, a jump from 3 to 53 starts at 3.
        coinsFrom_ = coinsTimer_ >= 0 ? std::stoi(CountTextOf(0)) : coinsTo_;
        coinsTimer_ = 0;
      } else if (coinsTimer_ < 0) {
        // With the timer still, CountTextOf reads the list itself, so a single coin shows at once.
        // If a count is running, only its target moves.
        coinsFrom_ = now;
      }
      coinsTo_ = now;
    }
    if (coinsTimer_ >= 0 && (coinsTimer_ += dt) >= kCoinsCountTime) {
      coinsTimer_ = -1;
      coinsFrom_ = coinsTo_;
    }
  }
  Refresh();
}

void GoalsPanel::OnDestroy() {
  // Another panel may have taken over the flights by now, and its registration must stay.
  if (IGoalFlights::Instance() == this) IGoalFlights::SetInstance(nullptr);
  // The callback is of no use without the panel.
  if (GoalsList* goals = goals_.Get()) goals->onPick = nullptr;
}

engine::Vector3 GoalsPanel::ToBoard(engine::Vector3 uiWorld) const {
  engine::Camera* camera = engine::Camera::main();
  engine::Canvas* canvas = goalsContent ? goalsContent->GetComponentInParent<engine::Canvas>() : nullptr;
  // With no camera or canvas to convert through, x and y pass unchanged.
  if (!camera || !canvas) return {uiWorld.x, uiWorld.y, 0};
  // The UI and the board may be seen by different cameras, so the point goes through screen space.
  // The result is put at z 0.
  engine::Vector2 screen = canvas->WorldToScreen(uiWorld);
  engine::Vector3 world = camera->ScreenToWorldPoint(engine::Vector3{screen.x, screen.y, 0});
  return {world.x, world.y, 0};
}

engine::Vector3 GoalsPanel::EntryPosition(size_t entry) const {
  if (entry >= entries_.size()) return {};
  const Entry& e = entries_[entry];
  // The icon is the preferred target, with the entry's root standing in when there is none.
  engine::Transform* t = e.icon ? e.icon->transform() : (e.root ? e.root->transform() : nullptr);
  if (!t) return {};
  return ToBoard(CentreOf(t));
}

engine::Vector3 GoalsPanel::MovesPosition() const {
  engine::Image* bg = movesBg.Get();
  return bg ? ToBoard(CentreOf(bg->transform())) : engine::Vector3{};
}

engine::Vector3 GoalsPanel::CentreOf(engine::Transform* t) {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(t)) {
    auto c = rect->GetWorldCorners();
    // The midpoint of two opposite corners does not depend on the pivot: (0, 0) and (4, 2) give
    // (2, 1).
    return (c[0] + c[2]) * 0.5f;
  }
  return t->position();
}

engine::Vector3 GoalsPanel::GetGoalPosition(GameItem kind, ItemColor color) {
  GoalsList* goals = goals_.Get();
  if (!goals) return {};
  // A flight can ask before the next Update, so the entries are matched first. Otherwise index i
  // could point to the icon of another goal.
  if (!EntriesMatch()) Rebuild();
  // The removed kind is mapped as in the list's own counting, so the picture flies to the kind of
  // entry that is lowered.
  auto [k, c] = GoalsList::MapGoal(kind, color);
  const auto& items = goals->items();
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].gameItem == k && items[i].itemColor == c) return EntryPosition(i);
  return {};
}

void GoalsPanel::Fly(const GoalFlight& flight) { MoveToGoalEffect::Launch(flight); }

void GoalsPanel::BonusCoinFly(engine::Vector3 start, engine::Vector3 scale, bool fromBonus) {
  FinalBlast* blast = blast_.Get();
  // A bonus's coin flies only while the final blast counts coins.
  if (fromBonus && !(blast && blast->AddCoinState())) return;
  GoalFlight coin;
  coin.start = start;
  coin.goal = goalsContent ? ToBoard(CentreOf(goalsContent.Get())) : engine::Vector3{};
  coin.flyToGoalTime = coinFlightTime;
  // The coin is added to the list on landing, not at launch. If the panel is gone by then, nothing
  // is counted.
  MoveToGoalEffect* e = MoveToGoalEffect::Launch(coin, [self = engine::Ref<GoalsPanel>(this)] {
    GoalsPanel* p = self.Get();
    if (!p) return;
    --p->coinsInTheAir;
    if (GoalsList* g = p->goals_.Get()) g->UpdateCoin(1);
  });
  // Goes up once per launched coin and down again in the landing callback, so it tells how many
  // are still to land.
  ++coinsInTheAir;
  auto* sprite = e->gameObject()->AddComponent<engine::SpriteRenderer>();
  if (auto config = GameConfiguration::Get()) sprite->sprite = config->rewardCoin;
  sprite->sortingLayerName = MoveToGoalEffect::kLayer;
  (void)scale;
}
