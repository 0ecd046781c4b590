/*
 * Hands out queued sectors as spin results and turns a won sector into a visit. Spin passes the
 * front sector to its callback, and the caller feeds it to FortuneWheelVisitEntry, which starts an
 * attack or a steal.
 */
#include "meta/FortuneWheelStandIn.h"

#include "meta/VisitController.h"
#include "shell/Screens.h"

void FortuneWheelStandIn::Spin(Result result) {
  ++spins;
  std::vector<RewardData> won;
  if (!sectors_.empty()) {
    won = std::move(sectors_.front());
    sectors_.pop_front();
  }
  if (result) result(won);
}

WheelVisit WheelVisitFor(const std::vector<RewardData>& won) {
  if (won.empty()) return WheelVisit::None;
  if (won.front().reward == RewardType::AttackPoints) return WheelVisit::Attack;
  if (won.front().reward == RewardType::StealPoints) return WheelVisit::Steal;
  return WheelVisit::None;
}

WheelVisit FortuneWheelVisitEntry(const std::vector<RewardData>& won) {
  const WheelVisit visit = WheelVisitFor(won);
  VisitController* controller = VisitController::Instance();
  // This check comes before CloseAll, so a reward that starts no visit leaves the open screens
  // alone.
  if (visit == WheelVisit::None || !controller) return WheelVisit::None;
  if (Screens* screens = Screens::Instance()) screens->CloseAll();
  if (visit == WheelVisit::Attack) controller->AttackButtonClick();
  else controller->StealButtonClick();
  return visit;
}
