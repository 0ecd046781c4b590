/*
 * Answers the questions of a visit from the arguments alone: may a mode start, does a tap count,
 * which buttons show, what the result line says. Nothing is stored between calls, so callers pass
 * the present state each time. The exception to plain reading is the steal draw, which shortens
 * the caller's pool. Both tap gates share one tutorial check and differ in the tutorial id they
 * pass.
 */
#include "meta/VisitRules.h"

#include "engine/ui/RichText.h"
#include "rules/BuildingsUtil.h"
#include "shell/StringExtend.h"

namespace {

// The search resumes after the inserted text, so a replacement that holds the pattern itself is
// not expanded again. An empty pattern would match at every position and never end, hence the
// early return.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  if (what.empty()) return text;
  size_t at = 0;
  while ((at = text.find(what, at)) != std::string::npos) {
    text.replace(at, what.size(), with);
    at += with.size();
  }
  return text;
}

std::string Name(const std::string& username) {
  return "<color=#00D0FF>" + engine::RichText::Escape(username) + "</color>";
}

}  // namespace

bool VisitModeEntryAllowed(MetaMode current, MetaMode wanted, const VisitBusy& busy) {
  return !busy.Any() && current != wanted;
}

int DrawStealPercent(std::vector<int>& pool, bool firstStealComplete, int randomIndex) {
  if (pool.empty()) return 0;
  const int size = static_cast<int>(pool.size());
  // The remainder keeps the sign of a negative number, so the size is added and the remainder
  // taken again: -1 with 3 entries gives -1, then 2, then index 2.
  int index = firstStealComplete ? ((randomIndex % size) + size) % size : 0;
  int percent = pool[static_cast<size_t>(index)];
  pool.erase(pool.begin() + index);
  return percent;
}

namespace {
// Without a tutorial every tap passes; with one, the id, step 1 and the input flag must all agree.
bool TutorialLets(const VisitTap& tap, int id) {
  return !tap.tutorialActive || (tap.tutorialId == id && tap.tutorialStep == 1 && tap.tutorialAcceptsInput);
}
}  // namespace

bool AttackTapAccepted(const VisitTap& tap) {
  return tap.interactable && TutorialLets(tap, 3) && tap.mode == MetaMode::Attack;
}

bool DigTapAccepted(const VisitTap& tap) {
  return !tap.overInterface && !tap.alreadyDug && tap.interactable && TutorialLets(tap, 4) &&
         tap.mode == MetaMode::Stealing;
}

bool ChangePlayerAccepted(MetaMode mode, bool targetLoaded, int attacks, int digs) {
  if (!targetLoaded) return false;
  if (mode == MetaMode::Stealing) return digs == 0;
  if (mode == MetaMode::Attack) return attacks == 0;
  return false;
}

OtherPlayerButtons GetOtherPlayerButtons(MetaMode mode, int attackAmount) {
  OtherPlayerButtons b;
  const bool visit = mode == MetaMode::Attack || mode == MetaMode::Stealing;
  // Stealing offers both choices whatever the attack amount; Attack needs at least one, so 0
  // attacks leaves all three buttons off.
  b.random = b.friends = visit && (mode == MetaMode::Stealing || attackAmount > 0);
  b.close = !visit;
  return b;
}

std::string StealResultText(const std::string& stoleLabel, const std::string& username, int amount) {
  // The amount first: a name may hold "{0}" itself.
  std::string text = ReplaceAll(
      stoleLabel, "{0}", "<color=#FFCF0D>" + StringExtend::FormatThousands(amount) + "</color><sprite name=coinIcon>");
  return ReplaceAll(text, "{username}", Name(username));
}

std::string AttackResultText(const std::string& attackedLabel, const std::string& andWonLabel,
                             const std::string& username, int amount) {
  // Each template is filled before the two are joined, so a "{0}" inside the player's name cannot
  // receive the amount.
  return ReplaceAll(attackedLabel, "{0}", Name(username)) + "\n" +
         ReplaceAll(andWonLabel, "{0}",
                    "<color=#f85cfa>" + StringExtend::FormatThousands(amount) + "</color><sprite name=coinIcon>");
}

int GetAttackBuildingIndex(const UserData& visited) {
  const int count = BuildingsUtil::GetBuildingsAmount(visited.MetaLevel);
  const int max = BuildingsUtil::GetMaxBuildingLevel(visited.MetaLevel);
  for (int i = 0; i < count; ++i) {
    int level = BuildingsUtil::GetBuildingLevel(visited, i);
    if (level > 0 && level < max) return i;
  }
  return 0;
}
