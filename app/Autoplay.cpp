#include "app/Autoplay.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>

#include "board/AutoPlayer.h"
#include "engine/backend/Runner.h"
#include "board/BoardEnums.h"

int RunAutoplay(engine::Runner& runner, int level, uint64_t seed, int moves, const std::string& screenshot,
                int frames) {
  std::string shotError;
  bool shot = false;
  auto played = AutoPlayer::PlayBoardScene(runner, seed, moves, [&](int n, const std::string& move) {
    std::printf("autoplay: move %d: %s\n", n, move.c_str());
    if (n != moves || screenshot.empty()) return;
    runner.Run(std::max(frames, 1), true);
    shot = runner.SaveScreenshot(screenshot, shotError);
  });
  if (!played) {
    std::fprintf(stderr, "game: --autoplay: the Board scene has no field to play\n");
    return 1;
  }
  const AutoPlayer::Result& r = *played;
  std::string kills;
  for (const auto& [kind, count] : r.kills) {
    if (!kills.empty()) kills += ", ";
    kills += std::string(BoardEnum::Name(kind)) + " " + std::to_string(count);
  }
  std::printf("autoplay: killed %s\n", kills.empty() ? "nothing" : kills.c_str());
  std::printf("autoplay: reshuffles %d\n", r.reshuffles);
  // "name count, name count": the soak sums these per kind.
  auto list = [](const auto& counts, auto name) {
    std::string out;
    for (const auto& [key, count] : counts) out += (out.empty() ? "" : ", ") + std::string(name(key)) + " " + std::to_string(count);
    return out.empty() ? std::string("none") : out;
  };
  auto kindName = [](GameItem k) { return BoardEnum::Name(k); };
  auto comboName = [](const std::string& n) { return n; };
  std::printf("autoplay: bonuses made %s\n", list(r.bonusesMade, kindName).c_str());
  std::printf("autoplay: bonuses fired %s\n", list(r.bonusesFired, kindName).c_str());
  std::printf("autoplay: combos %s\n", list(r.combos, comboName).c_str());
  int status = 0;
  if (r.end == AutoPlayer::End::ShuffleLoss) {
    std::printf("autoplay: shuffle loss: %d reshuffles left no move\n", r.reshuffles);
  } else if (r.end == AutoPlayer::End::SoftLock) {
    std::printf("autoplay: soft lock after %.1f s: %s\n%s", r.gameSeconds, r.reason.c_str(), r.board.c_str());
    status = 3;
  }
  std::printf("autoplay: level %d seed %" PRIu64 " moves %d reshuffles %d hash %016" PRIx64 "\n", level, seed,
              r.moves, r.reshuffles, r.hash);
  std::fflush(stdout);
  if (!screenshot.empty() && !shot) {
    std::fprintf(stderr, "game: --screenshot: %s\n", shotError.empty() ? "the last move was not made" : shotError.c_str());
    return status ? status : 1;
  }
  return status;
}
