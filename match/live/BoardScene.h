// The "Board" scene's builder: shows one content level as the board draws it, one field per
// field part (stacked top to bottom with a cell's gap), every view shown at once, the board
// camera and the board input on the first part. The scene's own live board plays the fields
// (swaps by drag, matches, falls, refills, bonus pieces) unless a test gives it another board. The game
// binary picks the level with --level N.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "field/GameFieldSaveData.h"
#include "match/bonuses/BoardBonuses.h"
#include "match/live/LiveBoard.h"

class GameField;
class ILiveBoard;
struct FieldPart;

namespace engine {
class Engine;
class Runner;
class Transform;
}  // namespace engine

class BoardScene : public engine::Component {
 public:
  static constexpr int kMaxLevel = 9999;

  // content/korrin/XML/Levels/Main/Lvl_NNNN.xml, or Levels/Showcase/Lvl_NNNN.xml when only that exists.
  static std::string LevelPath(int number);
  // Reads and checks level `number` for the next Board scene; false with the message (the
  // file and the problem) when it cannot be shown.
  static bool PrepareLevel(int number, std::string& error);
  static void PrepareLevel(GameFieldSaveData level) {
    prepared_ = std::move(level);
    preparedNumber_ = 0;
  }
  static void ForgetPreparedLevel() { prepared_.reset(); }
  // The level the next (or the running) Board scene shows; null when none was prepared.
  static const GameFieldSaveData* PreparedLevel() { return prepared_ ? &*prepared_ : nullptr; }
  // Its content level number; 0 for a level given as a record.
  static int PreparedLevelNumber() { return prepared_ ? preparedNumber_ : 0; }
  // For tools and benchmarks: opens `runner` with the UI, seeds the shared random source and
  // loads the Board scene with level `number` (built on the next frame). False with the reason.
  static bool Load(engine::Engine& engine, engine::Runner& runner, int number, uint64_t seed, std::string& error);

  // Used for the fields this scene builds instead of the scene's own live board (tests).
  ILiveBoard* liveBoard = nullptr;
  std::vector<engine::Ref<GameField>> fields;

  void Start() override;
  // Builds the fields of a level under this object; the old ones go.
  void Show(const GameFieldSaveData& level);
  // The field building both the Board scene and the game scene use: the item templates of
  // every kind are cached, then one field per part is created under `parent`, played by
  // `board` and centred where `placePart` puts it (before centring).
  static std::vector<GameField*> BuildParts(const GameFieldSaveData& level, engine::Transform* parent,
                                            ILiveBoard* board,
                                            const std::function<void(GameField&, const FieldPart&)>& placePart = {});
  // The board that plays the fields when no other is given; its seams are set before Show.
  LiveBoard& OwnBoard() { return ownBoard_; }

 private:
  static inline std::optional<GameFieldSaveData> prepared_;
  static inline int preparedNumber_ = 0;
  // Freed with this component at the end of the frame that destroys the scene, after the
  // fields' destroy hooks have last reached it.
  LiveBoard ownBoard_;
  BoardBonuses ownBonuses_;  // the own board's bonus pieces
};
