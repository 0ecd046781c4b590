// The headless player's visit to the meta scene between levels: it opens the building list from
// the main meta screen and presses the build button of the first row the stars pay for, one
// build after another (each through the list and the "build" request, as a player would), until
// no row is affordable. A completed location's celebration is left through its next-location
// button and building goes on in the new location.
#pragma once

#include <functional>
#include <string>

struct MetaBuild {
  int location = 1;  // the profile's MetaLevel when it was built
  int spot = 1;      // 1 for Building1 .. 5 for Building5
  int level = 0;     // the building's level after the build
  int stars = 0;     // the stars left
};

struct MetaAutoplayResult {
  int builds = 0;
  int locationsOpened = 0;
  bool ok = true;
  std::string error;  // when !ok: what did not come
};

class MetaAutoplay {
 public:
  // The longest the meta may take to settle or to answer one press.
  static constexpr double kSettleSeconds = 60;
  // A run never builds more than this in one visit (five locations of five spots at level 3).
  static constexpr int kMaxBuilds = 100;

  // Steps `step` (one engine frame) while it builds. `onBuild` runs after each answered build,
  // `onLocation(n)` when location n has opened.
  static MetaAutoplayResult BuildAffordable(const std::function<void()>& step,
                                            const std::function<void(const MetaBuild&)>& onBuild,
                                            const std::function<void(int)>& onLocation);
};
