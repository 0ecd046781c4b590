/*
 * Builds the flight records of a dying item and passes them on. Create finds the running level's
 * IGoalFlights, sends a coin on its own route, and gives each record from Plan to Fly. Plan
 * chooses by item kind: three staggered pieces for a prill, one flight per wanting plaid for a
 * colour chip, and otherwise a single flight to the goal position. The records own nothing; they
 * point at the view's picture, the item data and the configuration's curves.
 */
#include "match/views/GoalFlights.h"

#include "field/GameParameters.h"
#include "field/ItemData.h"
#include "match/views/ItemView.h"
#include "match/views/ShadowView.h"
#include "shell/GameConfiguration.h"

namespace GoalFlights {
namespace {
GoalFlight Spline(ItemView& view, ShadowView* picture, engine::Vector3 start, engine::Vector3 goal, bool copySprite,
                  float flyDelay, bool backCurve, bool up, ItemView* target) {
  const GameConfiguration& c = *GameConfiguration::Get();
  const GameParameters& p = GameParameters::Instance();
  GoalFlight f;
  f.path = GoalFlight::Path::Spline;
  f.picture = picture;
  f.start = start;
  f.goal = goal;
  f.copySprite = copySprite;
  f.flyDelay = flyDelay;
  f.backCurve = backCurve;
  f.up = up;
  f.target = target;
  f.item = view.data;
  // A target switches to the plaid time and curves. Without one scaleCurve stays null, so whoever
  // flies the record has to allow for that.
  if (target) {  // a plaid
    f.flyToGoalTime = p.chipFlyToPlaidGoalTime;
    // The record points into the configuration, which must therefore outlive the flight.
    f.heightCurve = &c.flyToPlaidGoalAnimationCurve;
    f.scaleCurve = &c.flyToPlaidGoalScaleAnimationCurve;
  } else {
    f.flyToGoalTime = p.chipFlyToGoalTime;
    f.heightCurve = &c.flyToGoalZAnimationCurve;
  }
  return f;
}
}  // namespace

std::vector<GoalFlight> Plan(ItemView& view, IGoalFlights& flights, engine::Vector3 start, bool copySprite,
                             float flyDelay) {
  std::vector<GoalFlight> out;
  // A view without data counts as kind None and ends up with the plain single flight, whose item
  // is null.
  GameItem kind = view.data ? view.data->gameItem : GameItem::None;
  ItemColor color = view.data ? view.data->itemColor : ItemColor::None;
  if (kind == GameItem::Coin) return out;
  const GameConfiguration& c = *GameConfiguration::Get();
  engine::Vector3 goal = flights.GetGoalPosition(kind, color);
  ShadowView* own = view.GetComponentInChildren<ShadowView>(true);

  if (kind == GameItem::Prill) {
    struct Part {
      const std::string* name;
      engine::Vector3 offset;
      float delay;
      bool backCurve, up;
    };
    // Each part adds its offset to both the start and the goal, so the pieces stay apart for the
    // whole way. With a flyDelay of 0.1 they leave at 0.1, 0.12 and 0.15.
    for (const Part& part :
         {Part{&c.prillGoal, {0, 0, 0}, 0, false, true}, Part{&c.prillGoal1, {0.3f, 0.1f, 0}, 0.02f, true, false},
          Part{&c.prillGoal2, {-0.2f, -0.2f, 0}, 0.05f, true, false}}) {
      GoalFlight f = Spline(view, nullptr, start + part.offset, goal + part.offset, copySprite, flyDelay + part.delay,
                            part.backCurve, part.up, nullptr);
      f.pictureTemplate = *part.name;
      out.push_back(f);
    }
    return out;
  }

  if (kind == GameItem::ColorChip) {
    auto plaids = flights.PlaidsWanting(view, color);
    // The first flight follows the caller's copySprite; the later ones ask for a copy in any case,
    // as they all name the same picture.
    for (size_t i = 0; i < plaids.size(); ++i)
      out.push_back(
          Spline(view, own, start, plaids[i].second, copySprite || i > 0, flyDelay, false, true, plaids[i].first));
    // When no plaid wants the colour, the chip goes on to the ordinary flight below.
    if (!out.empty()) return out;
  }

  GoalFlight f;
  f.picture = own;
  f.start = start;
  f.goal = goal;
  f.copySprite = copySprite;
  f.flyDelay = flyDelay;
  f.flyToGoalTime = GameParameters::Instance().chipFlyToGoalTime;
  f.heightCurve = &c.flyToGoalZAnimationCurve;
  f.item = view.data;
  // Idols fly their goal template from the middle of the cells they cover.
  switch (kind) {
    case GameItem::IdolBig:
      f.pictureTemplate = c.shadowIdolBigGoal;
      // The shift is half a unit along each covered direction and touches the start alone: a big
      // idol at (3, 4) leaves from (3.5, 3.5).
      f.start = start + engine::Vector3{0.5f, -0.5f, 0};
      break;
    case GameItem::IdolHorizontal:
      f.pictureTemplate = c.shadowIdolHorizontalGoal;
      f.start = start + engine::Vector3{0.5f, 0, 0};
      break;
    case GameItem::IdolVertical:
      f.pictureTemplate = c.shadowIdolVerticalGoal;
      f.start = start + engine::Vector3{0, -0.5f, 0};
      break;
    default: break;
  }
  if (kind == GameItem::IdolBig || kind == GameItem::IdolHorizontal || kind == GameItem::IdolVertical) {
    f.heightCurve = &c.flyToGoalZAnimationCurveIdol;
    if (!f.pictureTemplate.empty()) f.picture = nullptr;  // without a configured template its own picture flies
  }
  out.push_back(f);
  return out;
}

void Create(ItemView& view, engine::Vector3 start, bool copySprite, float flyDelay) {
  IGoalFlights* flights = IGoalFlights::Instance();
  if (!flights) return;
  // Plan returns an empty list for a coin, so without this branch a coin would leave no flight at
  // all.
  if (view.data && view.data->gameItem == GameItem::Coin) {
    flights->BonusCoinFly(start, {1.5f, 1.5f, 1.5f}, false);
    return;
  }
  for (const GoalFlight& f : Plan(view, *flights, start, copySprite, flyDelay)) flights->Fly(f);
}
}  // namespace GoalFlights
