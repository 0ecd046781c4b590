#include "app/Autoplay.h"

#include <cinttypes>
#include <cstdio>
#include <string>

#include "board/AutoPlayer.h"
#include "board/BoardScene.h"
#include "board/GameField.h"
#include "engine/backend/Runner.h"
#include "engine/core/Scene.h"

int RunAutoplay(engine::Runner& runner, int level, uint64_t seed, int moves) {
  runner.Step();  // the scene builds its fields
  BoardScene* scene = engine::SceneManager::FindObjectOfType<BoardScene>();
  GameField* field = scene && !scene->fields.empty() ? scene->fields.front().Get() : nullptr;
  if (!field || !field->fieldData) {
    std::fprintf(stderr, "game: --autoplay: the Board scene has no field to play\n");
    return 1;
  }
  LiveBoard& board = scene->OwnBoard();
  AutoPlayer player(*field, board, seed, [&runner] { runner.Step(); });
  AutoPlayer::Result r = player.Play(moves, [](int n, const std::string& move) {
    std::printf("autoplay: move %d: %s\n", n, move.c_str());
  });
  std::string kills;
  for (const auto& [kind, count] : board.killsByKind) {
    if (!kills.empty()) kills += ", ";
    kills += std::string(BoardEnum::Name(kind)) + " " + std::to_string(count);
  }
  std::printf("autoplay: killed %s\n", kills.empty() ? "nothing" : kills.c_str());
  std::printf("autoplay: reshuffles %d\n", r.reshuffles);
  int status = 0;
  if (r.end == AutoPlayer::End::ShuffleLoss) {
    std::printf("autoplay: shuffle loss: %d reshuffles left no move\n", r.reshuffles);
  } else if (r.end == AutoPlayer::End::SoftLock) {
    std::printf("autoplay: soft lock after %.1f s: %s\n", r.gameSeconds, r.reason.c_str());
    if (GameField* f = scene->fields.front().Get(); f && f->fieldData)
      std::fputs(AutoPlayer::BoardText(*f->fieldData).c_str(), stdout);
    status = 3;
  }
  std::printf("autoplay: level %d seed %" PRIu64 " moves %d reshuffles %d hash %016" PRIx64 "\n", level, seed,
              r.moves, r.reshuffles, r.hash);
  std::fflush(stdout);
  return status;
}
