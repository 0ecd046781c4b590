// The event leaderboard requester: its cached leaderboards can be marked stale so each is
// fetched again on its next use.
#pragma once

class IEventsLeaderboards {
 public:
  virtual ~IEventsLeaderboards() = default;
  virtual void ResetEventsCache() = 0;
};
