// The players another player can visit, attack and steal from when no outside server runs:
// a small fixed set of bots read from the "visitBotsData" file, with what this player's attacks
// did to them kept beside the player's profile. Also the coins a visit pays.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/UserData.h"

namespace engine {
class KeyValueStore;
}

struct VisitBot {
  int Id = 0;
  std::string UserName;
  std::string AvatarUrl;
  int MetaLevel = 1;
  UserBuildings Buildings;
  int Shields = 0;
};

class VisitBots {
 public:
  static constexpr size_t kMaxBots = 256;
  static constexpr size_t kMaxNameBytes = 64;
  // The percents a steal visit draws from, one entry more than its digs.
  static constexpr int kStealDigs = 3;
  static std::vector<int> StealingPool() { return {60, 20, 20, 0}; }
  // The sum of the percents of a whole steal visit: any kStealDigs entries of the pool.
  static bool IsStealPercentSum(int percentSum);
  // Coins an attack pays: half of what a whole steal of the base pays.
  static int AttackReward(const UserData& attacker);

  // Bots of a "visitBotsData" text; entries that break a rule are skipped with a log line.
  static std::vector<VisitBot> Parse(std::string_view xml, std::string* error);
  // The shipped set (read once).
  static const std::vector<VisitBot>& Shipped();

  // The bots as this player sees them: their buildings with the attacks stored under `key`.
  static std::vector<VisitBot> Load(engine::KeyValueStore& store, const std::string& key,
                                    const std::vector<VisitBot>& bots);
  static void SaveAttacked(engine::KeyValueStore& store, const std::string& key, const std::vector<VisitBot>& bots);

  static const VisitBot* Find(const std::vector<VisitBot>& bots, int id);
  // A bot an attack may hit: no shield and at least one standing building.
  static bool Attackable(const VisitBot& bot);
  // A random bot other than `exceptId` (and attackable when `forAttack`); nullptr when none.
  static const VisitBot* Pick(const std::vector<VisitBot>& bots, int exceptId, bool forAttack);

  static UserDataPreview Preview(const VisitBot& bot);
};
