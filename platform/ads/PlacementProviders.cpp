/*
 * Keeps the rotating provider's index inside its list: the constructor, HandleError and HandleLoad
 * pass each candidate through Clamp, so Id needs to check only for an empty list. Both handlers
 * save the index that the next construction reads.
 */
#include "platform/ads/PlacementProviders.h"

#include <algorithm>

#include "engine/io/KeyValueStore.h"
#include "client/ServerServices.h"

RotatingPlacementProvider::RotatingPlacementProvider(std::string label, int repeats, std::vector<std::string> ids)
    : _label(std::move(label)), _repeats(std::max(1, repeats)), _ids(std::move(ids)) {
  _currentIndex = Clamp(ServerServices::Store().GetInt(_label, 0));
}

int RotatingPlacementProvider::Clamp(long long index) const {
  if (_ids.empty()) return 0;
  // A stored index can exceed the present list: 7 with three ids becomes 2.
  return static_cast<int>(std::clamp<long long>(index, 0, static_cast<long long>(_ids.size()) - 1));
}

std::string RotatingPlacementProvider::Id() const {
  return _ids.empty() ? std::string() : _ids[static_cast<size_t>(_currentIndex)];
}

void RotatingPlacementProvider::Store() { ServerServices::Store().SetInt(_label, _currentIndex); }

void RotatingPlacementProvider::HandleError() {
  _currentRepeat = 0;
  _currentIndex = Clamp(static_cast<long long>(_currentIndex) + 1);
  Store();
}

void RotatingPlacementProvider::HandleLoad() {
  // With _repeats 3, the third load steps back; an error restarts the count.
  if (++_currentRepeat < _repeats) return;
  _currentRepeat = 0;
  _currentIndex = Clamp(static_cast<long long>(_currentIndex) - 1);
  Store();
}
